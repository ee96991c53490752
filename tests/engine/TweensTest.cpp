#include <gtest/gtest.h>

#include "engine/Tweens.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;

class TweensTest : public test::SceneFixture {
protected:
    engine::SceneObject& mover = Create("mover");
};

TEST_F(TweensTest, MoveReachesTheTargetAndCallsBackOnce) {
    const struct {
        engine::Ease ease;
        float dt;
    } cases[] = {{engine::Ease::Linear, kFrame}, {engine::Ease::InQuad, 0.07f}, {engine::Ease::OutQuad, 0.3f}};
    for (const auto& c : cases) {
        mover.transform().SetPosition({0.1f, 0, 0.3f});
        const Vector3 target{3.7f, 0, -1.3f};
        int done = 0;
        scene.tweens().Move(mover.transform(), target, 0.5f, c.ease, [&] { ++done; });
        scene.RunFor(0.25f, c.dt);
        EXPECT_EQ(done, 0);
        EXPECT_NE(mover.transform().position(), target);
        scene.RunFor(1.0f, c.dt);
        EXPECT_EQ(mover.transform().position(), target);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(scene.tweens().Count(), 0u);
    }
}

TEST_F(TweensTest, JumpEndsAtTheTargetAndRisesOnTheWay) {
    mover.transform().SetPosition({0, 0, 0});
    const Vector3 target{2.3f, 0.7f, 5.1f};
    float highest = 0;
    bool done = false;
    scene.tweens().Jump(mover.transform(), target, 2.0f, 2, 1.0f, engine::Ease::Linear, [&] { done = true; });
    for (int i = 0; i < 90; ++i) {
        scene.Frame(kFrame);
        highest = std::max(highest, mover.transform().position().y);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(mover.transform().position(), target);
    EXPECT_GT(highest, 2.0f);
}

TEST_F(TweensTest, ScaleReachesTheTarget) {
    scene.tweens().Scale(mover.transform(), {0.3f, 0.3f, 0.3f}, 0.4f);
    scene.RunFor(0.5f);
    EXPECT_EQ(mover.transform().localScale, (Vector3{0.3f, 0.3f, 0.3f}));
}

TEST_F(TweensTest, TweenOfADestroyedTargetEndsSilently) {
    int done = 0;
    scene.tweens().Move(mover.transform(), {10, 0, 0}, 1.0f, engine::Ease::Linear, [&] { ++done; });
    scene.RunFor(0.2f);
    scene.Destroy(mover);
    scene.RunFor(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scene.tweens().Count(), 0u);
}

TEST_F(TweensTest, KilledTweenStopsWithoutItsCallback) {
    int done = 0;
    const auto id = scene.tweens().Move(mover.transform(), {10, 0, 0}, 1.0f, engine::Ease::Linear, [&] { ++done; });
    scene.RunFor(0.2f);
    EXPECT_TRUE(scene.tweens().IsActive(id));
    scene.tweens().Kill(id);
    const Vector3 at = mover.transform().position();
    scene.RunFor(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(mover.transform().position(), at);
    EXPECT_FALSE(scene.tweens().IsActive(id));
}

}  // namespace
