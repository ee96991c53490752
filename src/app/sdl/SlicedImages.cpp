/*
 * Keeps nine-slice pictures as render-target textures, one for each combination of sprite address,
 * size, border and corner. A request either finds its picture and stamps it with the current frame
 * number, or renders it on the spot and stores it. The end-of-frame step advances that number and
 * destroys textures whose stamp has grown too old, so it has to run once a frame for the ages to
 * mean anything.
 */
#include "app/sdl/SlicedImages.h"

#include <algorithm>

namespace {
constexpr std::uint64_t kKeepFrames = 180;  // pictures undrawn this long are released
// A side longer than this makes Get return nullptr, and UiRenderer::DrawSliced then draws the nine
// pieces through the batch instead.
constexpr int kLargest = 4096;
}  // namespace

SlicedImages::~SlicedImages() {
    for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
}

const SlicedImages::Picture* SlicedImages::Get(const SdlSprites::Sprite& sprite, int width, int height, int border,
                                               int cornerPixels) {
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    // The sprite is known by its address, so a Sprite must stay in place and unchanged while its
    // pictures are kept.
    const Key key{&sprite, width, height, border, cornerPixels};
    if (const auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    Render(sprite, key, *texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++made_;
    // Map nodes do not move on a rehash, so the pointer holds until EndFrame erases the entry.
    return &pictures_.emplace(key, Picture{texture, width, height, frame_}).first->second;
}

void SlicedImages::Render(const SdlSprites::Sprite& sprite, const Key& key, SDL_Texture& into) {
    batch_.Flush();  // what was collected belongs to the window, not to this picture
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, &into);
    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(&renderer_, &drawMode);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
    // Pieces of no size are skipped below, so the target must start fully transparent rather than
    // with undefined pixels.
    SDL_RenderClear(&renderer_);
    // The pieces do not overlap: each is copied as it is, its transparency included.
    // The shared texture may carry the tint of whatever was last drawn from it: drawn plain here.
    SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(sprite.texture, &textureMode);
    Uint8 r = 255, g = 255, bl = 255, a = 255;
    SDL_GetTextureColorMod(sprite.texture, &r, &g, &bl);
    SDL_GetTextureAlphaMod(sprite.texture, &a);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, 255);
    // The border stops short of half the sprite so that a middle remains to stretch: for 128 x 128
    // and a border of 70 it becomes 63, leaving 2 pixels.
    const int tb = std::clamp(key.border, 0, std::min(sprite.width, sprite.height) / 2 - 1);
    // Corners may meet but not cross: a 40 x 10 picture allows 5, and its middle row is then 0
    // high and skipped.
    const int b = std::clamp(key.corner, 0, std::min(key.width, key.height) / 2);
    const int sx[4] = {0, tb, sprite.width - tb, sprite.width};
    const int sy[4] = {0, tb, sprite.height - tb, sprite.height};
    const int dx[4] = {0, b, key.width - b, key.width};
    const int dy[4] = {0, b, key.height - b, key.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sprite.area.x + sx[col], sprite.area.y + sy[row], sx[col + 1] - sx[col],
                               sy[row + 1] - sy[row]};
            const SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
                SDL_RenderCopy(&renderer_, sprite.texture, &src, &dst);
        }
    SDL_SetTextureBlendMode(sprite.texture, textureMode);
    SDL_SetTextureColorMod(sprite.texture, r, g, bl);
    SDL_SetTextureAlphaMod(sprite.texture, a);
    SDL_SetRenderDrawBlendMode(&renderer_, drawMode);
    SDL_SetRenderTarget(&renderer_, previous);
}

void SlicedImages::EndFrame() {
    ++frame_;
    // Sweeping once in 60 frames means a picture goes 181 to 240 frames after its last use:
    // stamped at 10, it survives the sweep at 180 and goes at 240.
    if (frame_ % 60 != 0) return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}
