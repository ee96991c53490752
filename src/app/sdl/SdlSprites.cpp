/*
 * Answers a sprite name, height and facing with a texture, made on first request and found in a
 * slot afterwards. Get rounds the height up to a step and looks in the family's slots; an empty
 * slot leads to Load, which reads the SVG or PNG, converts it, mirrors it if asked and offers it
 * to Pack for a place in a shared atlas page. What Pack refuses gets a texture of its own.
 * Finished textures live until the destructor runs, so a Sprite pointer is good for as long as
 * this object, and the renderer has to outlive both.
 */
#include "app/sdl/SdlSprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr int kLargest = 2048;
// Transparent pixels around each packed picture, so that filtering never reaches a neighbour.
constexpr int kPadding = 2;

// Mirrors a 32-bit surface left to right in place.
void Mirror(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        // The two ends walk towards each other, so the middle pixel of an odd width stays put: a
        // width of 5 swaps 0 with 4 and 1 with 3.
        for (int a = 0, b = surface.w - 1; a < b; ++a, --b) std::swap(row[a], row[b]);
    }
    SDL_UnlockSurface(&surface);
}

// Each colour times its alpha, in place, for painters that blend premultiplied pixels.
void Premultiply(SDL_Surface& surface) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x], a = p >> 24;
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100,
            // and alpha 255 leaves a colour unchanged.
            const auto times = [a](Uint32 c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | times((p >> 16) & 0xFF) << 16 | times((p >> 8) & 0xFF) << 8 | times(p & 0xFF);
        }
    }
    SDL_UnlockSurface(&surface);
}

// Steps of an eighth from 16 to the largest: a texture is never more than 12 % larger than drawn.
const std::vector<int>& Steps() {
    static const std::vector<int> steps = [] {
        std::vector<int> s{16};
        while (s.back() < kLargest) s.push_back(std::min(kLargest, s.back() + std::max(8, s.back() / 8)));
        return s;
    }();
    return steps;
}

}  // namespace

// An atlas texture filled shelf by shelf: each shelf is a row as tall as its first picture,
// and takes pictures up to a quarter less tall.
struct SdlSprites::Page {
    struct Shelf {
        int y, height, x;
    };
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int nextY = 0;

    // Takes the first shelf that fits: one 40 tall accepts heights 30 to 40. A refusal changes
    // nothing, so Pack can go on to the next page.
    bool Place(int size, int w, int h, SDL_Point& at) {
        for (Shelf& shelf : shelves)
            if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= size) {
                at = {shelf.x, shelf.y};
                shelf.x += w;
                return true;
            }
        if (nextY + h > size || w > size) return false;
        shelves.push_back({nextY, h, w});
        at = {0, nextY};
        nextY += h;
        return true;
    }
};

SdlSprites::SdlSprites(SDL_Renderer& renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
    SDL_RendererInfo info{};
    // A renderer that reports no limits leaves pageSize_ at kPageSize. Pages are square, so the
    // smaller limit counts for both sides.
    if (SDL_GetRendererInfo(&renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        pageSize_ = std::min({kPageSize, info.max_texture_width, info.max_texture_height});
}

SdlSprites::~SdlSprites() {
    // Page has no destructor of its own, so its texture must be destroyed here.
    for (auto& page : pages_) SDL_DestroyTexture(page->texture);
    for (SDL_Texture* t : ownTextures_) SDL_DestroyTexture(t);
    for (SDL_Surface* s : kept_) SDL_FreeSurface(s);
}

int SdlSprites::StepIndex(int height) {
    const std::vector<int>& steps = Steps();
    // Clamping first guarantees that a step is found: 70 gives index 7 (72 pixels), and 5000 gives
    // the last step.
    return static_cast<int>(std::lower_bound(steps.begin(), steps.end(), std::clamp(height, 16, kLargest)) -
                            steps.begin());
}

int SdlSprites::StepHeight(int index) { return Steps()[static_cast<std::size_t>(index)]; }

SdlSprites::Family& SdlSprites::Find(std::string_view name) {
    if (const auto it = families_.find(name); it != families_.end()) return *it->second;
    auto family = std::make_unique<Family>(std::string(name));
    // Every step has two slots, null until Load fills them. Families are never erased and sit
    // behind a unique_ptr, so a caller may hold on to the reference.
    family->slots_.assign(Steps().size() * 2, nullptr);
    return *families_.emplace(std::string(name), std::move(family)).first->second;
}

const SdlSprites::Sprite* SdlSprites::Get(std::string_view name, int height, bool mirrored) {
    if (name.empty()) return nullptr;
    return Get(Find(name), height, mirrored);
}

const SdlSprites::Sprite* SdlSprites::Get(Family& family, int height, bool mirrored) {
    if (family.missing_) return nullptr;
    const int step = StepIndex(height);
    // Even slots hold the picture as it was read, odd ones the mirrored one: height 70 mirrored is
    // step 7, slot 15.
    if (const Sprite* s = family.slots_[static_cast<std::size_t>(step * 2 + (mirrored ? 1 : 0))]) return s;
    return Load(family, step, mirrored);
}

float SdlSprites::Aspect(std::string_view name) {
    // This may load the picture: the 64-pixel step is made and kept like any other.
    const Sprite* s = Get(name, 64);
    return s ? s->aspect : 1.0f;
}

bool SdlSprites::Pack(SDL_Surface& surface, Sprite& sprite) {
    const int w = surface.w + 2 * kPadding, h = surface.h + 2 * kPadding;
    // Height is held to kLargestPacked but width only to half a page, so a long, low picture can
    // still be packed.
    if (surface.h > kLargestPacked || w > pageSize_ / 2) return false;
    SDL_Point at{};
    Page* page = nullptr;
    for (auto& p : pages_)
        if (p->Place(pageSize_, w, h, at)) {
            page = p.get();
            break;
        }
    if (!page) {
        auto fresh = std::make_unique<Page>();
        fresh->texture =
            SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
        if (!fresh->texture) return false;
        // A fresh texture holds whatever was in memory: cleared once, the gaps stay transparent.
        const std::vector<Uint32> clear(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
        SDL_UpdateTexture(fresh->texture, nullptr, clear.data(), pageSize_ * 4);
        SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
        // Even an empty page refuses a picture taller than itself, which a small pageSize_ makes
        // possible. The page is not in pages_ yet, so the destructor would not reach its texture.
        if (!fresh->Place(pageSize_, w, h, at)) {
            SDL_DestroyTexture(fresh->texture);
            return false;
        }
        pages_.push_back(std::move(fresh));
        page = pages_.back().get();
    }
    // Place gives the corner of the padded cell: a 60 by 72 picture in a cell at (0, 0) takes 64
    // by 76 and lies at {2, 2, 60, 72}.
    sprite.area = {at.x + kPadding, at.y + kPadding, surface.w, surface.h};
    if (SDL_UpdateTexture(page->texture, &sprite.area, surface.pixels, surface.pitch) != 0) return false;
    sprite.texture = page->texture;
    sprite.textureWidth = sprite.textureHeight = pageSize_;
    return true;
}

const SdlSprites::Sprite* SdlSprites::Load(Family& family, int step, bool mirrored) {
    // The game's sprites live in Sprites/; card art in Art/.
    std::error_code ec;
    std::filesystem::path base = engine::Resources::Root() / "Sprites" / family.name_;
    for (const char* folder : {"Sprites", "Art"}) {
        const auto candidate = engine::Resources::Root() / folder / family.name_;
        // Sprites is tried before Art, so a name found in both comes from Sprites. The ending is
        // appended to the string, so a dot in the name survives.
        if (std::filesystem::is_regular_file(candidate.string() + ".svg", ec) ||
            std::filesystem::is_regular_file(candidate.string() + ".png", ec)) {
            base = candidate;
            break;
        }
    }
    SDL_Surface* loaded = nullptr;
    if (const auto svg = base.string() + ".svg"; std::filesystem::is_regular_file(svg, ec)) {
        SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
        // Once per family the SVG is also rendered at its natural size, just to learn the aspect
        // that all its steps then share.
        if (file && family.aspect_ <= 0) {
            if (SDL_Surface* natural = IMG_LoadSVG_RW(file)) {
                family.aspect_ = static_cast<float>(natural->w) / static_cast<float>(std::max(1, natural->h));
                SDL_FreeSurface(natural);
            }
            // The first read moved the file position; without the rewind the sized render would
            // start past the picture's beginning.
            SDL_RWseek(file, 0, RW_SEEK_SET);
        }
        // The width follows from the height: the picture keeps its shape.
        if (file) loaded = IMG_LoadSizedSVG_RW(file, 0, StepHeight(step));
        if (file) SDL_RWclose(file);
    } else if (const auto png = base.string() + ".png"; std::filesystem::is_regular_file(png, ec)) {
        // A PNG is not scaled to the step, so the sprite's height can differ from
        // StepHeight(step).
        loaded = IMG_Load(png.c_str());
        if (loaded) family.aspect_ = static_cast<float>(loaded->w) / static_cast<float>(std::max(1, loaded->h));
    }
    if (!loaded) {
        // This marks the whole family, so later calls return before touching the disk. The
        // failures further down set no mark and are tried again on the next Get.
        family.missing_ = true;
        engine::Log::Warning("The sprite {0} cannot be drawn: no readable {1}.svg or .png", family.name_,
                             base.string());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
    if (mirrored) Mirror(*surface);
    Sprite sprite;
    sprite.width = surface->w;
    sprite.height = surface->h;
    sprite.aspect = family.aspect_ > 0 ? family.aspect_
                                       : static_cast<float>(surface->w) / static_cast<float>(std::max(1, surface->h));
    if (!Pack(*surface, sprite)) {
        sprite.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
        sprite.area = {0, 0, surface->w, surface->h};
        sprite.textureWidth = surface->w;
        sprite.textureHeight = surface->h;
        if (sprite.texture) {
            SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
            ownTextures_.push_back(sprite.texture);
        }
    }
    if (sprite.texture && keepPixels_) {
        // Only now, after the texture has taken the pixels: SDL_BLENDMODE_BLEND multiplies by
        // alpha itself and would darken colours already multiplied. The surface then belongs to
        // kept_.
        Premultiply(*surface);
        sprite.pixels = kept_.emplace_back(surface);
    } else {
        SDL_FreeSurface(surface);
    }
    if (!sprite.texture) return nullptr;
    const Sprite& kept = family.made_.emplace_back(sprite);
    family.slots_[static_cast<std::size_t>(step * 2 + (mirrored ? 1 : 0))] = &kept;
    return &kept;
}
