#pragma once
// Sliced sprites (panels, bars, buttons that keep their rounded corners however they are
// stretched) made once at the size they are drawn: nine scaled pieces a frame cost far more
// than one copy of a ready picture, above all when the processor draws. A picture no frame has
// drawn for a while is released, so a window resized through many sizes keeps only the last.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "app/sdl/SdlSprites.h"
#include "app/sdl/SpriteBatch.h"

class SlicedImages {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    SlicedImages(SDL_Renderer& renderer, SpriteBatch& batch) : renderer_(renderer), batch_(batch) {}
    ~SlicedImages();
    SlicedImages(const SlicedImages&) = delete;
    SlicedImages& operator=(const SlicedImages&) = delete;

    // The sprite stretched to width x height pixels, its corners `border` pixels of the sprite
    // kept as they are drawn at `cornerPixels` on screen; nullptr when no picture can be made.
    const Picture* Get(const SdlSprites::Sprite& sprite, int width, int height, int border, int cornerPixels);
    // Drops the pictures no frame has drawn for a while.
    void EndFrame();
    // Pictures made so far (a picture drawn again reuses its texture).
    int made() const { return made_; }

private:
    struct Key {
        const SdlSprites::Sprite* sprite;
        int width, height, border, corner;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>{}(k.sprite);
            for (const int v : {k.width, k.height, k.border, k.corner}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    void Render(const SdlSprites::Sprite& sprite, const Key& key, SDL_Texture& into);

    SDL_Renderer& renderer_;
    SpriteBatch& batch_;
    std::unordered_map<Key, Picture, Hash> pictures_;
    std::uint64_t frame_ = 0;
    int made_ = 0;
};
