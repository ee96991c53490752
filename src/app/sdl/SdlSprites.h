#pragma once
// The game's sprites as textures: an SVG in assets/Sprites/<name>.svg (or a PNG beside it) is
// rendered by SDL2_image at the height it is drawn at, rounded up to a step so that a slowly
// resized window or a sprite drawn at many sizes does not make a texture per size. Textures are
// made once and kept; a name with no file is remembered as missing and reported once.
#include <map>
#include <string>
#include <utility>

#include <SDL.h>

class SdlSprites {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the texture
        float aspect = 1;           // the picture's own width over height
    };

    explicit SdlSprites(SDL_Renderer& renderer) : renderer_(renderer) {}
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    // The sprite rendered at least `height` pixels tall; nullptr when there is no such sprite.
    // `mirrored` gives the picture flipped left to right (a sprite facing the other way).
    const Sprite* Get(const std::string& name, int height, bool mirrored = false);
    // The picture's width over its height, 1 when unknown.
    float Aspect(const std::string& name);

private:
    struct Key {
        std::string name;
        int height;
        bool mirrored;
        auto operator<=>(const Key&) const = default;
    };
    static int Step(int height);
    const Sprite* Load(const Key& key);

    SDL_Renderer& renderer_;
    std::map<Key, Sprite, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> missing_;
    Key lookup_;
};
