#pragma once
// An SDL software renderer drawing into an image in memory: the window's drawing parts can be
// tried without a display, and the pixels they leave read back.
#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace test {

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height) : width_(width), height_(height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SoftwareCanvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer& renderer() { return *renderer_; }
    void Clear(SDL_Color c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }
    // What is on the canvas now, 0xAARRGGBB, row by row.
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0)
            throw std::runtime_error(SDL_GetError());
        return pixels;
    }
    std::uint32_t At(int x, int y) { return Pixels()[static_cast<std::size_t>(y * width_ + x)]; }
    int width() const { return width_; }
    int height() const { return height_; }

    static int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    static int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
    static int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

    // A texture of one colour, for drawing tests that need a picture but not a file.
    SDL_Texture* Plain(int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_.push_back(t);
        return t;
    }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;  // destroyed with the renderer
};

}  // namespace test
