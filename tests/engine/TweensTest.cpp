/*
 * Checks that moves, jumps and scalings started through the scene's tweens end exactly at their
 * target, call back once when they finish and not at all when they are killed or lose their
 * target. A tween is started on a Transform, the scene is run for some frames, and then the
 * transform, the callback count and the number of tweens left are read. The last test runs tweens
 * on one family of objects and repeats the same changes by hand on a twin family, so that the
 * order in which tweens are applied within a frame is checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Tweens.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vector3;

class TweensTest : public test::SceneFixture {
protected:
    // Made while the fixture is constructed. GoogleTest builds a new fixture for each test, so a
    // test may destroy the mover without touching the others.
    engine::SceneObject& mover = Create("mover");
};

TEST_F(TweensTest, MoveReachesTheTargetAndCallsBackOnce) {
    // The frame lengths differ on purpose: neither 0.07 nor 0.3 divides the duration of 0.5. With
    // frames of 0.3 s the end falls inside the second one, and the tween must stop at the target
    // and not run past it.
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
        // Exact, not near: start plus difference can miss the target by a rounding error, so the
        // last step has to give the target itself.
        EXPECT_EQ(mover.transform().position(), target);
        EXPECT_EQ(done, 1);
        // A finished tween must be gone from the list, or the next case would start with it still
        // there.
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
        // The height is sampled after each frame, because the peak lies between the two ends and
        // cannot be read afterwards.
        highest = std::max(highest, mover.transform().position().y);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(mover.transform().position(), target);
    // The ends lie at heights 0 and 0.7, so a height above 2 can come only from the arc and not
    // from the straight way between them.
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
    // Destroyed a fifth of the way through. The run below goes past the time at which the tween
    // would have finished, so a late callback would be counted.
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
    // Read after the kill: the object has to stay where the tween left it, neither going on nor
    // being put at the target.
    const Vector3 at = mover.transform().position();
    scene.RunFor(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(mover.transform().position(), at);
    // An id may still be asked about after its tween is gone, and the answer is false.
    EXPECT_FALSE(scene.tweens().IsActive(id));
}

// Children of one parent placed in one pass come out where SetPosition, one at a time, puts them,
// float for float, under parents turned, scaled or plain; and a tween that moves or scales the
// parent or its parent between two of its children is seen by the later ones.
TEST_F(TweensTest, ChildrenArePlacedAsSetPositionPlacesThemEvenWhenTheirParentMovesBetween) {
    struct Family {
        engine::SceneObject *grand, *parent;
        std::vector<engine::SceneObject*> children;
    };
    // Builds grandparent, parent and four children with the same steps each time, so two families
    // made with equal arguments start with equal numbers. Parents are placed before the children
    // are made, and SetPosition takes world coordinates, so the parent's local position already
    // depends on the grandparent.
    const auto family = [this](const engine::Quaternion& turn, const Vector3& scale) {
        Family f{&Create("grand"), nullptr, {}};
        f.grand->transform().SetPosition({5, 1, -2});
        f.parent = &Create("parent", f.grand);
        f.parent->transform().SetPosition({7.25f, 0.5f, 3});
        f.parent->transform().SetRotation(turn);
        f.parent->transform().localScale = scale;
        for (int i = 0; i < 4; ++i) f.children.push_back(&Create("child", f.parent));
        return f;
    };
    const struct {
        const char* what;
        engine::Quaternion turn;
        Vector3 scale;
    } parents[] = {
        {"plain", engine::Quaternion::Identity(), Vector3::One()},
        {"turned", engine::Quaternion::Euler(10, 35, -20), Vector3::One()},
        {"scaled", engine::Quaternion::Identity(), {2, 0.5f, 3}},
        {"turned and scaled", engine::Quaternion::Euler(0, 90, 0), {1.5f, 1.5f, 1.5f}},
    };
    const Vector3 to[] = {{1.1f, 2.2f, -3.3f}, {-0.7f, 0.01f, 9.9f}, {100.5f, -2, 0.3f}, {0, 0, 0}};
    for (const auto& p : parents) {
        SCOPED_TRACE(p.what);
        const Family tweened = family(p.turn, p.scale), placed = family(p.turn, p.scale);
        // Compares local positions with ==, since the local position is what is worked out from
        // the world one under the parent. A different order of calculation could already differ in
        // the last digit.
        const auto same = [&](const char* when) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(tweened.children[i]->transform().localPosition(),
                          placed.children[i]->transform().localPosition())
                    << when << ", child " << i;
        };
        // All four on their way, halfway, then there.
        for (int i = 0; i < 4; ++i)
            scene.tweens().Move(tweened.children[i]->transform(), to[i], 1, engine::Ease::Linear);
        // Read before the first frame, while the children still stand where their tweens start.
        const Vector3 from[] = {
            tweened.children[0]->transform().position(), tweened.children[1]->transform().position(),
            tweened.children[2]->transform().position(), tweened.children[3]->transform().position()};
        scene.Frame(0.5f);
        // With linear easing, 0.5 s of a 1 s tween is a blend of exactly one half.
        for (int i = 0; i < 4; ++i) placed.children[i]->transform().SetPosition(Vector3::Lerp(from[i], to[i], 0.5f));
        same("halfway");
        scene.Frame(0.5f);
        // The end is the target itself, not a blend at 1, for the reason that rounding could make
        // the two differ.
        for (int i = 0; i < 4; ++i) placed.children[i]->transform().SetPosition(to[i]);
        same("there");

        // In one pass: a child, the parent moved, a child, the parent scaled, a child, the
        // grandparent moved, a child; the other family is put the same way by hand.
        scene.tweens().Move(tweened.children[0]->transform(), {1, 0, 0}, 0.1f);
        scene.tweens().Move(tweened.parent->transform(), {40, 0, 0}, 0.1f);
        scene.tweens().Move(tweened.children[1]->transform(), {2, 0, 0}, 0.1f);
        scene.tweens().Scale(tweened.parent->transform(), {4, 4, 4}, 0.1f);
        scene.tweens().Move(tweened.children[2]->transform(), {3, 0, 0}, 0.1f);
        scene.tweens().Move(tweened.grand->transform(), {-60, 0, 0}, 0.1f);
        scene.tweens().Move(tweened.children[3]->transform(), {4, 0, 0}, 0.1f);
        // One frame longer than the 0.1 s of the tweens, so that all seven finish in this single
        // pass, in the order in which they were started.
        scene.Frame(0.2f);
        // The order of these seven lines matters as much as their values: a child placed before
        // its parent moves is carried along by it, one placed afterwards is not.
        placed.children[0]->transform().SetPosition({1, 0, 0});
        placed.parent->transform().SetPosition({40, 0, 0});
        placed.children[1]->transform().SetPosition({2, 0, 0});
        placed.parent->transform().localScale = {4, 4, 4};
        placed.children[2]->transform().SetPosition({3, 0, 0});
        placed.grand->transform().SetPosition({-60, 0, 0});
        placed.children[3]->transform().SetPosition({4, 0, 0});
        same("parents moving between");
        // Child 3 is placed after the last change to a parent, so it alone must stand at its world
        // target. The tolerance allows for the way into local space and back.
        EXPECT_LT(Vector3::Distance(tweened.children[3]->transform().position(), {4, 0, 0}), 1e-3f);
    }
}

}  // namespace
