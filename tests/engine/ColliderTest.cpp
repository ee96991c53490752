#include <gtest/gtest.h>

#include <cmath>

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Collider;
using engine::Vector3;

class ColliderTest : public test::SceneFixture {};

// A centre off the object's origin is kept apart from the collider: it must read back as set
// and move the world centre and what the queries find, and a collider made where one with a
// centre was starts at the origin.
TEST_F(ColliderTest, ACentreReadsBackAsSetMovesTheQueriesAndGoesWithItsCollider) {
    engine::SceneObject& o = Create("holder");
    o.transform().SetPosition({10, 0, 0});
    Collider& c = o.AddComponent<Collider>();
    c.SetRadius(0.5f);
    Frames(1);
    EXPECT_EQ(c.center(), Vector3{});
    EXPECT_EQ(scene.physics().OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);

    c.SetCenter({0, 0, 5});
    EXPECT_EQ(c.center(), (Vector3{0, 0, 5}));
    EXPECT_EQ(c.WorldCenter(), (Vector3{10, 0, 5}));
    scene.physics().SyncTransforms();
    EXPECT_TRUE(scene.physics().OverlapSphere({10, 0, 0}, 0.1f).empty());
    EXPECT_EQ(scene.physics().OverlapSphere({10, 0, 5}, 0.1f).size(), 1u);

    // Set back to the origin, a negative zero included, it reads back bit for bit.
    c.SetCenter({-0.0f, 0, 0});
    EXPECT_TRUE(std::signbit(c.center().x));
    c.SetCenter({});
    EXPECT_FALSE(std::signbit(c.center().x));
    scene.physics().SyncTransforms();
    EXPECT_EQ(scene.physics().OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);

    // Many come and go with centres; the newcomers, wherever they are made, start at the origin.
    for (int round = 0; round < 3; ++round) {
        std::vector<Collider*> made;
        for (int i = 0; i < 50; ++i) {
            Collider& extra = o.AddComponent<Collider>();
            EXPECT_EQ(extra.center(), Vector3{}) << "round " << round << ", collider " << i;
            extra.SetCenter({static_cast<float>(i + 1), 0, 0});
            made.push_back(&extra);
        }
        for (int i = 0; i < 50; ++i) EXPECT_EQ(made[i]->center(), (Vector3{static_cast<float>(i + 1), 0, 0}));
        for (Collider* extra : made) scene.Destroy(*extra);
        Frames(1);
    }
    EXPECT_EQ(c.center(), Vector3{});
}

}  // namespace
