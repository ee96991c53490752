#pragma once
// Rendered strings, kept as textures while they are drawn: the same labels are drawn every
// frame, and rendering a string with SDL_ttf costs far more than drawing its texture.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

class SdlTextCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SdlTextCache(SDL_Renderer& renderer, TTF_Font& font);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of `text` in `color`, wrapped at `wrapWidth` pixels (0: one line), or nullptr
    // for an empty string.
    const Texture* Get(const std::string& text, SDL_Color color, int wrapWidth = 0);
    // Draws `text` with its top-left corner at (x, y); answers its height.
    int Draw(const std::string& text, SDL_Color color, int x, int y, int wrapWidth = 0);
    int LineHeight() const;
    // Drops the textures no frame has used for a while.
    void EndFrame();

private:
    SDL_Renderer& renderer_;
    TTF_Font& font_;
    std::unordered_map<std::string, Texture> textures_;
    std::string key_;  // reused for lookups
    std::uint64_t frame_ = 0;
};
