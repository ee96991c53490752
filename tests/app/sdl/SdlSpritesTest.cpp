// The window's sprites: pictures read from SVG files at the size drawn, packed side by side into
// shared atlas textures without touching each other, mirrored on demand, and made once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/sdl/SdlSprites.h"
#include "app/sdl/SpriteBatch.h"
#include "support/ProcessState.h"
#include "support/SoftwareCanvas.h"
#include "support/TempDir.h"

namespace {

using test::SoftwareCanvas;

// Red on the left half, blue on the right, twice as tall as wide.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40" viewBox="0 0 20 40">)"
    R"(<rect x="0" y="0" width="10" height="40" fill="#ff0000"/><rect x="10" y="0" width="10" height="40" fill="#0000ff"/></svg>)";
// Green appears in this picture only, so any green in a drawing of the red and blue one must have
// come from a neighbour in the atlas.
constexpr const char* kGreen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                               R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";

// Writes its pictures into a temporary resource root, where the sprites look them up by name.
// `sprites` is declared after `canvas` because it uses that canvas's renderer; members are
// destroyed in reverse, so it goes while the renderer still exists.
class SdlSpritesTest : public ::testing::Test {
protected:
    SdlSpritesTest() {
        std::filesystem::create_directories(dir / "Sprites");
        Write("Halves", kHalves);
        Write("Green", kGreen);
        engine::Resources::SetRoot(dir.path());
    }
    // `name` is what Get is asked for, without folder or extension. The temporary stream closes at
    // the end of the statement, so the file is complete before a test reads it.
    void Write(const std::string& name, const char* svg) { std::ofstream(dir / ("Sprites/" + name + ".svg")) << svg; }

    test::ProcessState state;
    test::TempDir dir;
    SoftwareCanvas canvas{200, 200};
    SdlSprites sprites{canvas.renderer()};
};

// Two pictures and a second height of one of them make three separate areas on one page. The 20 by
// 40 drawing has aspect 0.5, so a height of 40 gives a width of 20.
TEST_F(SdlSpritesTest, SmallPicturesShareAnAtlasWithoutOverlapping) {
    const SdlSprites::Sprite* halves = sprites.Get("Halves", 40);
    const SdlSprites::Sprite* green = sprites.Get("Green", 40);
    const SdlSprites::Sprite* small = sprites.Get("Green", 16);
    ASSERT_TRUE(halves && green && small);
    EXPECT_EQ(sprites.atlasPages(), 1);
    EXPECT_EQ(halves->texture, green->texture);
    EXPECT_EQ(green->texture, small->texture);
    EXPECT_EQ(halves->textureWidth, SdlSprites::kPageSize);
    EXPECT_FLOAT_EQ(halves->aspect, 0.5f);
    EXPECT_EQ(halves->height, 40);
    EXPECT_EQ(halves->width, 20);
    const SDL_Rect* areas[] = {&halves->area, &green->area, &small->area};
    for (const SDL_Rect* a : areas) {
        for (const SDL_Rect* b : areas) {
            if (a != b) {
                // Areas that merely share an edge do not intersect for SDL. Colour seeping across
                // such an edge is what the drawing test below looks for.
                EXPECT_FALSE(SDL_HasIntersection(a, b)) << "two pictures share atlas pixels";
            }
        }
    }
}

TEST_F(SdlSpritesTest, AHeightIsRoundedUpToAStepAndEachStepIsMadeOnce) {
    // Asking for 30 and for 31 must land on the same step, so the pointers are equal. In whole
    // numbers the upper bound is 31 * 9 / 8 + 1 = 35, which leaves heights from 31 to 35.
    const SdlSprites::Sprite* a = sprites.Get("Green", 30);
    EXPECT_EQ(a, sprites.Get("Green", 31));
    EXPECT_GE(a->height, 31);
    EXPECT_LE(a->height, 31 * 9 / 8 + 1) << "a step is at most an eighth larger than asked";
    EXPECT_NE(a, sprites.Get("Green", 120));
    EXPECT_NE(a, sprites.Get("Green", 30, true)) << "the mirrored picture is its own";
    // A family found once can be kept and asked for heights directly; it must lead to the same
    // sprites as the name does.
    SdlSprites::Family& family = sprites.Find("Green");
    EXPECT_EQ(&family, &sprites.Find("Green"));
    EXPECT_EQ(a, sprites.Get(family, 30));
}

TEST_F(SdlSpritesTest, LargePicturesGetTheirOwnTexture) {
    // Twice the largest packed height is well past the limit, so no atlas page is opened and the
    // picture fills its texture from the left edge, at exactly its height.
    const SdlSprites::Sprite* large = sprites.Get("Green", SdlSprites::kLargestPacked * 2);
    ASSERT_TRUE(large);
    EXPECT_EQ(sprites.atlasPages(), 0);
    EXPECT_EQ(large->area.x, 0);
    EXPECT_EQ(large->textureHeight, large->height);
}

TEST_F(SdlSpritesTest, AFullPageStartsAnother) {
    // Squares of 200 pixels: a page of 2048 holds fewer than a hundred.
    const int side = 200;
    // 2048 / 200 is 10 in whole numbers, so at most 10 * 10 = 100 squares fit. The loop tries one
    // more, 101, so a page that really fills must break it.
    const int atMost = (SdlSprites::kPageSize / side) * (SdlSprites::kPageSize / side);
    SDL_Texture* first = nullptr;
    int onFirstPage = 0;
    for (int i = 0; i <= atMost; ++i) {
        // Each square needs its own name: the same name at the same height would give back the
        // sprite already made and take no more room.
        Write("Square" + std::to_string(i), kGreen);
        const SdlSprites::Sprite* s = sprites.Get("Square" + std::to_string(i), side);
        ASSERT_TRUE(s) << i;
        if (!first) first = s->texture;
        if (s->texture != first) break;
        ++onFirstPage;
    }
    EXPECT_LT(onFirstPage, atMost + 1) << "the first page never filled";
    EXPECT_GT(onFirstPage, atMost / 2) << "the first page was left half empty";
    EXPECT_EQ(sprites.atlasPages(), 2);
}

TEST_F(SdlSpritesTest, APackedPictureDrawsAsItsFileWithNothingFromItsNeighbours) {
    // The black ground has no green, which the scan of every pixel at the end relies on.
    canvas.Clear({0, 0, 0, 255});
    SpriteBatch batch(canvas.renderer());
    const SdlSprites::Sprite* halves = sprites.Get("Halves", 80);
    const SdlSprites::Sprite* green = sprites.Get("Green", 80);  // packed right beside it
    const SdlSprites::Sprite* mirrored = sprites.Get("Halves", 80, true);
    ASSERT_TRUE(halves && green && mirrored);
    // Drawn a little smaller than rendered, as sprites are.
    batch.Copy(*halves, {10, 10, 36, 72}, {255, 255, 255, 255});
    batch.Copy(*mirrored, {100, 10, 36, 72}, {255, 255, 255, 255});
    // The batch has to be flushed before the pixels are read, or copies still waiting in it would
    // be missing.
    batch.Flush();
    const auto px = canvas.Pixels();
    const auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * 200 + x)]; };
    // The first picture spans x 10 to 46 with its middle at 28, the mirrored one 100 to 136 with
    // its middle at 118. The samples lie 4 pixels inside the outer edges, clear of the blended
    // seam where the colours meet.
    EXPECT_EQ(at(14, 40) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(at(42, 40) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(at(104, 40) & 0xFFFFFF, 0x0000FFu) << "the mirrored picture has blue on the left";
    EXPECT_EQ(at(132, 40) & 0xFFFFFF, 0xFF0000u);
    for (const auto p : px) EXPECT_EQ(SoftwareCanvas::Green(p), 0) << "a neighbour's pixels were drawn";
}

TEST_F(SdlSpritesTest, AMissingPictureIsNoneEveryTime) {
    EXPECT_EQ(sprites.Get("Nowhere", 40), nullptr);
    // The second height checks that a failed lookup stays a plain null when repeated. The aspect
    // falls back to 1, and none of these misses opens an atlas page.
    EXPECT_EQ(sprites.Get("Nowhere", 80), nullptr);
    EXPECT_EQ(sprites.Get("", 40), nullptr);
    EXPECT_FLOAT_EQ(sprites.Aspect("Nowhere"), 1.0f);
    EXPECT_EQ(sprites.atlasPages(), 0);
}

}  // namespace
