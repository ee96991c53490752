#include "app/sdl/SdlSprites.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr int kLargest = 2048;

// Mirrors a 32-bit surface left to right in place.
void Mirror(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        for (int a = 0, b = surface.w - 1; a < b; ++a, --b) std::swap(row[a], row[b]);
    }
    SDL_UnlockSurface(&surface);
}

}  // namespace

SdlSprites::~SdlSprites() {
    for (auto& [key, sprite] : sprites_) SDL_DestroyTexture(sprite.texture);
}

int SdlSprites::Step(int height) {
    if (height <= 16) return 16;
    if (height >= kLargest) return kLargest;
    // Steps of an eighth: a texture is never more than 12 % larger than drawn.
    int step = 16;
    while (step < height) step += std::max(8, step / 8);
    return step;
}

const SdlSprites::Sprite* SdlSprites::Get(const std::string& name, int height, bool mirrored) {
    if (name.empty()) return nullptr;
    lookup_.name = name;
    lookup_.height = Step(height);
    lookup_.mirrored = mirrored;
    if (const auto it = sprites_.find(lookup_); it != sprites_.end()) return &it->second;
    if (missing_.count(name)) return nullptr;
    return Load(lookup_);
}

float SdlSprites::Aspect(const std::string& name) {
    const Sprite* s = Get(name, 64);
    return s ? s->aspect : 1.0f;
}

const SdlSprites::Sprite* SdlSprites::Load(const Key& key) {
    // The game's sprites live in Sprites/; card art in Art/.
    std::error_code ec;
    std::filesystem::path base = engine::Resources::Root() / "Sprites" / key.name;
    for (const char* folder : {"Sprites", "Art"}) {
        const auto candidate = engine::Resources::Root() / folder / key.name;
        if (std::filesystem::is_regular_file(candidate.string() + ".svg", ec) ||
            std::filesystem::is_regular_file(candidate.string() + ".png", ec)) {
            base = candidate;
            break;
        }
    }
    SDL_Surface* loaded = nullptr;
    int naturalWidth = 0, naturalHeight = 0;
    if (const auto svg = base.string() + ".svg"; std::filesystem::is_regular_file(svg, ec)) {
        SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
        if (SDL_Surface* natural = file ? IMG_LoadSVG_RW(file) : nullptr) {
            naturalWidth = natural->w;
            naturalHeight = natural->h;
            SDL_FreeSurface(natural);
        }
        if (file) SDL_RWseek(file, 0, RW_SEEK_SET);
        // The width follows from the height: the picture keeps its shape.
        if (file) loaded = IMG_LoadSizedSVG_RW(file, 0, key.height);
        if (file) SDL_RWclose(file);
    } else if (const auto png = base.string() + ".png"; std::filesystem::is_regular_file(png, ec)) {
        loaded = IMG_Load(png.c_str());
        if (loaded) naturalWidth = loaded->w, naturalHeight = loaded->h;
    }
    if (!loaded) {
        missing_[key.name] = true;
        engine::Log::Warning("The sprite {0} cannot be drawn: no readable {1}.svg or .png", key.name, base.string());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
    if (key.mirrored) Mirror(*surface);
    Sprite sprite;
    sprite.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    sprite.width = surface->w;
    sprite.height = surface->h;
    sprite.aspect = naturalHeight > 0 ? static_cast<float>(naturalWidth) / static_cast<float>(naturalHeight)
                                      : static_cast<float>(surface->w) / static_cast<float>(std::max(1, surface->h));
    SDL_FreeSurface(surface);
    if (!sprite.texture) return nullptr;
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    return &sprites_.emplace(key, sprite).first->second;
}
