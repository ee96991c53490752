/*
 * Checks that a scene's objects keep their own place, turn, parent, children, tag and name, above
 * all where storage is shared between objects or taken over from ones that went. Objects come from
 * the fixture's Create, are changed through their Transform or by a NavAgent, and are read back
 * through the same accessors. Where objects are destroyed, at least one frame runs before the
 * outcome is read. Positions that went through a rotation are compared within a tolerance; stored
 * values and the short way of working out a position are compared exactly, down to the bits where
 * signed zeros or NaN matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Compares component by component with an absolute tolerance, because a turn by 90 degrees goes
// through sines and cosines and leaves tiny remainders where the expected value is 0. It suits the
// small coordinates used here; a NaN in either vector fails the check.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, AnObjectMadeInThePlaceOfAGoneOneStartsAtTheOriginUnturned) {
    // The fifty objects are alive together before the first is destroyed, so they stand in fifty
    // different places, each holding a position and a turn that a later object could wrongly
    // inherit.
    std::vector<engine::Ref<SceneObject>> gone;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = Create("Gone");
        o.transform().SetPosition({1.0f + i, 2, 3});
        o.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        gone.emplace_back(o);
    }
    for (const auto& o : gone) scene.Destroy(*o);
    // The new objects are made after a frame has run on the destroyed ones, not in the same moment
    // as the destroying.
    Frames(1);
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = Create("New");
        SCOPED_TRACE(i);
        ExpectNear(o.transform().position(), {0, 0, 0});
        const Quaternion q = o.transform().rotation();
        // A unit quaternion with w of 1 is no turn at all. The 90 degree turn given to the old
        // objects has w = cos 45°, about 0.707, so a leftover turn is plain to see here.
        EXPECT_FLOAT_EQ(q.w, 1);
        ExpectNear(o.transform().forward(), {0, 0, 1});
        EXPECT_EQ(o.transform().parent(), nullptr);
        EXPECT_TRUE(o.transform().children().empty());
        EXPECT_EQ(o.tag(), "Untagged");
    }
}

// Exact on purpose: a stored rotation has to come back as the same numbers. It compares numbers
// and not turns, so q and -q differ although they turn alike, while 0 and -0 count as equal.
bool SameTurn(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A burst of objects that went leaves places in the scene's table past those in use, which its
// trims give back: the objects that stay keep where they stand and how they are turned, and
// those made afterwards start at the origin unturned, each in a place of its own.
TEST_F(TransformTest, PlacesGivenBackAfterABurstLeaveTheStayingAsTheyWereAndTheNewFresh) {
    std::vector<engine::Ref<SceneObject>> staying, burst;
    // Gives each index a position of its own, such as (3, 1, -3) for 3, so that two objects whose
    // places were swapped or merged would be noticed.
    const auto placeOf = [](int i) { return Vector3{static_cast<float>(i), 1, -static_cast<float>(i)}; };
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = Create("Staying");
        o.transform().SetLocalPosition(placeOf(i));
        o.transform().SetLocalRotation(Quaternion::Euler(0, static_cast<float>(i), 0));
        staying.push_back(o);
    }
    for (int i = 0; i < 5000; ++i) {
        SceneObject& o = Create("Burst");
        o.transform().SetLocalPosition({7, 7, 7});
        o.transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
        burst.push_back(o);
    }
    // The even ones go first and the odd ones a frame later, so that for a while the free places
    // lie scattered between used ones instead of forming one block at the end.
    for (int i = 0; i < 5000; i += 2) scene.Destroy(*burst[static_cast<std::size_t>(i)]);
    Frames(1);
    for (int i = 1; i < 5000; i += 2) scene.Destroy(*burst[static_cast<std::size_t>(i)]);
    scene.RunFor(21);  // two trims
    std::vector<const engine::PositionTable::Slot*> places;
    for (int i = 0; i < 40; ++i) {
        const Transform& t = staying[static_cast<std::size_t>(i)]->transform();
        EXPECT_EQ(t.localPosition(), placeOf(i));
        EXPECT_TRUE(SameTurn(t.localRotation(), Quaternion::Euler(0, static_cast<float>(i), 0)));
        // The address is taken after the trims, so it is the slot the object holds from here on.
        // The next loop checks the fresh objects against these.
        places.push_back(&t.positionSlot());
    }
    for (int i = 0; i < 3000; ++i) {
        const Transform& t = Create("Fresh").transform();
        // ASSERT and not EXPECT: one broken slot would otherwise be reported up to three thousand
        // times.
        ASSERT_EQ(t.localPosition(), Vector3::Zero());
        ASSERT_TRUE(SameTurn(t.localRotation(), Quaternion::Identity()));
        // No slot may be handed out twice while its owner lives. Fresh slots join the list too, so
        // a new object is checked against the staying ones and against the fresh ones before it.
        // The search is linear, about 4.6 million comparisons over the whole loop, which limits
        // how far the count can be raised.
        ASSERT_EQ(std::count(places.begin(), places.end(), &t.positionSlot()), 0);
        places.push_back(&t.positionSlot());
    }
}

TEST_F(TransformTest, RotationsOfNeighboursStayTheirOwn) {
    // Rotations lie side by side in the scene's table: turning one must leave the others.
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 1500; ++i) objects.push_back(&Create("Turned"));
    for (int i = 0; i < 1500; ++i) {
        // Neighbours differ by one degree, so a value written to the wrong neighbour shows. The
        // angles repeat after 360 objects (object 361 is turned by 1 degree like object 1), but
        // the positions set below stay distinct.
        objects[static_cast<std::size_t>(i)]->transform().SetRotation(
            Quaternion::Euler(0, static_cast<float>(i % 360), 0));
        objects[static_cast<std::size_t>(i)]->transform().SetPosition({static_cast<float>(i), 0, 0});
    }
    // Reading waits until the last write is done. Checked inside the loop above, an object spoiled
    // by a later neighbour's write would go unnoticed.
    for (int i = 0; i < 1500; ++i) {
        const Quaternion expected = Quaternion::Euler(0, static_cast<float>(i % 360), 0);
        // These objects have no parent, so the local rotation read here equals the world rotation
        // that was set.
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
    // The parent's 90 degrees about y turn the local (0, 0, 1) into (1, 0, 0), and its position
    // adds 10 to x.
    ExpectNear(a.transform().position(), {11, 0, 0});
    // Moving C to the front shifts the others back without changing their order: A, B, C becomes
    // C, A, B, which puts B at index 2.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&c.transform(), &a.transform(), &b.transform()}));
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
    b.transform().SetParent(nullptr);
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&c.transform(), &a.transform()}));
    // Leaving the parent keeps the place in the world. B stood at the parent's origin, so it stays
    // at (10, 0, 0), now as its own local position.
    ExpectNear(b.transform().position(), {10, 0, 0});
    scene.Destroy(a);
    Frames(1);
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&c.transform()}));
    // C is still a child and goes too, while B was detached above and must outlive its former
    // parent. That is why b may still be read below.
    scene.Destroy(parent);
    Frames(1);
    EXPECT_EQ(scene.FindObject("C"), nullptr) << "a child goes with its parent";
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST_F(TransformTest, AParentMadeAfterOthersWentHasOnlyItsOwnChildren) {
    // Parents that go leave their lists of children for the next ones: a list must come back empty.
    for (int i = 0; i < 20; ++i) {
        SceneObject& parent = Create("GoneParent");
        // Makes one, two or three children in turn, so the lists left behind differ in length. The
        // children are not destroyed by hand: they go with their parent.
        for (int k = 0; k <= i % 3; ++k) Create("GoneChild", &parent);
        scene.Destroy(parent);
    }
    Frames(1);
    for (int i = 0; i < 20; ++i) {
        SceneObject& parent = Create("Parent");
        SCOPED_TRACE(i);
        EXPECT_TRUE(parent.transform().children().empty());
        SceneObject& child = Create("Child", &parent);
        // Comparing the whole list also catches a leftover entry standing before or after the new
        // child.
        EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&child.transform()}));
    }
}

TEST_F(TransformTest, TagsAreComparedByTheirText) {
    SceneObject& a = Create("A");
    SceneObject& b = Create("B");
    a.SetTag("Enemy");
    // The text is put together at run time, so it lies in other memory than the literal above.
    // Equal addresses below therefore mean that tags are matched by their characters.
    b.SetTag(std::string("Ene") + "my");
    EXPECT_EQ(&a.tag(), &b.tag()) << "one copy of a tag";
    EXPECT_TRUE(b.CompareTag("Enemy"));
    // Both objects refer to the same copy of the text at this point, so a new tag must make b
    // refer to another text and leave the shared one as it is for a.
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
        // Set in world space after the parent was moved and turned, so the three start from the
        // same point although the child's local position is a different one.
        o->transform().SetPosition({0, 0, 0});
        auto& agent = o->AddComponent<engine::NavAgent>();
        agent.speed = 2;
        agent.SetDestination({10, 0, 0});
    }
    for (int i = 0; i < 60; ++i) {
        // Frames 0 to 19 are walked alone, 20 to 39 under the parent and the rest alone again.
        // Both changes must keep the world position, and the agent must go on steering in world
        // space: steps written as local ones would be turned by 90 degrees.
        if (i == 20) moving.transform().SetParent(&parent.transform());
        if (i == 40) moving.transform().SetParent(nullptr);
        scene.Frame(1.0f / 60);
    }
    for (SceneObject* o : {&alone, &child, &moving}) {
        SCOPED_TRACE(o->name());
        // 60 frames of 1/60 s at speed 2 make 2 units, well short of the destination at 10, so no
        // slowing or stopping at the goal enters the result. Forward points along the walk.
        ExpectNear(o->transform().position(), {2, 0, 0});
        ExpectNear(o->transform().forward(), {1, 0, 0});
    }
}

}  // namespace

namespace {

TEST_F(TransformTest, ObjectsOfOneNameShareItAndARenameIsTheirsAlone) {
    SceneObject& a = Create("EnemyEasy");
    SceneObject& b = Create(std::string("Enemy") + "Easy");
    // Like the tags, one name is a literal and the other is built at run time; the same address
    // means one shared copy of the text.
    EXPECT_EQ(&a.name(), &b.name());
    // Had the rename written into the shared text, a would be renamed as well.
    b.SetName("EnemyHard");
    EXPECT_EQ(a.name(), "EnemyEasy");
    EXPECT_EQ(b.name(), "EnemyHard");
    EXPECT_EQ(scene.FindObject("EnemyHard"), &b);
    EXPECT_EQ(scene.FindObject("EnemyEasy"), &a);
}

// Under an unturned, unscaled parent a child's world position is worked out without turning it;
// it must be the very floats the turn by the identity gives, zeros' signs, infinities and NaN
// included, so that nothing that reads a position can tell which way it was worked out.
TEST_F(TransformTest, UnderAnUnturnedParentAPositionIsTheSameFloatsAsTheFullTurnGives) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 locals[] = {{1.5f, -2.25f, 3}, {0, 0, 0},          {-0.0f, 0, -0.0f}, {-0.0f, -0.0f, -0.0f},
                              {-1, -0.0f, -2},   {0, -0.0f, 4},      {inf, 1, 2},       {-inf, -1, -0.0f},
                              {nan, 0, -0.0f},   {1e30f, -1e-30f, 7}};
    const Vector3 places[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {10, -20, 0.5f}};
    // Compares bit patterns because == is both too lenient and too strict here: it takes -0 for 0,
    // and a NaN does not equal itself.
    const auto bits = [](const Vector3& v) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                          std::bit_cast<std::uint32_t>(v.z)};
    };
    SceneObject& parent = Create("Parent");
    SceneObject& child = Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    for (const Vector3& place : places) {
        parent.transform().SetLocalPosition(place);
        for (const Vector3& local : locals) {
            child.transform().SetLocalPosition(local);
            // The parent's scale of 1 is multiplied in and the identity turn applied below, so
            // that the expected value goes through the same steps as under a turned and scaled
            // parent.
            const Vector3 scaled{local.x * 1.0f, local.y * 1.0f, local.z * 1.0f};
            // The sign of a zero in place can decide the result: -0 + -0 is -0, but -0 + 0 is 0.
            // Hence places of both kinds of zero.
            const Vector3 full = Quaternion::Identity() * scaled + place;
            SCOPED_TRACE(::testing::Message() << "local " << local.x << " " << local.y << " " << local.z << " place "
                                              << place.x << " " << place.y << " " << place.z);
            EXPECT_EQ(bits(child.transform().position()), bits(full));
            EXPECT_EQ(bits(parent.transform().TransformPoint(local)), bits(full));
        }
    }
    // Placing the child in the world under the same parent: the very floats the full turn back by
    // the parent's inverse gives, for every mix of signed zeros and numbers.
    parent.transform().SetLocalPosition({0, 0, 0});
    // Three components with four values each give 64 world positions.
    const float values[] = {-0.0f, 0.0f, 2.5f, -3.0f};
    for (const float x : values)
        for (const float y : values)
            for (const float z : values) {
                const Vector3 world{x, y, z};
                child.transform().SetPosition(world);
                // The inverse of the identity, written out: negating its zero x, y and z gives -0.
                // Using the plain identity here could give zeros of another sign.
                const Vector3 turned = Quaternion{-0.0f, -0.0f, -0.0f, 1.0f} * world;
                const Vector3 full{turned.x / 1.0f, turned.y / 1.0f, turned.z / 1.0f};
                SCOPED_TRACE(::testing::Message() << "world " << x << " " << y << " " << z);
                EXPECT_EQ(bits(child.transform().localPosition()), bits(full));
            }
    // Infinity and NaN are tried apart from the 64 mixes. The division by a scale of 1 is left
    // out, since it changes no value.
    for (const Vector3& world : {Vector3{inf, 0, -0.0f}, Vector3{-0.0f, nan, 1}}) {
        child.transform().SetPosition(world);
        const Vector3 full = Quaternion{-0.0f, -0.0f, -0.0f, 1.0f} * world;
        EXPECT_EQ(bits(child.transform().localPosition()), bits(full));
    }
    // The world rotation of an unturned child of an unturned parent is the product's floats too.
    for (const Quaternion& turn : {Quaternion::Identity(), Quaternion::Euler(0, 90, 0), Quaternion{0, 0, 0, -1}}) {
        // Quaternion{0, 0, 0, -1} turns nothing, just as the identity does, but is made of other
        // floats. The child must report w as -1 here, so such a parent may not be treated as the
        // identity.
        parent.transform().SetLocalRotation(turn);
        const Quaternion got = child.transform().rotation(), full = turn * Quaternion::Identity();
        EXPECT_EQ((std::vector<float>{got.x, got.y, got.z, got.w}),
                  (std::vector<float>{full.x, full.y, full.z, full.w}));
        // The vector comparison above lets -0 pass for 0, so the sign of x is checked separately.
        EXPECT_EQ(std::signbit(got.x), std::signbit(full.x));
    }
    // Put back, because the checks below start from an unturned parent.
    parent.transform().SetLocalRotation(Quaternion::Identity());

    // A turned or scaled parent still turns and scales.
    parent.transform().SetLocalPosition({0, 0, 0});
    child.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(child.transform().position(), {0, 0, -1});
    parent.transform().SetLocalRotation(Quaternion::Identity());
    // localScale is a plain field with no setter to announce the change, so the next read of a
    // child's position has to take the new value into account by itself: 1 * 2 = 2.
    parent.transform().localScale = {2, 1, 1};
    ExpectNear(child.transform().position(), {2, 0, 0});
}

}  // namespace
