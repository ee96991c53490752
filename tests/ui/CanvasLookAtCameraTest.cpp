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

}  // namespace
