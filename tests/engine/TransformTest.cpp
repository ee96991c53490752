#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NavAgent.h"
#include "engine/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

class TransformTest : public test::SceneFixture {};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, AnObjectMadeInThePlaceOfAGoneOneStartsAtTheOriginUnturned) {
    std::vector<engine::Ref<SceneObject>> gone;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = Create("Gone");
        o.transform().SetPosition({1.0f + i, 2, 3});
        o.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        gone.emplace_back(o);
    }
    for (const auto& o : gone) scene.Destroy(*o);
    Frames(1);
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = Create("New");
        SCOPED_TRACE(i);
        ExpectNear(o.transform().position(), {0, 0, 0});
        const Quaternion q = o.transform().rotation();
        EXPECT_FLOAT_EQ(q.w, 1);
        ExpectNear(o.transform().forward(), {0, 0, 1});
        EXPECT_EQ(o.transform().parent(), nullptr);
        EXPECT_TRUE(o.transform().children().empty());
        EXPECT_EQ(o.tag(), "Untagged");
    }
}

TEST_F(TransformTest, RotationsOfNeighboursStayTheirOwn) {
    // Rotations lie side by side in the scene's table: turning one must leave the others.
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 1500; ++i) objects.push_back(&Create("Turned"));
    for (int i = 0; i < 1500; ++i) {
        objects[static_cast<std::size_t>(i)]->transform().SetRotation(
            Quaternion::Euler(0, static_cast<float>(i % 360), 0));
        objects[static_cast<std::size_t>(i)]->transform().SetPosition({static_cast<float>(i), 0, 0});
    }
    for (int i = 0; i < 1500; ++i) {
        const Quaternion expected = Quaternion::Euler(0, static_cast<float>(i % 360), 0);
        const Quaternion q = objects[static_cast<std::size_t>(i)]->transform().localRotation();
        EXPECT_FLOAT_EQ(q.y, expected.y) << i;
        EXPECT_FLOAT_EQ(q.w, expected.w) << i;
        EXPECT_FLOAT_EQ(objects[static_cast<std::size_t>(i)]->transform().position().x, static_cast<float>(i));
    }
}

TEST_F(TransformTest, ChildrenFollowTheirParentsTurnAndKeepTheirOrder) {
    SceneObject& parent = Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    SceneObject& a = Create("A", &parent);
    SceneObject& b = Create("B", &parent);
    SceneObject& c = Create("C", &parent);
    a.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(a.transform().position(), {11, 0, 0});
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&c.transform(), &a.transform(), &b.transform()}));
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
    b.transform().SetParent(nullptr);
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&c.transform(), &a.transform()}));
    ExpectNear(b.transform().position(), {10, 0, 0});
    scene.Destroy(a);
    Frames(1);
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&c.transform()}));
    scene.Destroy(parent);
    Frames(1);
    EXPECT_EQ(scene.FindObject("C"), nullptr) << "a child goes with its parent";
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST_F(TransformTest, TagsAreComparedByTheirText) {
    SceneObject& a = Create("A");
    SceneObject& b = Create("B");
    a.SetTag("Enemy");
    b.SetTag(std::string("Ene") + "my");
    EXPECT_EQ(&a.tag(), &b.tag()) << "one copy of a tag";
    EXPECT_TRUE(b.CompareTag("Enemy"));
    b.SetTag("Hero");
    EXPECT_EQ(a.tag(), "Enemy");
    EXPECT_EQ(b.tag(), "Hero");
    EXPECT_FALSE(b.CompareTag("Enemy"));
    EXPECT_EQ(scene.FindObjectWithTag("Hero"), &b);
}

}  // namespace

namespace {

// A walking agent moves its object in the world alike whether the object stands alone or under a
// moved and turned parent, and whether it gains or loses the parent mid-walk.
TEST_F(TransformTest, AnAgentWalksTheSameWayWithOrWithoutAParent) {
    SceneObject& parent = Create("Parent");
    parent.transform().SetPosition({5, 0, -3});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    SceneObject& alone = Create("Alone");
    SceneObject& child = Create("Child", &parent);
    SceneObject& moving = Create("Moving");
    for (SceneObject* o : {&alone, &child, &moving}) {
        o->transform().SetPosition({0, 0, 0});
        auto& agent = o->AddComponent<engine::NavAgent>();
        agent.speed = 2;
        agent.SetDestination({10, 0, 0});
    }
    for (int i = 0; i < 60; ++i) {
        if (i == 20) moving.transform().SetParent(&parent.transform());
        if (i == 40) moving.transform().SetParent(nullptr);
        scene.Frame(1.0f / 60);
    }
    for (SceneObject* o : {&alone, &child, &moving}) {
        SCOPED_TRACE(o->name());
        ExpectNear(o->transform().position(), {2, 0, 0});
        ExpectNear(o->transform().forward(), {1, 0, 0});
    }
}

}  // namespace

namespace {

TEST_F(TransformTest, ObjectsOfOneNameShareItAndARenameIsTheirsAlone) {
    SceneObject& a = Create("EnemyEasy");
    SceneObject& b = Create(std::string("Enemy") + "Easy");
    EXPECT_EQ(&a.name(), &b.name());
    b.SetName("EnemyHard");
    EXPECT_EQ(a.name(), "EnemyEasy");
    EXPECT_EQ(b.name(), "EnemyHard");
    EXPECT_EQ(scene.FindObject("EnemyHard"), &b);
    EXPECT_EQ(scene.FindObject("EnemyEasy"), &a);
}

}  // namespace
