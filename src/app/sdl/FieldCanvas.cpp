#include "app/sdl/FieldCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor has AVX2, chosen when the program runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define HERODEFENCE_CANVAS_AVX2 1
#endif

namespace {

constexpr std::uint32_t kLowMask = 0x00FF00FF;

// x × f / 255 for two channels at once (red and blue, or alpha and green shifted down),
// rounded to nearest.
[[gnu::always_inline]] inline std::uint32_t ScalePair(std::uint32_t pair, std::uint32_t f) {
    std::uint32_t t = pair * f + 0x00800080;
    return ((t + ((t >> 8) & kLowMask)) >> 8) & kLowMask;
}

[[gnu::always_inline]] inline std::uint32_t Scale(std::uint32_t pixel, std::uint32_t f) {
    return ScalePair(pixel & kLowMask, f) | (ScalePair((pixel >> 8) & kLowMask, f) << 8);
}

// A premultiplied pixel over another. No branch: an opaque pixel scales what is under it by 0,
// a clear one by 255, and the loops over rows stay straight.
[[gnu::always_inline]] inline std::uint32_t Over(std::uint32_t under, std::uint32_t over) {
    return over + Scale(under, 255 - (over >> 24));
}

#ifdef HERODEFENCE_CANVAS_AVX2
// under × (255 - over's alpha) / 255 + over in sixteen-bit lanes, as Over does it.
[[gnu::target("avx2")]] inline __m256i Blend8(__m256i over, __m256i under) {
    __m256i alpha = _mm256_shufflelo_epi16(over, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm256_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)),
                                 _mm256_set1_epi16(128));
    t = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    return _mm256_add_epi16(over, t);
}

// The part of a row eight pixels at a time; returns how many it did. The unpacking and packing
// work within each half of the register, so the pixels come back in their order.
[[gnu::target("avx2")]] int OverRowAvx2(std::uint32_t* to, const std::uint32_t* from, int count) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i over = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        __m256i* at = reinterpret_cast<__m256i*>(to + i);
        const __m256i under = _mm256_loadu_si256(at);
        const __m256i low = Blend8(_mm256_unpacklo_epi8(over, zero), _mm256_unpacklo_epi8(under, zero));
        const __m256i high = Blend8(_mm256_unpackhi_epi8(over, zero), _mm256_unpackhi_epi8(under, zero));
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    return i;
}

// Asked while the program starts, perhaps before the library's own look at the processor: so
// it looks first.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
#endif

#ifdef __SSE2__
// under × (255 - over's alpha) / 255 + over in sixteen-bit lanes (two pixels), as Over does it.
inline __m128i Blend4(__m128i over, __m128i under) {
    __m128i alpha = _mm_shufflelo_epi16(over, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(over, t);
}
#endif

// A row of premultiplied pixels over another, eight or four at a time where the processor can:
// the same arithmetic as Over, so a row's tail painted one by one matches.
void OverRow(std::uint32_t* to, const std::uint32_t* from, int count) {
    int i = 0;
#ifdef HERODEFENCE_CANVAS_AVX2
    if (kHasAvx2) i = OverRowAvx2(to, from, count);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i under = _mm_loadu_si128(at);
        const __m128i low = Blend4(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(under, zero));
        const __m128i high = Blend4(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(under, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) to[i] = Over(to[i], from[i]);
}

// The same with one colour over the whole row.
void FillRow(std::uint32_t* to, std::uint32_t colour, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i over = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i under = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(Blend4(over, _mm_unpacklo_epi8(under, zero)),
                                              Blend4(over, _mm_unpackhi_epi8(under, zero))));
    }
#endif
    for (; i < count; ++i) to[i] = Over(to[i], colour);
}

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

int Mul255(int a, int b) { return (a * b + 127) / 255; }

// A premultiplied pixel tinted by a straight colour: each channel times the tint's, all of it
// times the tint's alpha.
std::uint32_t Tint(std::uint32_t pixel, std::uint32_t tint) {
    const int ta = Channel(tint, 24);
    const int a = Mul255(Channel(pixel, 24), ta);
    const int r = Mul255(Channel(pixel, 16), Mul255(Channel(tint, 16), ta));
    const int g = Mul255(Channel(pixel, 8), Mul255(Channel(tint, 8), ta));
    const int b = Mul255(Channel(pixel, 0), Mul255(Channel(tint, 0), ta));
    return static_cast<std::uint32_t>(a << 24 | r << 16 | g << 8 | b);
}

std::uint32_t Straight(SDL_Color c) {
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

std::uint32_t Premultiplied(SDL_Color c) {
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(Mul255(c.r, c.a)) << 16 |
           static_cast<std::uint32_t>(Mul255(c.g, c.a)) << 8 | static_cast<std::uint32_t>(Mul255(c.b, c.a));
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Bilinear sample of a premultiplied picture at (u, v) in its pixels (the middle of pixel 0 at
// 0.5); outside the picture it is transparent.
std::uint32_t Sample(const CanvasImage& image, float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const auto fx = static_cast<std::uint32_t>((x - static_cast<float>(x0)) * 256),
               fy = static_cast<std::uint32_t>((y - static_cast<float>(y0)) * 256);
    const auto at = [&image](int px, int py) -> std::uint32_t {
        return px < 0 || py < 0 || px >= image.width || py >= image.height ? 0 : image.At(px, py);
    };
    const auto mix = [](std::uint32_t a, std::uint32_t b, std::uint32_t f) {
        const std::uint32_t rb = ((a & kLowMask) * (256 - f) + (b & kLowMask) * f) >> 8;
        const std::uint32_t ag = (((a >> 8) & kLowMask) * (256 - f) + ((b >> 8) & kLowMask) * f) >> 8;
        return (rb & kLowMask) | ((ag & kLowMask) << 8);
    };
    return mix(mix(at(x0, y0), at(x0 + 1, y0), fx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Where a rectangle lands in whole pixels: as SDL's own software renderer places a quad (each of
// position and size cut to a whole number on its own), so that the field looks as it did when
// SDL painted it, and a picture moving across keeps one size.
SDL_Rect Rounded(const SDL_FRect& r, SDL_FPoint origin) {
    const auto whole = [](float f) { return static_cast<int>(f); };
    return {whole(r.x) - whole(origin.x), whole(r.y) - whole(origin.y), whole(r.w), whole(r.h)};
}

}  // namespace

void FieldCanvas::Begin(SDL_FPoint origin, int width, int height) {
    ops_.clear();
    blended_ = 0;
    images_.NextFrame();
    origin_ = origin;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    background_ = nullptr;
}

void FieldCanvas::Background(const std::uint32_t* pixels, int pitch) {
    background_ = pixels;
    backgroundPitch_ = pitch;
}

void FieldCanvas::Image(const CanvasImage& image, int sourceX, int sourceY, SDL_Rect to, SDL_Color color) {
    if (color.a == 0 || to.w <= 0 || to.h <= 0) return;
    to.w = std::min(to.w, image.width - sourceX);
    to.h = std::min(to.h, image.height - sourceY);
    if (to.x >= width_ || to.y >= height_ || to.x + to.w <= 0 || to.y + to.h <= 0) return;
    Op op{};
    op.kind = IsWhite(color) ? Kind::Image : Kind::Tinted;
    op.to = to;
    op.image = &image;
    op.sourceX = sourceX;
    op.sourceY = sourceY;
    op.color = Straight(color);
    Add(op);
}

void FieldCanvas::Copy(const SdlSprites::Sprite& sprite, const SDL_FRect& where, SDL_Color color, float degrees) {
    if (!sprite.pixels || color.a == 0) return;
    if (degrees == 0) {
        const SDL_Rect to = Rounded(where, origin_);
        if (const CanvasImage* image = images_.Get(*sprite.pixels, to.w, to.h)) Image(*image, 0, 0, to, color);
        return;
    }
    const CanvasImage* image =
        images_.Get(*sprite.pixels, static_cast<int>(std::lround(where.w)), static_cast<int>(std::lround(where.h)));
    if (!image) return;
    Op op{};
    op.kind = Kind::Turned;
    op.image = image;
    op.color = Straight(color);
    op.centreX = where.x + where.w / 2 - origin_.x;
    op.centreY = where.y + where.h / 2 - origin_.y;
    const float a = degrees * 3.14159265f / 180.0f;
    op.cosine = std::cos(a);
    op.sine = std::sin(a);
    // The turned picture stays within the circle about its middle through its corners.
    const float reach = std::sqrt(where.w * where.w + where.h * where.h) / 2 + 1;
    op.to = {static_cast<int>(std::floor(op.centreX - reach)), static_cast<int>(std::floor(op.centreY - reach)),
             static_cast<int>(std::ceil(2 * reach)), static_cast<int>(std::ceil(2 * reach))};
    if (op.to.x >= width_ || op.to.y >= height_ || op.to.x + op.to.w <= 0 || op.to.y + op.to.h <= 0) return;
    Add(op);
}

void FieldCanvas::CopyPart(const SdlSprites::Sprite& sprite, const SDL_Rect& source, const SDL_FRect& where,
                           SDL_Color color) {
    if (!sprite.pixels || source.w <= 0 || source.h <= 0) return;
    // The whole sprite at the scale the part is drawn at, and the part cut from it.
    const SDL_Rect to = Rounded(where, origin_);
    const float sx = static_cast<float>(to.w) / static_cast<float>(source.w),
                sy = static_cast<float>(to.h) / static_cast<float>(source.h);
    const int fullWidth = static_cast<int>(std::lround(static_cast<float>(sprite.width) * sx));
    const int fullHeight = static_cast<int>(std::lround(static_cast<float>(sprite.height) * sy));
    const CanvasImage* image = images_.Get(*sprite.pixels, fullWidth, fullHeight);
    if (!image) return;
    const int fromX = std::clamp(static_cast<int>(std::lround(static_cast<float>(source.x) * sx)), 0, fullWidth);
    const int fromY = std::clamp(static_cast<int>(std::lround(static_cast<float>(source.y) * sy)), 0, fullHeight);
    Image(*image, fromX, fromY, to, color);
}

void FieldCanvas::Fill(const SDL_FRect& where, SDL_Color color) {
    if (color.a == 0) return;
    SDL_Rect to = Rounded(where, origin_);
    if (to.w <= 0 || to.h <= 0 || to.x >= width_ || to.y >= height_ || to.x + to.w <= 0 || to.y + to.h <= 0) return;
    Op op{};
    op.kind = Kind::Fill;
    op.to = to;
    op.color = Premultiplied(color);
    Add(op);
}

void FieldCanvas::Add(const Op& op) {
    ops_.push_back(op);
    blended_ += static_cast<std::int64_t>(op.to.w) * op.to.h;
}

void FieldCanvas::Paint(std::uint32_t* target, int pitch) {
    target_ = target;
    targetPitch_ = pitch;
    auto band = [this](int b) { PaintBand(b); };
    workers_.Run(band, blended_ >= kShareFrom);
}

void FieldCanvas::PaintBand(int band) {
    const int bands = workers_.bands();
    const int stripes = (height_ + kStripe - 1) / kStripe;
    const auto eachStripe = [&](int top, int bottom, const auto& paint) {
        top = std::max(top, 0);
        bottom = std::min(bottom, height_);
        if (top >= bottom) return;
        // The first stripe of this band at or after `top`.
        int stripe = top / kStripe;
        stripe += ((band - stripe) % bands + bands) % bands;
        for (; stripe < stripes && stripe * kStripe < bottom; stripe += bands)
            paint(std::max(top, stripe * kStripe), std::min(bottom, (stripe + 1) * kStripe));
    };
    if (background_)
        eachStripe(0, height_, [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                std::memcpy(target_ + static_cast<std::ptrdiff_t>(y) * targetPitch_,
                            background_ + static_cast<std::ptrdiff_t>(y) * backgroundPitch_,
                            static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
        });
    for (const Op& op : ops_)
        eachStripe(op.to.y, op.to.y + op.to.h, [&](int top, int bottom) {
            if (op.kind == Kind::Turned)
                PaintTurned(op, top, bottom);
            else
                PaintRows(op, top, bottom);
        });
}

void FieldCanvas::PaintRows(const Op& op, int top, int bottom) {
    const int left = std::max(op.to.x, 0), right = std::min(op.to.x + op.to.w, width_);
    if (left >= right) return;
    const int count = right - left;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* to = target_ + static_cast<std::ptrdiff_t>(y) * targetPitch_ + left;
        if (op.kind == Kind::Fill) {
            FillRow(to, op.color, count);
            continue;
        }
        const std::uint32_t* from = &op.image->pixels[static_cast<std::size_t>(op.sourceY + y - op.to.y) *
                                                          static_cast<std::size_t>(op.image->width) +
                                                      static_cast<std::size_t>(op.sourceX + left - op.to.x)];
        if (op.kind == Kind::Image) {
            OverRow(to, from, count);
        } else {
            for (int i = 0; i < count; ++i)
                if (from[i] >> 24) to[i] = Over(to[i], Tint(from[i], op.color));
        }
    }
}

void FieldCanvas::PaintTurned(const Op& op, int top, int bottom) {
    const int left = std::max(op.to.x, 0), right = std::min(op.to.x + op.to.w, width_);
    const float halfW = static_cast<float>(op.image->width) / 2, halfH = static_cast<float>(op.image->height) / 2;
    const bool tinted = op.color != 0xFFFFFFFFu;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = target_ + static_cast<std::ptrdiff_t>(y) * targetPitch_;
        const float dy = static_cast<float>(y) + 0.5f - op.centreY;
        for (int x = left; x < right; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - op.centreX;
            // Turned back by the picture's angle: where in the picture this pixel falls.
            const float u = dx * op.cosine + dy * op.sine + halfW, v = -dx * op.sine + dy * op.cosine + halfH;
            if (u < -1 || v < -1 || u > static_cast<float>(op.image->width) + 1 ||
                v > static_cast<float>(op.image->height) + 1)
                continue;
            std::uint32_t pixel = Sample(*op.image, u, v);
            if (!(pixel >> 24)) continue;
            if (tinted) pixel = Tint(pixel, op.color);
            row[x] = Over(row[x], pixel);
        }
    }
}
