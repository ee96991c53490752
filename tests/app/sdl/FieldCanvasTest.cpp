// The field painted by the processor: it must leave the picture the driver's batch leaves (the
// same blending, tint, fade, part and turn), keep what is in front in front across its stripes
// of rows, and give the same pixels whichever number of threads paints them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/sdl/BandWorkers.h"
#include "app/sdl/FieldCanvas.h"
#include "app/sdl/SpriteBatch.h"
#include "support/SoftwareCanvas.h"

namespace {

using test::SoftwareCanvas;

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr std::uint32_t kGround = 0xFF305020u;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture in straight ARGB from a function of the pixel, and the sprite the canvas reads
// (premultiplied, as the sprites keep it).
struct Picture {
    Picture(int w, int h, std::uint32_t (*colour)(int x, int y, int w, int h)) {
        straight.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        premultiplied.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = colour(x, y, w, h), a = p >> 24;
                const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                static_cast<std::uint32_t*>(straight->pixels)[y * w + x] = p;
                static_cast<std::uint32_t*>(premultiplied->pixels)[y * w + x] =
                    a << 24 | times((p >> 16) & 0xFF) << 16 | times((p >> 8) & 0xFF) << 8 | times(p & 0xFF);
            }
        sprite.pixels = premultiplied.get();
        sprite.width = w;
        sprite.height = h;
        sprite.area = {0, 0, w, h};
        sprite.textureWidth = w;
        sprite.textureHeight = h;
    }
    Surface straight, premultiplied;
    SdlSprites::Sprite sprite;
};

std::uint32_t Halves(int x, int, int w, int) { return x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu; }
std::uint32_t Glass(int, int, int, int) { return 0x80FFFFFFu; }
// A soft round figure: opaque in the middle, clear at the corners, colours changing across it.
std::uint32_t Round(int x, int y, int w, int h) {
    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
    const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
    const auto a = static_cast<std::uint32_t>(edge * 255);
    return a << 24 | static_cast<std::uint32_t>(x * 255 / w) << 16 | static_cast<std::uint32_t>(y * 255 / h) << 8 | 90;
}

// The canvas painting a frame over the plain ground.
struct Painted {
    Painted(int w, int h, int helpers = 0) : workers(helpers), canvas(workers), width(w), height(h) {
        ground.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kGround);
        pixels.assign(ground.size(), 0);
        canvas.Begin({0, 0}, w, h);
        canvas.Background(ground.data(), w);
    }
    void Paint() { canvas.Paint(pixels.data(), width); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    BandWorkers workers;
    FieldCanvas canvas;
    int width, height;
    std::vector<std::uint32_t> ground, pixels;
};

int Difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// Draws the same calls through the driver's batch (SDL's software renderer) and through the
// canvas, and gives the largest and the mean difference per pixel. `draw(painter, sprite)` asks
// `sprite(picture)` for what the painter reads: a texture for the batch, kept pixels for the
// canvas.
template <typename Draw>
std::pair<int, double> AgainstTheBatch(int w, int h, const Draw& draw) {
    // Scaled as the window scales: linear, the hint read when a texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SoftwareCanvas screen(w, h);
    screen.Clear({0x30, 0x50, 0x20, 255});
    std::vector<std::unique_ptr<SdlSprites::Sprite>> made;
    std::vector<SDL_Texture*> textures;
    const auto withTexture = [&](const Picture& picture) -> const SdlSprites::Sprite& {
        auto s = std::make_unique<SdlSprites::Sprite>(picture.sprite);
        s->texture = SDL_CreateTextureFromSurface(&screen.renderer(), picture.straight.get());
        SDL_SetTextureBlendMode(s->texture, SDL_BLENDMODE_BLEND);
        textures.push_back(s->texture);
        return *made.emplace_back(std::move(s));
    };
    SpriteBatch batch(screen.renderer());
    draw(static_cast<FieldPainter&>(batch), withTexture);
    batch.Flush();
    const std::vector<std::uint32_t> expected = screen.Pixels();
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    Painted painted(w, h);
    draw(static_cast<FieldPainter&>(painted.canvas),
         [](const Picture& picture) -> const SdlSprites::Sprite& { return picture.sprite; });
    painted.Paint();
    int most = 0;
    double sum = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int d = Difference(expected[i], painted.pixels[i]);
        most = std::max(most, d);
        sum += d;
    }
    return {most, sum / static_cast<double>(expected.size())};
}

TEST(FieldCanvas, PaintsWhatTheDriversBatchPaints) {
    const Picture halves(20, 20, Halves), glass(10, 10, Glass), round(32, 32, Round);
    struct Case {
        const char* name;
        const Picture* picture;
        SDL_FRect where;
        SDL_Color color;
        int most;  // largest difference allowed in one channel of one pixel
    };
    // Same size: the same arithmetic but for rounding (the kept pixels are premultiplied once more
    // than the texture's); scaled: SDL filters straight colours,
    // the canvas premultiplied ones, which differ along a soft rim only.
    const std::vector<Case> cases{
        {"opaque, same size", &halves, {5, 5, 20, 20}, kWhite, 2},
        {"half clear", &glass, {3, 4, 10, 10}, kWhite, 2},
        {"faded", &halves, {5, 5, 20, 20}, {255, 255, 255, 100}, 2},
        {"shaded darker", &halves, {5, 5, 20, 20}, {150, 150, 150, 255}, 2},
        {"tinted and faded", &glass, {2, 2, 10, 10}, {150, 255, 170, 150}, 2},
        {"cut by the frame's edges", &halves, {-6, 20, 20, 20}, kWhite, 2},
        {"soft rim, same size", &round, {4, 4, 32, 32}, kWhite, 3},
    };
    for (const Case& c : cases) {
        const auto [most, mean] = AgainstTheBatch(
            40, 40, [&](FieldPainter& p, const auto& sprite) { p.Copy(sprite(*c.picture), c.where, c.color); });
        EXPECT_LE(most, c.most) << c.name;
        EXPECT_LT(mean, 0.5) << c.name;
    }
}

TEST(FieldCanvas, ScaledPartsFillsAndACrowdLookAlike) {
    const Picture round(32, 32, Round), halves(20, 20, Halves);
    // A sinking figure shows its top part only, and bars are plain fills.
    const auto [partMost, partMean] = AgainstTheBatch(40, 40, [&](FieldPainter& p, const auto& sprite) {
        p.CopyPart(sprite(halves), {0, 0, 20, 12}, {4, 4, 20, 12}, kWhite);
        p.Fill({2.4f, 30, 30, 4}, {25, 12, 12, 220});
        p.Fill({3.4f, 31, 20, 2}, {230, 60, 50, 255});
    });
    EXPECT_LE(partMost, 2);
    EXPECT_LT(partMean, 0.5);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-10, 190), y(-10, 110), size(14, 30);
    std::vector<SDL_FRect> crowd;
    for (int i = 0; i < 300; ++i) {
        const float s = size(random);
        crowd.push_back({x(random), y(random), s, s * 1.1f});
    }
    const auto [most, mean] = AgainstTheBatch(200, 120, [&](FieldPainter& p, const auto& sprite) {
        for (const SDL_FRect& r : crowd) {
            p.Copy(sprite(round), r, kWhite);
            p.Fill({r.x, r.y - 4, r.w, 3}, {230, 60, 50, 255});
        }
    });
    // Scaled pictures differ a little along their soft rims (SDL filters straight colours, the
    // canvas premultiplied ones); a picture a pixel out of place would differ by tens.
    EXPECT_LT(mean, 1.5);
    EXPECT_LE(most, 12);
}

TEST(FieldCanvas, ATurnedPictureTurnsClockwise) {
    const Picture halves(20, 20, Halves);
    Painted painted(40, 40);
    // Turned a quarter clockwise, the red left half comes to the top.
    painted.canvas.Copy(halves.sprite, {10, 10, 20, 20}, kWhite, 90);
    painted.Paint();
    EXPECT_EQ(painted.At(20, 13) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(painted.At(20, 26) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(painted.At(2, 2), kGround);
    EXPECT_EQ(painted.At(20, 35), kGround);
}

TEST(FieldCanvas, LaterThingsCoverEarlierOnesOnEveryThreadCount) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-20, 300), y(-20, 200), size(1, 60);
    std::uniform_int_distribution<int> channel(0, 255);
    struct Fill {
        SDL_FRect where;
        SDL_Color color;
    };
    // Enough of them that the canvas shares the frame out between its threads.
    std::vector<Fill> fills;
    for (int i = 0; i < 800; ++i)
        fills.push_back({{x(random), y(random), size(random), size(random)},
                         {static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                          static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random))}});
    // The last fill is opaque and covers a spot the stripes of rows cut through.
    fills.push_back({{50, 5, 30, 30}, {1, 2, 3, 255}});
    std::vector<std::vector<std::uint32_t>> results;
    for (const int helpers : {0, 1, 3, 6}) {
        Painted painted(280, 180, helpers);
        for (int repeat = 0; repeat < 3; ++repeat) {
            painted.canvas.Begin({0, 0}, 280, 180);
            painted.canvas.Background(painted.ground.data(), 280);
            for (const Fill& f : fills) painted.canvas.Fill(f.where, f.color);
            painted.Paint();
        }
        EXPECT_EQ(painted.At(60, 20), 0xFF010203u) << helpers << " helpers";
        results.push_back(painted.pixels);
    }
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_EQ(results[i], results[0]) << "thread count " << i;
}

TEST(BandWorkers, EveryBandOnceAJobAcrossManyJobs) {
    BandWorkers workers(3);
    ASSERT_EQ(workers.bands(), 4);
    std::vector<int> counts(4, 0);
    for (int job = 0; job < 2000; ++job) {
        auto count = [&counts](int band) { ++counts[static_cast<std::size_t>(band)]; };
        workers.Run(count);
    }
    EXPECT_EQ(counts, std::vector<int>(4, 2000));
}

TEST(SizedImages, ASizeIsMadeOnceAndForgottenWhenNotUsed) {
    const Picture round(32, 32, Round);
    SizedImages images;
    images.NextFrame();
    const CanvasImage* small = images.Get(*round.sprite.pixels, 16, 18);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width, 16);
    EXPECT_EQ(small->height, 18);
    EXPECT_EQ(images.Get(*round.sprite.pixels, 16, 18), small);
    EXPECT_EQ(images.Get(*round.sprite.pixels, 0, 18), nullptr);
    EXPECT_EQ(images.Get(*round.sprite.pixels, 16, SizedImages::kLargest + 1), nullptr);
    // The middle stays opaque when scaled down, the corners clear.
    EXPECT_EQ(small->At(8, 9) >> 24, 255u);
    EXPECT_EQ(small->At(0, 0) >> 24, 0u);
    const CanvasImage* kept = images.Get(*round.sprite.pixels, 20, 20);
    for (std::uint64_t f = 0; f <= SizedImages::kForgetAfter + 60; ++f) {
        images.NextFrame();
        images.Get(*round.sprite.pixels, 20, 20);
    }
    EXPECT_EQ(images.size(), 1u);
    EXPECT_EQ(images.Get(*round.sprite.pixels, 20, 20), kept);
}

}  // namespace
