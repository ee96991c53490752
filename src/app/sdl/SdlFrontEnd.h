#pragma once
// The desktop game: an SDL2 window that draws the battlefield and the pages of the UI model and
// turns mouse and touch presses into button clicks. All SDL code lives in src/app/sdl.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Scene.h"

class SdlFrontEnd {
public:
    struct Options {
        int fps = 60;
        std::string screenshotFile;  // when set, the window is saved there as PNG once a second
    };

    // SDL could not open a window (no display, no video driver).
    class NoDisplay : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Opens the window; throws NoDisplay, or std::runtime_error when the font or renderer is missing.
    SdlFrontEnd(engine::Scene& scene, Options options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Runs frames until the window is closed; answers the exit status.
    int Run();

private:
    void SaveScreenshot(int width, int height);

    struct Sdl;  // the window, renderer, font and views
    engine::Scene& scene_;
    Options options_;
    std::unique_ptr<Sdl> sdl_;
};
