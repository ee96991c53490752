/*
 * Scales a picture to an exact size once and hands out the same pixels until NextFrame finds them
 * unused for too long. The key holds the source's address, not its content, so a source must stay
 * alive and unchanged while its sizes are kept.
 */
#include "app/sdl/SizedImages.h"

const CanvasImage* SizedImages::Get(const SDL_Surface& source, int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    const Key key{&source, width, height};
    if (const auto it = images_.find(key); it != images_.end()) {
        it->second.used = frame_;
        return &it->second.image;
    }
    Entry entry;
    entry.used = frame_;
    entry.image.width = width;
    entry.image.height = height;
    entry.image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // The surface only wraps the entry's pixels: scaling writes straight into them, and freeing
    // the surface leaves them in place.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(entry.image.pixels.data(), width, height, 32, width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Linear filtering of premultiplied colours is what keeps a sprite's rim from darkening.
    const bool scaled = SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&source), nullptr, target, nullptr) == 0;
    SDL_FreeSurface(target);
    if (!scaled) return nullptr;
    return &images_.emplace(key, std::move(entry)).first->second.image;
}

void SizedImages::NextFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(images_, [this](const auto& kept) { return frame_ - kept.second.used > kForgetAfter; });
}
