#include "app/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/OutputPath.h"
#include "app/headless/HeadlessDriver.h"
#include "app/replay/InputRecording.h"
#include "app/sdl/BattlefieldCamera.h"
#include "app/sdl/BattlefieldRenderer.h"
#include "app/sdl/FrameTimes.h"
#include "app/sdl/KeyboardShortcuts.h"
#include "app/sdl/SdlAudio.h"
#include "app/sdl/SdlSprites.h"
#include "app/sdl/SdlText.h"
#include "app/sdl/SpriteBatch.h"
#include "app/sdl/UiRenderer.h"
#include "app/sdl/UiReport.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiLayout.h"
#include "waves/Enemy.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kMinimumWidth = 270, kMinimumHeight = 360;  // the smallest window the layout is read at
constexpr int kLargestSide = 4096;
constexpr float kLongestFrame = 0.25f;      // a stalled frame (window dragged) counts as this
constexpr double kScreenshotSpacing = 1.0;  // real seconds between pictures of --screenshot
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A side of the window as a script writes it: a whole number from `least` to the largest side.
int WindowSide(const std::string& text, const char* what, int least) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < least || value > kLargestSide)
        throw std::invalid_argument(std::string("the ") + what + " must be a whole number from " +
                                    std::to_string(least) + " to " + std::to_string(kLargestSide) + ": " + text);
    return value;
}

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The game's own font when the content has one, else the system's DejaVu Sans.
std::string FindFont(const char* file, const char* fallback) {
    std::error_code ec;
    const auto own = engine::Resources::Root() / "fonts" / file;
    if (std::filesystem::is_regular_file(own, ec)) return own.string();
    return fallback;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The name of the OpenGL implementation behind the renderer when it rasterises in software
// (Mesa's llvmpipe, softpipe or swrast), else empty.
std::string SoftwareGl(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(software) != std::string::npos) return text;
    return {};
}

struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

std::string SdlFrontEnd::WhyNoDisplay() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::string why = SdlError("SDL could not start video");
        SDL_Quit();
        return why;
    }
    SDL_Quit();
    return {};
}

struct SdlFrontEnd::Sdl {
    // The libraries are shut down after every window, font and texture is gone.
    struct Libraries {
        Libraries() {
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw NoDisplay(SdlError("SDL could not start video"));
            if (TTF_Init() != 0) {
                SDL_Quit();
                throw std::runtime_error(SdlError("SDL_ttf could not start"));
            }
        }
        ~Libraries() {
            TTF_Quit();
            SDL_Quit();
        }
        Libraries(const Libraries&) = delete;
        Libraries& operator=(const Libraries&) = delete;
    } libraries;
    std::unique_ptr<SDL_Window, Deleter> window;
    std::unique_ptr<SDL_Renderer, Deleter> renderer;
    std::unique_ptr<SdlSprites> sprites;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<SdlText> text;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<BattlefieldRenderer> battlefield;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<KeyboardShortcuts> keys;
    BattlefieldCamera camera;
    engine::ui::UiLayout layout;
    FrameTimes times;
    engine::Ref<engine::ui::Button> pressed;
    std::string softwareGl;  // why SDL's software renderer was chosen over OpenGL, for the log
    bool overlay = false;
    bool vsync = false;
    bool closed = false;
    double realTime = 0, lastScreenshot = -kScreenshotSpacing;
    int width = 0, height = 0;
    float pointerScaleX = 1, pointerScaleY = 1;  // window coordinates to renderer pixels

    UiReport::Picture ReadPixels() const {
        UiReport::Picture picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), width * 4) !=
            0)
            throw std::runtime_error(SdlError("the window could not be read"));
        return picture;
    }

    // Checked like every file the program writes, encoded in memory and then written by the
    // same atomic write as a save: never through a link, over a device or over a game file.
    void SaveScreenshot(const std::string& what, const std::string& file) const {
        OutputPath::Check(what, file, engine::Application::persistentDataPath);
        std::unique_ptr<SDL_Surface, Deleter> surface(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) throw std::runtime_error(SdlError("no memory for the screenshot"));
        if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) !=
            0)
            throw std::runtime_error(SdlError("the screenshot " + file + " could not be read from the window"));
        // Room for the pixels stored as they are, a filter byte a row and the file's own parts:
        // more than any PNG of them takes.
        std::string png(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 +
                            static_cast<std::size_t>(height) + 65536,
                        '\0');
        SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
        const bool encoded = memory && IMG_SavePNG_RW(surface.get(), memory, 0) == 0;
        const Sint64 size = memory ? SDL_RWtell(memory) : -1;
        if (memory) SDL_RWclose(memory);
        if (!encoded || size <= 0)
            throw std::runtime_error(SdlError("the screenshot " + file + " could not be encoded"));
        png.resize(static_cast<std::size_t>(size));
        engine::Storage::WriteAtomic(file, png);
    }
};

// The commands the window adds to the driver's, in one list for registering and for closing. None
// is recorded: they look at the window, reshape it, or (presses and keys) reach the recording as
// the window's own input.
struct SdlFrontEnd::WindowCommand {
    const char* name;
    const char* usage;
    std::string (SdlFrontEnd::*run)(const std::vector<std::string>&);
};

const std::vector<SdlFrontEnd::WindowCommand>& SdlFrontEnd::WindowCommands() {
    static const std::vector<WindowCommand> commands{
        {"screenshot", "screenshot FILE", &SdlFrontEnd::Screenshot},
        {"project", "project NAME", &SdlFrontEnd::Project},
        {"press", "press NAME", &SdlFrontEnd::Press},
        {"key", "key NAME", &SdlFrontEnd::Key},
        {"rect", "rect NAME", &SdlFrontEnd::RectOf},
        {"window-size", "window-size WIDTH HEIGHT", &SdlFrontEnd::WindowSize},
        {"ui-report", "ui-report", &SdlFrontEnd::ReportUi},
        {"frame-times", "frame-times [clear]", &SdlFrontEnd::FrameTimesCommand},
    };
    return commands;
}

SdlFrontEnd::SdlFrontEnd(engine::Scene& scene, Options options) : scene_(scene), options_(std::move(options)) {
    sdl_ = std::make_unique<Sdl>();
    OpenWindow();
    ReportRenderer();
    MakeRenderers();
    for (const WindowCommand& command : WindowCommands())
        engine::Console::RegisterCommand(
            command.name,
            [this, run = command.run](const std::vector<std::string>& args) { return (this->*run)(args); },
            command.usage, false);
}

SdlFrontEnd::~SdlFrontEnd() {
    // The commands would reach a window that is gone.
    for (const WindowCommand& command : WindowCommands())
        engine::Console::RegisterCommand(
            command.name,
            [](const std::vector<std::string>&) -> std::string { throw std::runtime_error("the window is closed"); },
            command.usage, false);
}

void SdlFrontEnd::ReportRenderer() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_->renderer.get(), &info) == 0) {
        sdl_->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        engine::Log::Info("Drawing with SDL's {0} renderer{1}{2}", std::string(info.name), sdl_->softwareGl,
                          std::string(sdl_->vsync ? ", in step with the display" : ", paced to the frame rate"));
    }
    SDL_SetRenderDrawBlendMode(sdl_->renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

void SdlFrontEnd::MakeRenderers() {
    Sdl& sdl = *sdl_;
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(sdl.renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const auto painting = software ? BattlefieldRenderer::Painting::Processor : BattlefieldRenderer::Painting::Driver;
    sdl.sprites = std::make_unique<SdlSprites>(*sdl.renderer, software);
    sdl.batch = std::make_unique<SpriteBatch>(*sdl.renderer);
    sdl.text =
        std::make_unique<SdlText>(*sdl.renderer, *sdl.batch, *sdl.sprites, FindFont("DejaVuSans.ttf", kSystemFont),
                                  FindFont("DejaVuSans-Bold.ttf", kSystemBoldFont));
    sdl.ui = std::make_unique<UiRenderer>(*sdl.renderer, *sdl.batch, *sdl.sprites, *sdl.text);
    sdl.battlefield =
        std::make_unique<BattlefieldRenderer>(*sdl.renderer, *sdl.batch, *sdl.sprites, *sdl.text, painting);
    sdl.audio = std::make_unique<SdlAudio>();
    sdl.keys = std::make_unique<KeyboardShortcuts>(scene_);
}

std::string SdlFrontEnd::Screenshot(const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("expected one file name");
    // Drawn again and read before it is shown: what was shown may be gone already.
    Draw(0);
    sdl_->SaveScreenshot("screenshot", args[0]);
    SDL_RenderPresent(sdl_->renderer.get());
    return args[0];
}

std::string SdlFrontEnd::Project(const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("expected one object name");
    // Of several enemies with that name, one still standing.
    const engine::SceneObject* o = nullptr;
    for (const Enemy* enemy : scene_.FindAll<Enemy>())
        if (enemy->IsAlive && enemy->gameObject().name() == args[0]) {
            o = &enemy->gameObject();
            break;
        }
    if (!o) o = scene_.FindObject(args[0]);
    if (!o) throw std::runtime_error("no object named " + args[0]);
    SDL_FPoint at{};
    if (!sdl_->battlefield->ScreenPosition(*o, sdl_->camera, at))
        throw std::runtime_error(args[0] + " is behind the camera");
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

const engine::ui::UiNode& SdlFrontEnd::OnScreen(const std::string& name) const {
    const engine::SceneObject* o = scene_.FindObject(name);
    const engine::ui::UiNode* node = o ? sdl_->layout.Find(*o) : nullptr;
    if (!node) throw std::runtime_error(name + " is not on screen");
    return *node;
}

// A press and a key as the player makes them: they go through the window's own input, so that
// what they do (and what a recording keeps of them) is what a real one does.
std::string SdlFrontEnd::Press(const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("expected one object name");
    const engine::ui::UiNode& node = OnScreen(args[0]);
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>((node.rect.x + node.rect.width / 2) / sdl_->pointerScaleX);
    event.button.y = static_cast<int>((node.rect.y + node.rect.height / 2) / sdl_->pointerScaleY);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event.type = type;
        SDL_PushEvent(&event);
    }
    return std::to_string(event.button.x) + " " + std::to_string(event.button.y);
}

std::string SdlFrontEnd::Key(const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("expected one key name");
    const SDL_Keycode code = SDL_GetKeyFromName(args[0].c_str());
    if (code == SDLK_UNKNOWN) throw std::runtime_error("no key named " + args[0]);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
    return "";
}

// Where an element of the UI lies on screen, so that a script can check what overlaps.
std::string SdlFrontEnd::RectOf(const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("expected one object name");
    const engine::Rect& r = OnScreen(args[0]).rect;
    return engine::Format("{0:F0} {1:F0} {2:F0} {3:F0}", r.x, r.y, r.width, r.height);
}

// The window's size as a player drags it, so that a script sees the layout at every shape.
std::string SdlFrontEnd::WindowSize(const std::vector<std::string>& args) {
    if (args.size() != 2) throw std::invalid_argument("expected a width and a height");
    const int width = WindowSide(args[0], "width", kMinimumWidth);
    const int height = WindowSide(args[1], "height", kMinimumHeight);
    SDL_SetWindowSize(sdl_->window.get(), width, height);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window.get(), &w, &h);
    return std::to_string(w) + " " + std::to_string(h);
}

// Every element on screen, and where each text really lies and how readable it is.
std::string SdlFrontEnd::ReportUi(const std::vector<std::string>& args) {
    if (!args.empty()) throw std::invalid_argument("expected no arguments");
    Draw(0, false);
    const UiReport::Picture behind = sdl_->ReadPixels();
    Draw(0);
    SDL_RenderPresent(sdl_->renderer.get());
    return UiReport::Describe(sdl_->layout, *sdl_->text, behind);
}

std::string SdlFrontEnd::FrameTimesCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "clear") {
        sdl_->times.Clear();
        return "cleared";
    }
    return sdl_->times.Summary();
}

void SdlFrontEnd::OpenWindow() {
    Sdl& sdl = *sdl_;
    const auto open = [&sdl] {
        sdl.renderer.reset();
        sdl.window.reset(SDL_CreateWindow("Hero Defence", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!sdl.window) throw NoDisplay(SdlError("SDL could not open a window"));
        SDL_SetWindowMinimumSize(sdl.window.get(), kMinimumWidth, kMinimumHeight);
    };
    open();
    const Uint32 vsync = options_.scripted ? 0 : SDL_RENDERER_PRESENTVSYNC;
    sdl.renderer.reset(SDL_CreateRenderer(sdl.window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    // OpenGL drawn by the processor (a virtual display, a machine without a graphics driver)
    // costs more than SDL's own software renderer, which draws straight into the window's
    // pixels; a renderer the user asked for by name is kept.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (sdl.renderer && (!asked || !*asked)) {
        if (const std::string gl = SoftwareGl(*sdl.renderer); !gl.empty()) {
            sdl.softwareGl = " (OpenGL here is " + gl + ", drawn by the processor)";
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            open();
            sdl.renderer.reset(SDL_CreateRenderer(sdl.window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!sdl.renderer) sdl.renderer.reset(SDL_CreateRenderer(sdl.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdl.renderer) throw std::runtime_error(SdlError("SDL could not create a renderer"));
}

bool SdlFrontEnd::HandleEvents() {
    Sdl& sdl = *sdl_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: sdl.closed = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches arrive as mouse presses too (SDL's default).
                if (event.button.button == SDL_BUTTON_LEFT)
                    sdl.pressed = sdl.layout.ButtonAt(static_cast<float>(event.button.x) * sdl.pointerScaleX,
                                                      static_cast<float>(event.button.y) * sdl.pointerScaleY);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    // A click is a press and a release on the same button.
                    engine::ui::Button* under =
                        sdl.layout.ButtonAt(static_cast<float>(event.button.x) * sdl.pointerScaleX,
                                            static_cast<float>(event.button.y) * sdl.pointerScaleY);
                    if (under && sdl.pressed.Is(under)) Click(*under);
                    sdl.pressed = nullptr;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F3)
                    sdl.overlay = !sdl.overlay;
                else {
                    if (options_.recording)
                        options_.recording->Key(event.key.keysym.sym, SDL_GetKeyName(event.key.keysym.sym));
                    const int before = sdl.audio->oneShots();
                    if (sdl.keys->Press(event.key.keysym.sym) && sdl.audio->oneShots() == before) sdl.audio->Click();
                }
                break;
            default: break;
        }
    }
    return !sdl.closed;
}

void SdlFrontEnd::SetFocus(bool focused) {
    if (options_.recording) options_.recording->Focus(focused);
    scene_.SetFocus(focused);
}

void SdlFrontEnd::Click(engine::ui::Button& button) {
    if (options_.recording) options_.recording->Click(scene_, button);
    // The game's own click sound plays when the scene has one; otherwise the window's.
    const int before = sdl_->audio->oneShots();
    if (button.Click() && sdl_->audio->oneShots() == before) sdl_->audio->Click();
}

void SdlFrontEnd::Draw(float dt, bool texts) {
    Sdl& sdl = *sdl_;
    SDL_Renderer& renderer = *sdl.renderer;
    SDL_GetRendererOutputSize(&renderer, &sdl.width, &sdl.height);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(sdl.window.get(), &windowWidth, &windowHeight);
    sdl.pointerScaleX = windowWidth > 0 ? static_cast<float>(sdl.width) / static_cast<float>(windowWidth) : 1;
    sdl.pointerScaleY = windowHeight > 0 ? static_cast<float>(sdl.height) / static_cast<float>(windowHeight) : 1;

    // The game is a portrait picture: at any other shape the field is letterboxed, and the UI
    // keeps to the same frame (the canvas's safe area), so that nothing sits on the bars beside it.
    if (engine::ui::Screen::width() != sdl.width || engine::ui::Screen::height() != sdl.height)
        engine::ui::Screen::Set(
            sdl.width, sdl.height,
            engine::ui::UiLayout::ReferenceAreaFor(static_cast<float>(sdl.width), static_cast<float>(sdl.height)));
    sdl.layout.Build(scene_, static_cast<float>(sdl.width), static_cast<float>(sdl.height));
    const engine::Rect area = sdl.layout.referenceArea();
    sdl.camera.SetViewport({area.x, area.y, area.width, area.height});

    // Outside the battlefield's portrait frame: dark bars.
    SDL_SetRenderDrawColor(&renderer, 16, 20, 18, 255);
    SDL_RenderClear(&renderer);
    const int calls = sdl.batch->calls();
    sdl.batch->ResetCounts();
    sdl.battlefield->Draw(scene_, sdl.camera, sdl.realTime, dt);
    // The field's rising numbers belong to the field: the panels and texts of the UI lie over
    // them, so that a number never covers what a panel says.
    sdl.battlefield->DrawPopups(sdl.camera);
    sdl.ui->Draw(sdl.layout, sdl.pressed.Get(), texts);
    if (sdl.overlay && texts) {
        sdl.ui->DrawOverlay(sdl.layout);
        const std::string line = engine::Format("{0:F1} ms/frame  sim {1:F2}  draw {2:F2}  sprites {3}  calls {4}",
                                                sdl.times.MedianWhole(), sdl.times.MedianSimulation(),
                                                sdl.times.MedianDrawing(), sdl.battlefield->drawnSprites(), calls);
        sdl.text->DrawPlain(line, std::max(11, sdl.height / 70), true, {255, 255, 120, 255}, 6,
                            static_cast<float>(sdl.height) - static_cast<float>(sdl.height) / 40 - 6);
    }
    sdl.batch->Flush();
}

void SdlFrontEnd::Frame(float dt) {
    Sdl& sdl = *sdl_;
    const auto start = std::chrono::steady_clock::now();
    scene_.Play(dt);
    sdl.audio->Update(scene_);
    const auto simulated = std::chrono::steady_clock::now();
    Draw(dt);
    if (!options_.screenshotFile.empty() && sdl.realTime - sdl.lastScreenshot >= kScreenshotSpacing) {
        try {
            sdl.SaveScreenshot("--screenshot", options_.screenshotFile);
        } catch (const std::exception& e) {
            engine::Log::Warning("{0}", std::string(e.what()));
        }
        sdl.lastScreenshot = sdl.realTime;
    }
    SDL_RenderPresent(sdl.renderer.get());
    sdl.text->EndFrame();
    sdl.ui->EndFrame();
    const auto drawn = std::chrono::steady_clock::now();
    sdl.times.Add(Milliseconds(simulated - start), Milliseconds(drawn - simulated), Milliseconds(drawn - start));
}

int SdlFrontEnd::Run() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration<double>(1.0 / options_.fps);
    Sdl& sdl = *sdl_;
    auto last = Clock::now();
    float dt = 1.0f / static_cast<float>(options_.fps);
    while (HandleEvents()) {
        const auto frameStart = Clock::now();
        if (options_.recording) options_.recording->Frame(dt);
        Frame(dt);
        // Hold the frame rate: vsync does when the renderer offers it, a sleep does otherwise.
        const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(period);
        if (const auto now = Clock::now(); now + std::chrono::milliseconds(1) < due)
            SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(due - now).count()));
        const auto now = Clock::now();
        // Real frame times, a long stall (the window dragged, the machine asleep) capped.
        const double real = std::chrono::duration<double>(now - last).count();
        dt = std::min(kLongestFrame, static_cast<float>(real));
        // A recorded window keeps its frames in whole microseconds: a small file, played back exactly.
        if (options_.recording) dt = InputRecording::WholeMicroseconds(dt);
        // The clock of a recorded run moves with the frames; what a capped frame left out, it moves here.
        if (options_.recording && real > kLongestFrame) options_.recording->MoveClock(real - kLongestFrame);
        sdl.realTime += dt;
        last = now;
    }
    engine::Application::isQuitting = true;
    scene_.Quit();  // every component hears of it and the preferences are written
    return 0;
}

bool SdlFrontEnd::RunFrame(float dt) {
    if (!HandleEvents()) return false;
    if (options_.recording) options_.recording->Frame(dt);
    Frame(dt);
    sdl_->realTime += dt;
    return true;
}

int SdlFrontEnd::RunScript(std::istream& commands, const std::string& scriptName) {
    HeadlessDriver::Options driverOptions;
    driverOptions.fps = options_.fps;
    const float dt = 1.0f / static_cast<float>(options_.fps);
    driverOptions.runFrame = [this, dt] {
        HandleEvents();
        if (options_.recording) options_.recording->Frame(dt);
        Frame(dt);
        sdl_->realTime += dt;
    };
    driverOptions.recording = options_.recording;
    HeadlessDriver driver(scene_, std::cout, driverOptions);
    // The window shows the state before the first command.
    Draw(dt);
    SDL_RenderPresent(sdl_->renderer.get());
    const int status = driver.Run(commands);
    if (commands.bad()) {
        std::cout << "[error] reading the script " << scriptName << " failed after line " << driver.lineNumber()
                  << std::endl;
        return 1;
    }
    return status;
}
