/*
 * Renders strings in one font into coloured textures and reuses them for as long as they are asked
 * for. Draw takes its texture from Get, which stamps it with the current frame, and EndFrame,
 * called once a frame, drops those with old stamps. Font and renderer are borrowed and must
 * outlive the cache, and a pointer from Get should not be held across EndFrame.
 */
#include "app/sdl/SdlTextCache.h"

#include <vector>

namespace {
// Textures unused for this many frames are released.
constexpr std::uint64_t kKeepFrames = 120;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer& renderer, TTF_Font& font) : renderer_(renderer), font_(font) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
}

const SdlTextCache::Texture* SdlTextCache::Get(const std::string& text, SDL_Color color, int wrapWidth) {
    if (text.empty()) return nullptr;
    color.a = 255;  // fades are applied when drawing, so a fading page reuses its textures
    key_.clear();
    // Colour and width go in as raw bytes of fixed length, so the text behind them cannot be
    // mistaken for part of them.
    key_.append(reinterpret_cast<const char*>(&color), sizeof color);
    key_.append(reinterpret_cast<const char*>(&wrapWidth), sizeof wrapWidth);
    key_ += text;
    if (const auto it = textures_.find(key_); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(&font_, text.c_str(), color,
                                                                          static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(&font_, text.c_str(), color);
    if (!surface) return nullptr;
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!t.texture) return nullptr;
    return &textures_.emplace(key_, t).first->second;
}

int SdlTextCache::Draw(const std::string& text, SDL_Color color, int x, int y, int wrapWidth) {
    const Texture* t = Get(text, color, wrapWidth);
    if (!t) return 0;
    const SDL_Rect where{x, y, t->width, t->height};
    // Set at every draw, because the texture is shared and keeps the alpha of its last use.
    SDL_SetTextureAlphaMod(t->texture, color.a);
    SDL_RenderCopy(&renderer_, t->texture, nullptr, &where);
    return t->height;
}

int SdlTextCache::LineHeight() const { return TTF_FontLineSkip(&font_); }

void SdlTextCache::EndFrame() {
    ++frame_;
    // With a sweep every 120 frames, an unused texture goes 121 to 240 frames after its last use.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
