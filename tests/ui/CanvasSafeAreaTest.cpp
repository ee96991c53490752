/*
 * Checks that a CanvasSafeArea turns the screen's safe rectangle into anchor fractions, at once
 * when it is added and again on the next frame after the screen changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "support/SceneFixture.h"
#include "ui/CanvasSafeArea.h"

namespace {

class CanvasSafeAreaTest : public test::SceneFixture {
protected:
    // Screen is static and outlives the scene, so a size left by one test would reach whichever
    // test runs next.
    ~CanvasSafeAreaTest() override { engine::ui::Screen::Set(1080, 1920, {0, 0, 1080, 1920}); }
};

TEST_F(CanvasSafeAreaTest, TheAnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    const struct {
        int width, height;
        engine::Rect safe;
        float minX, minY, maxX, maxY;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 0, 0, 1, 1},
        {1080, 2400, {0, 96, 1080, 2184}, 0, 0.04f, 1, 0.95f},
        {2400, 1080, {120, 0, 2160, 1080}, 0.05f, 0, 0.95f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The screen is set before the component is added, and no frame runs here, so the anchors
        // must be right as soon as AddComponent returns.
        engine::ui::Screen::Set(c.width, c.height, c.safe);
        auto& area = Create("Panel").AddComponent<CanvasSafeArea>();
        const engine::ui::RectTransform& r = *area._rectTransform;
        EXPECT_FLOAT_EQ(r.anchorMin.x, c.minX);
        EXPECT_FLOAT_EQ(r.anchorMin.y, c.minY);
        EXPECT_FLOAT_EQ(r.anchorMax.x, c.maxX);
        // The far anchor is the offset plus the size over the screen: (96 + 2184) / 2400 = 0.95 in
        // the second case.
        EXPECT_FLOAT_EQ(r.anchorMax.y, c.maxY);
        EXPECT_EQ(area._lastSafeArea, c.safe);
    }
}

TEST_F(CanvasSafeAreaTest, ARotationIsFollowedAtTheNextFrameAndTheOwnRectangleIsUsed) {
    engine::SceneObject& o = Create("Panel");
    auto& own = o.AddComponent<engine::ui::RectTransform>();
    auto& area = o.AddComponent<CanvasSafeArea>();
    EXPECT_TRUE(area._rectTransform.Is(&own));
    Frames(1);
    engine::ui::Screen::Set(1920, 1080, {100, 0, 1720, 1080});
    EXPECT_FLOAT_EQ(own.anchorMin.x, 0) << "not before the next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(own.anchorMin.x, 100.0f / 1920);
    EXPECT_FLOAT_EQ(own.anchorMax.x, 1820.0f / 1920);
    EXPECT_FLOAT_EQ(own.anchorMax.y, 1);
}

}  // namespace
