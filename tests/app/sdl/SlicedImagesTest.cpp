// Sliced pictures made once at their size: corners kept, the middle stretched, the same size
// drawn again from the same picture, pictures left undrawn released.
#include <gtest/gtest.h>

#include <fstream>

#include "app/sdl/SlicedImages.h"
#include "support/ProcessState.h"
#include "support/SoftwareCanvas.h"
#include "support/TempDir.h"

namespace {

using test::SoftwareCanvas;

// A red frame 16 wide around a blue middle.
constexpr const char* kFrame =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect x="0" y="0" width="64" height="64" fill="#ff0000"/><rect x="16" y="16" width="32" height="32" fill="#0000ff"/></svg>)";

class SlicedImagesTest : public ::testing::Test {
protected:
    SlicedImagesTest() {
        std::filesystem::create_directories(dir / "Sprites");
        std::ofstream(dir / "Sprites/Frame.svg") << kFrame;
        engine::Resources::SetRoot(dir.path());
        canvas.Clear({0, 0, 0, 255});
    }

    test::ProcessState state;
    test::TempDir dir;
    SoftwareCanvas canvas{240, 120};
    SdlSprites sprites{canvas.renderer()};
    SpriteBatch batch{canvas.renderer()};
    SlicedImages sliced{canvas.renderer(), batch};
};

TEST_F(SlicedImagesTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    const SdlSprites::Sprite* frame = sprites.Get("Frame", 64);
    ASSERT_TRUE(frame);
    // A tint left on the shared texture by an earlier draw must not reach the picture.
    SDL_SetTextureAlphaMod(frame->texture, 0);
    const SlicedImages::Picture* picture = sliced.Get(*frame, 200, 100, 16, 16);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->height, 100);
    batch.Copy(picture->texture, 200, 100, {0, 0, 200, 100}, {10, 10, 200, 100}, {255, 255, 255, 255});
    batch.Flush();
    const auto px = canvas.Pixels();
    const auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * 240 + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(14, 14), 0xFF0000u);    // a corner
    EXPECT_EQ(at(205, 105), 0xFF0000u);  // the opposite corner
    EXPECT_EQ(at(110, 20), 0xFF0000u);   // the top edge, still 16 thick
    EXPECT_EQ(at(110, 30), 0x0000FFu);   // just inside it: the middle
    EXPECT_EQ(at(40, 60), 0x0000FFu);
    EXPECT_EQ(at(5, 5), 0u);  // outside: untouched
}

TEST_F(SlicedImagesTest, ASizeIsMadeOnceAndReleasedWhenNoLongerDrawn) {
    const SdlSprites::Sprite* frame = sprites.Get("Frame", 64);
    ASSERT_TRUE(frame);
    const SlicedImages::Picture* a = sliced.Get(*frame, 120, 60, 16, 16);
    EXPECT_EQ(a, sliced.Get(*frame, 120, 60, 16, 16));
    EXPECT_EQ(sliced.made(), 1);
    EXPECT_NE(a, sliced.Get(*frame, 121, 60, 16, 16));
    EXPECT_NE(a, sliced.Get(*frame, 120, 60, 16, 8)) << "other corners are another picture";
    EXPECT_EQ(sliced.made(), 3);
    // Drawn every frame, a picture stays; undrawn for a few seconds, it goes.
    for (int i = 0; i < 400; ++i) {
        sliced.Get(*frame, 120, 60, 16, 16);
        sliced.EndFrame();
    }
    sliced.Get(*frame, 120, 60, 16, 16);
    EXPECT_EQ(sliced.made(), 3);
    sliced.Get(*frame, 121, 60, 16, 16);
    EXPECT_EQ(sliced.made(), 4);
    EXPECT_EQ(sliced.Get(*frame, 0, 60, 16, 16), nullptr);
}

}  // namespace
