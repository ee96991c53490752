#pragma once
// Pictures at the exact size the canvas paints them: each sprite at each width and height asked
// for is scaled once (by SDL's linear filter, from a picture rendered at least that large) and
// then copied pixel for pixel. A crowd walking towards the camera asks for a few sizes each
// frame; sizes not asked for in a while are forgotten, so a resized window leaves nothing behind.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "app/sdl/CanvasImage.h"

class SizedImages {
public:
    // `source`: a premultiplied ARGB8888 picture. nullptr when no picture can be made that size.
    const CanvasImage* Get(const SDL_Surface& source, int width, int height);
    // Called once a frame, before anything is asked for: forgets what was not used lately.
    void NextFrame();
    std::size_t size() const { return images_.size(); }

    static constexpr int kLargest = 4096;
    static constexpr std::uint64_t kForgetAfter = 180;  // frames, three seconds at 60

private:
    struct Key {
        const SDL_Surface* source;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.source) ^ (static_cast<std::size_t>(k.width) * 0x9E3779B1u) ^
                   (static_cast<std::size_t>(k.height) << 20);
        }
    };
    struct Entry {
        CanvasImage image;
        std::uint64_t used = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> images_;
    std::uint64_t frame_ = 0;
};
