#pragma once
// The game's sprites as textures: an SVG in assets/Sprites/<name>.svg (or a PNG beside it) is
// rendered by SDL2_image at the height it is drawn at, rounded up to a step so that a slowly
// resized window or a sprite drawn at many sizes does not make a texture per size. Pictures of
// up to kLargestPacked pixels share a few large atlas textures, so that a crowd of sprites is
// drawn in one call; larger ones get a texture of their own. Pictures are made once and kept; a
// name with no file is remembered as missing and reported once.
#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SdlSprites {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        SDL_Rect area{0, 0, 0, 0};  // where the picture lies in the texture
        int width = 0, height = 0;  // of the picture, in texture pixels
        int textureWidth = 0, textureHeight = 0;
        float aspect = 1;  // the picture's own width over height
        // The picture itself, premultiplied ARGB8888, kept only for a painter that reads pixels.
        const SDL_Surface* pixels = nullptr;
    };
    // One picture in every size and facing asked for so far.
    class Family;

    // `keepPixels`: every picture is kept in memory too, for the processor's canvas.
    explicit SdlSprites(SDL_Renderer& renderer, bool keepPixels = false);
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    // The sprite rendered at least `height` pixels tall; nullptr when there is no such sprite.
    // `mirrored` gives the picture flipped left to right (a sprite facing the other way).
    const Sprite* Get(std::string_view name, int height, bool mirrored = false);
    // The same through a family found once: no name is looked up.
    const Sprite* Get(Family& family, int height, bool mirrored = false);
    // The family of a name (made on first use, whether or not it has a file).
    Family& Find(std::string_view name);
    // The picture's width over its height, 1 when unknown.
    float Aspect(std::string_view name);
    // Atlas textures made so far (for the developer overlay and tests of the packing).
    int atlasPages() const { return static_cast<int>(pages_.size()); }

    static constexpr int kLargestPacked = 256;
    static constexpr int kPageSize = 2048;

private:
    struct Page;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The index of the step a height is rounded up to, and the height of a step.
    static int StepIndex(int height);
    static int StepHeight(int index);
    const Sprite* Load(Family& family, int step, bool mirrored);
    bool Pack(SDL_Surface& surface, Sprite& sprite);

    SDL_Renderer& renderer_;
    int pageSize_ = kPageSize;
    std::unordered_map<std::string, std::unique_ptr<Family>, Hash, std::equal_to<>> families_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<SDL_Texture*> ownTextures_;
    bool keepPixels_ = false;
    std::vector<SDL_Surface*> kept_;
};

class SdlSprites::Family {
public:
    explicit Family(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class SdlSprites;
    std::string name_;
    bool missing_ = false;
    float aspect_ = 0;                  // 0 until the picture was read once
    std::vector<const Sprite*> slots_;  // by step and facing: two slots a step
    std::deque<Sprite> made_;           // stays where it is as more are made
};
