#pragma once
// The desktop game: an SDL2 window that draws the battlefield and the UI model, turns mouse and
// touch presses into button clicks through the layout's hit test, keys into the buttons they
// stand for, and the scene's sound sources into sound. All SDL code lives in src/app/sdl.
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace engine::ui {
struct UiNode;
}

class InputRecording;

class SdlFrontEnd {
public:
    struct Options {
        int fps = 60;
        std::string screenshotFile;           // when set, the window is saved there as PNG once a second
        bool scripted = false;                // frames come from a script: no pacing, no vsync
        InputRecording* recording = nullptr;  // when set, hears every frame, press, key and focus change
    };

    // SDL could not open a window (no display, no video driver).
    class NoDisplay : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Why SDL cannot start its video here (no display, no video driver), or "" when it can: asked
    // before anything of the game is read, so that a start without a window can choose another
    // way to play in time.
    static std::string WhyNoDisplay();

    // Opens the window; throws NoDisplay, or std::runtime_error when the font or renderer is missing.
    SdlFrontEnd(engine::Scene& scene, Options options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Runs frames until the window is closed; answers the exit status.
    int Run();
    // Runs the driver's commands with every frame drawn in the window (plus `screenshot FILE`);
    // answers the exit status as the headless driver would.
    int RunScript(std::istream& commands, const std::string& scriptName);
    // One turn of the loop for a host that owns it (a browser calls back once per display frame):
    // the events, then a frame of `dt` seconds drawn and shown. Answers false once the window was
    // closed; the host then quits the scene.
    bool RunFrame(float dt);
    // The window gained or lost the player's attention (a lost one saves the preferences).
    void SetFocus(bool focused);

private:
    struct Sdl;
    struct WindowCommand;
    static const std::vector<WindowCommand>& WindowCommands();
    void OpenWindow();      // the window and the cheapest renderer that draws it
    void ReportRenderer();  // says which renderer draws, and sets it up for blending
    void MakeRenderers();   // sprites, texts, the UI, the battlefield, sound and keys
    // The window's commands for scripts.
    std::string Screenshot(const std::vector<std::string>& args);
    std::string Project(const std::vector<std::string>& args);
    std::string Press(const std::vector<std::string>& args);
    std::string Key(const std::vector<std::string>& args);
    std::string RectOf(const std::vector<std::string>& args);
    std::string WindowSize(const std::vector<std::string>& args);
    std::string ReportUi(const std::vector<std::string>& args);
    std::string FrameTimesCommand(const std::vector<std::string>& args);
    // The UI element on the object of that name as last laid out; throws when it is not shown.
    const engine::ui::UiNode& OnScreen(const std::string& name) const;
    bool HandleEvents();  // false once the window was closed
    void Frame(float dt);
    void Click(engine::ui::Button& button);
    void Draw(float dt, bool texts = true);  // without texts: what lies behind them

    engine::Scene& scene_;
    Options options_;
    std::unique_ptr<Sdl> sdl_;
};
