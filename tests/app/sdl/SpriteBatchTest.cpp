// The window's batch of quads: runs that share a texture become one call, and what is drawn
// keeps the order it was asked for, its tint and its turn.
#include <gtest/gtest.h>

#include "app/sdl/SpriteBatch.h"
#include "support/SoftwareCanvas.h"

namespace {

using test::SoftwareCanvas;

constexpr SDL_Color kWhite{255, 255, 255, 255};

TEST(SpriteBatch, RunsThatShareATextureBecomeOneCall) {
    SoftwareCanvas canvas(64, 64);
    SpriteBatch batch(canvas.renderer());
    SDL_Texture* a = canvas.Plain(8, 8, kWhite);
    SDL_Texture* b = canvas.Plain(8, 8, kWhite);
    const SDL_Rect all{0, 0, 8, 8};
    struct Case {
        const char* name;
        std::vector<SDL_Texture*> sequence;  // nullptr: a plain rectangle
        int calls;
    };
    const std::vector<Case> cases{
        {"one texture", {a, a, a, a}, 1},
        {"plain rectangles", {nullptr, nullptr, nullptr}, 1},
        {"two textures in turn", {a, b, a, b}, 4},
        {"a rectangle between", {a, a, nullptr, a}, 3},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        batch.ResetCounts();
        float x = 0;
        for (SDL_Texture* t : c.sequence) {
            const SDL_FRect where{x, 0, 8, 8};
            if (t)
                batch.Copy(t, 8, 8, all, where, kWhite);
            else
                batch.Fill(where, kWhite);
            x += 8;
        }
        batch.Flush();
        EXPECT_EQ(batch.calls(), c.calls) << c.name;
        EXPECT_EQ(batch.quads(), static_cast<int>(c.sequence.size())) << c.name;
    }
}

TEST(SpriteBatch, LaterQuadsCoverEarlierOnesAcrossTextures) {
    SoftwareCanvas canvas(40, 40);
    canvas.Clear({0, 0, 0, 255});
    SpriteBatch batch(canvas.renderer());
    SDL_Texture* blue = canvas.Plain(4, 4, {0, 0, 255, 255});
    batch.Fill({0, 0, 40, 40}, {255, 0, 0, 255});
    batch.Copy(blue, 4, 4, {0, 0, 4, 4}, {10, 10, 20, 20}, kWhite);
    batch.Fill({18, 18, 4, 4}, {0, 255, 0, 255});
    batch.Flush();
    const auto px = canvas.Pixels();
    const auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * 40 + x)]; };
    EXPECT_EQ(at(2, 2) & 0xFFFFFF, 0xFF0000u);    // the first fill
    EXPECT_EQ(at(12, 12) & 0xFFFFFF, 0x0000FFu);  // the sprite over it
    EXPECT_EQ(at(19, 19) & 0xFFFFFF, 0x00FF00u);  // the last fill over both
}

TEST(SpriteBatch, ColourTintsAndFadesAndATurnSwapsTheSides) {
    SoftwareCanvas canvas(60, 60);
    canvas.Clear({0, 0, 0, 255});
    SpriteBatch batch(canvas.renderer());
    SDL_Texture* white = canvas.Plain(4, 4, kWhite);
    // Half-faded red over black.
    batch.Copy(white, 4, 4, {0, 0, 4, 4}, {0, 0, 10, 10}, {255, 0, 0, 128});
    // A bar 40 wide and 6 tall about (30, 40), turned a quarter: 6 wide and 40 tall.
    batch.Copy(white, 4, 4, {0, 0, 4, 4}, {10, 37, 40, 6}, kWhite, 90);
    batch.Flush();
    const auto px = canvas.Pixels();
    const auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * 60 + x)]; };
    EXPECT_NEAR(SoftwareCanvas::Red(at(5, 5)), 128, 3);
    EXPECT_EQ(SoftwareCanvas::Green(at(5, 5)), 0);
    EXPECT_EQ(at(30, 25) & 0xFFFFFF, 0xFFFFFFu);  // above the bar's middle: inside once turned
    EXPECT_EQ(at(30, 55) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(at(15, 40) & 0xFFFFFF, 0u);  // where its left end was: empty once turned
    EXPECT_EQ(at(45, 40) & 0xFFFFFF, 0u);
}

TEST(SpriteBatch, NothingFullyTransparentOrWithoutATextureIsQueued) {
    SoftwareCanvas canvas(8, 8);
    SpriteBatch batch(canvas.renderer());
    batch.Fill({0, 0, 8, 8}, {255, 0, 0, 0});
    batch.Fill({0, 0, 0, 8}, kWhite);
    batch.Copy(nullptr, 8, 8, {0, 0, 8, 8}, {0, 0, 8, 8}, kWhite);
    batch.Flush();
    EXPECT_EQ(batch.quads(), 0);
    EXPECT_EQ(batch.calls(), 0);
}

}  // namespace
