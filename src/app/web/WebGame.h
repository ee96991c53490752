#pragma once
// The game in a browser tab: the same scene, window and frame pacing as the desktop game, run one
// frame per animation frame the browser offers. The data directory is a folder that the page
// keeps in the browser's storage (see web/shell.js); every change to it asks the page to store it.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/RunHistory.h"
#include "app/headless/HeadlessDriver.h"
#include "app/sdl/FramePacer.h"
#include "app/sdl/SdlFrontEnd.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

class WebGame {
public:
    static constexpr int kFps = 60;

    // Starts the game on the files of `dataDir` with the content in `assets`; throws a
    // std::runtime_error saying why it cannot.
    WebGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame at `now` seconds of real time: a frame runs when one is due. Answers
    // false once the game has ended (the window was closed).
    bool Offer(double now);
    // The page was hidden (focus lost: the preferences are saved) or shown again.
    void SetVisible(bool visible);
    // The page is going away for good: the scene quits as at a window's close.
    void Quit();
    // A line of the headless command language run in this tab (the page's test hook); answers
    // what the driver printed.
    std::string Command(const std::string& line);
    // The test hook's hold on the animation frames: while held, only the commands run frames, so
    // that what a screenshot shows is what the commands that follow it answer about.
    void Hold(bool held);

private:
    engine::ConsoleLogSink console_;
    std::unique_ptr<engine::FileLogSink> logFile_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    engine::Scene scene_;
    std::unique_ptr<RunHistory> history_;
    std::unique_ptr<SdlFrontEnd> frontEnd_;
    std::ostringstream driverOut_;
    std::unique_ptr<HeadlessDriver> driver_;
    FramePacer pacer_{kFps};
    bool visible_ = true;
    bool held_ = false;
    bool ended_ = false;
};
