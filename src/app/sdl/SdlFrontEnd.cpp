#include "app/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sdl/BattlefieldView.h"
#include "app/sdl/PageView.h"
#include "app/sdl/SdlTextCache.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr float kBattlefieldShare = 0.42f;  // of the window's height, above the pages
constexpr float kLongestFrame = 0.25f;      // a stalled frame (window dragged) counts as this
constexpr double kScreenshotSpacing = 1.0;  // real seconds between saved pictures
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The game's own font when the content has one, else the system's DejaVu Sans.
std::string FindFont() {
    std::error_code ec;
    const auto own = engine::Resources::Root() / "fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(own, ec)) return own.string();
    return kSystemFont;
}

struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

}  // namespace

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
    std::unique_ptr<TTF_Font, Deleter> font, smallFont;
    std::unique_ptr<SdlTextCache> text, small;
    BattlefieldView battlefield;
    PageView pages;
    double lastScreenshot = -kScreenshotSpacing;
};

SdlFrontEnd::SdlFrontEnd(engine::Scene& scene, Options options) : scene_(scene), options_(std::move(options)) {
    sdl_ = std::make_unique<Sdl>();
    sdl_->window.reset(SDL_CreateWindow("herodefence", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                        kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!sdl_->window) throw NoDisplay(SdlError("SDL could not open a window"));
    sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!sdl_->renderer) sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdl_->renderer) throw std::runtime_error(SdlError("SDL could not create a renderer"));
    SDL_SetRenderDrawBlendMode(sdl_->renderer.get(), SDL_BLENDMODE_BLEND);

    const std::string fontPath = FindFont();
    sdl_->font.reset(TTF_OpenFont(fontPath.c_str(), 17));
    sdl_->smallFont.reset(TTF_OpenFont(fontPath.c_str(), 12));
    if (!sdl_->font || !sdl_->smallFont)
        throw std::runtime_error(SdlError("the font " + fontPath + " cannot be opened (install fonts-dejavu-core)"));
    sdl_->text = std::make_unique<SdlTextCache>(*sdl_->renderer, *sdl_->font);
    sdl_->small = std::make_unique<SdlTextCache>(*sdl_->renderer, *sdl_->smallFont);
}

SdlFrontEnd::~SdlFrontEnd() = default;

int SdlFrontEnd::Run() {
    SDL_Renderer& renderer = *sdl_->renderer;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const double frameSeconds = 1.0 / options_.fps;
    Uint64 last = SDL_GetPerformanceCounter();
    double realTime = 0;
    float dt = static_cast<float>(frameSeconds);

    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    engine::Application::isQuitting = true;
                    scene_.Quit();
                    return 0;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) scene_.SetFocus(true);
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) scene_.SetFocus(false);
                    break;
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as mouse presses too (SDL's default).
                    if (event.button.button == SDL_BUTTON_LEFT) sdl_->pages.ClickAt(event.button.x, event.button.y);
                    break;
                case SDL_MOUSEWHEEL: sdl_->pages.Scroll(-event.wheel.y * 40); break;
                default: break;
            }
        }

        scene_.Frame(dt);

        int width = 0, height = 0;
        SDL_GetRendererOutputSize(&renderer, &width, &height);
        const int fieldHeight = static_cast<int>(static_cast<float>(height) * kBattlefieldShare);
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
        sdl_->battlefield.Draw(renderer, scene_, {0, 0, width, fieldHeight}, *sdl_->small);
        sdl_->pages.Draw(renderer, scene_, {0, fieldHeight, width, height - fieldHeight}, *sdl_->text, *sdl_->small);
        if (!options_.screenshotFile.empty() && realTime - sdl_->lastScreenshot >= kScreenshotSpacing) {
            SaveScreenshot(width, height);
            sdl_->lastScreenshot = realTime;
        }
        SDL_RenderPresent(&renderer);
        sdl_->text->EndFrame();
        sdl_->small->EndFrame();

        // Pace to the frame rate, then measure the frame that really passed.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(ticksPerSecond);
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = std::min(kLongestFrame, static_cast<float>(static_cast<double>(now - last) / static_cast<double>(ticksPerSecond)));
        realTime += dt;
        last = now;
    }
}

void SdlFrontEnd::SaveScreenshot(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    const std::string temporary = options_.screenshotFile + ".tmp";
    if (SDL_RenderReadPixels(sdl_->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, temporary.c_str()) == 0) {
        std::error_code ec;
        std::filesystem::rename(temporary, options_.screenshotFile, ec);
    } else {
        engine::Log::Warning("The screenshot {0} could not be saved: {1}", options_.screenshotFile, SDL_GetError());
    }
    SDL_FreeSurface(surface);
}
