#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "ui/CanvasLookAtCamera.h"

namespace {

constexpr const char* kNoCamera = "Main Camera not found. Please make sure your main camera has the tag 'MainCamera'.";

class CanvasLookAtCameraTest : public test::SceneFixture {};

TEST_F(CanvasLookAtCameraTest, WithoutATaggedCameraOneErrorIsLoggedAndThePanelNeverTurns) {
    Create("Camera").transform().SetLocalPosition({0, 0, 10});  // not tagged
    engine::SceneObject& panel = Create("Panel");
    panel.AddComponent<CanvasLookAtCamera>();
    Frames(5);
    EXPECT_EQ(log.Count(kNoCamera), 1);
    const engine::Vector3 forward = panel.transform().forward();
    EXPECT_NEAR(forward.z, 1, 1e-5f);
}

TEST_F(CanvasLookAtCameraTest, ThePanelFacesTheCameraOrHoldsItsFixedAngles) {
    engine::SceneObject& camera = Create("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({10, 0, 0});
    engine::SceneObject& panel = Create("Panel");
    auto& look = panel.AddComponent<CanvasLookAtCamera>();
    Frames(1);
    EXPECT_EQ(log.Count(kNoCamera), 0);
    EXPECT_NEAR(panel.transform().forward().x, 1, 1e-4f);

    camera.transform().SetLocalPosition({0, 0, -10});
    Frames(1);
    EXPECT_NEAR(panel.transform().forward().z, -1, 1e-4f);

    look._hardLookToVector = true;
    look._lookVector = {0, 90, 0};
    Frames(1);
    EXPECT_NEAR(panel.transform().forward().x, 1, 1e-4f);
}

// The turn is kept between frames while nothing moved; whatever it depends on changing, or the
// rotation written over from elsewhere, turns the panel toward the camera again.
TEST_F(CanvasLookAtCameraTest, ThePanelTurnsAgainWhenItsParentTurnsOrItsRotationIsWrittenOver) {
    engine::SceneObject& camera = Create("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({10, 0, 0});
    engine::SceneObject& holder = Create("Holder");
    engine::SceneObject& panel = Create("Panel");
    panel.transform().SetParent(&holder.transform());
    panel.AddComponent<CanvasLookAtCamera>();
    Frames(2);
    EXPECT_NEAR(panel.transform().forward().x, 1, 1e-4f);

    // The parent turns a quarter round in place: the panel's own position is unchanged.
    holder.transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_NEAR(panel.transform().forward().x, 1, 1e-4f);

    panel.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    Frames(1);
    EXPECT_NEAR(panel.transform().forward().x, 1, 1e-4f);

    // The panel moves past the camera: it turns round to face it.
    holder.transform().SetLocalPosition({20, 0, 0});
    Frames(1);
    EXPECT_NEAR(panel.transform().forward().x, -1, 1e-4f);
}

}  // namespace
