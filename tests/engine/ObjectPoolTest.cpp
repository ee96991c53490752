/*
 * Exercises the scene's object pools: Take hands out an idle copy made from the same template or
 * makes a new one, and Give switches a copy off and keeps it for the next Take. The fixture
 * registers the factories and templates the tests take from, and the pool's Made and Reused counts
 * tell new copies from old ones. Later tests cover copies that a pool must not keep, the trimming
 * of long idle ones and copies that return by themselves after a time. Refs are held throughout
 * because they turn false once their object is destroyed, which makes them the check for survival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ObjectPool.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TimedDestroy.h"
#include "support/SceneFixture.h"

namespace {

// Counts the hooks a pooled copy receives.
class Probe final : public engine::Component {
public:
    // Enabled and disabled go up with each round through the pool, while started has to stay at 1
    // for the life of the copy.
    int enabled = 0, started = 0, disabled = 0;
    void OnEnabled() override { ++enabled; }
    void OnDisabled() override { ++disabled; }
    void OnBeforeFirstFrame() override { ++started; }
};

class ObjectPoolTest : public test::SceneFixture {
protected:
    // The factories have to be registered before the first Take, since a template names its
    // factory by the "kind" entry. The Probe factory adds a child with a probe of its own, so the
    // tests can see that a whole tree is switched off and on.
    ObjectPoolTest() {
        engine::Resources::RegisterFactory("Probe",
                                           [](engine::Scene& s, const engine::Template&) -> engine::SceneObject& {
                                               engine::SceneObject& o = s.CreateObject("Probe");
                                               o.AddComponent<Probe>();
                                               s.CreateObject("Child", &o.transform()).AddComponent<Probe>();
                                               return o;
                                           });
        engine::Resources::RegisterFactory("Timed",
                                           [](engine::Scene& s, const engine::Template&) -> engine::SceneObject& {
                                               engine::SceneObject& o = s.CreateObject("Timed");
                                               o.AddComponent<engine::TimedDestroy>().seconds = 0.5f;
                                               return o;
                                           });
    }
    engine::ObjectPool& pool() { return scene.pool(); }
    static Probe& ProbeOf(const engine::Ref<engine::SceneObject>& o) { return *o->GetComponent<Probe>(); }

    const engine::Template probe{"Test/Probe", {{"kind", "Probe"}}};
    // Uses the same factory as the template above but is a template of its own, so copies of the
    // two must not be mixed.
    const engine::Template other{"Test/Other", {{"kind", "Probe"}}};
    const engine::Template timed{"Test/Timed", {{"kind", "Timed"}}};
};

TEST_F(ObjectPoolTest, AGivenBackCopyIsHandedOutAgainAtTheNewPlaceInsteadOfANewOne) {
    const engine::Ref<engine::SceneObject> first = pool().Take(probe, {1, 2, 3}, engine::Quaternion::Identity());
    Frames(1);
    EXPECT_EQ(ProbeOf(first).started, 1);
    // Taken after the first copy and its child exist; an equal count later shows that the second
    // Take created nothing.
    const std::size_t objects = scene.ObjectCount();

    pool().Give(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(ProbeOf(first).disabled, 1);
    EXPECT_FALSE(first->transform().children()[0]->gameObject().activeInHierarchy()) << "its children go with it";

    const engine::Ref<engine::SceneObject> again = pool().Take(probe, {4, 5, 6}, engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    // The same object, not one that merely looks alike: refs compare by the object they point to.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_TRUE(again->transform().children()[0]->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(again->transform().position().x, 4);
    EXPECT_FLOAT_EQ(again->transform().position().z, 6);
    EXPECT_EQ(ProbeOf(again).enabled, 2) << "enabled again";
    EXPECT_EQ(ProbeOf(again).started, 1) << "but started only once";
    EXPECT_EQ(scene.ObjectCount(), objects);
    // Made counts new copies and Reused the ones handed out again, so the two Takes show up as one
    // each.
    EXPECT_EQ(pool().Made(), 1u);
    EXPECT_EQ(pool().Reused(), 1u);
}

TEST_F(ObjectPoolTest, CopiesAreKeptByTemplateAndOnlyIdleOnesAreHandedOut) {
    const engine::Ref<engine::SceneObject> a = pool().Take(probe, {}, engine::Quaternion::Identity());
    const engine::Ref<engine::SceneObject> b = pool().Take(probe, {}, engine::Quaternion::Identity());
    EXPECT_NE(a, b) << "the first is still out";
    pool().Give(*a);
    pool().Give(*a);  // twice: kept once
    const engine::Ref<engine::SceneObject> c = pool().Take(other, {}, engine::Quaternion::Identity());
    EXPECT_NE(c, a) << "another template has copies of its own";
    // The idle copy comes back first, and with nothing idle left the next Take has to make a new
    // one.
    EXPECT_EQ(pool().Take(probe, {}, engine::Quaternion::Identity()), a);
    EXPECT_NE(pool().Take(probe, {}, engine::Quaternion::Identity()), a) << "given back once, handed out once";
    // The four are a, b, the copy of the other template and the one made by the last Take; handing
    // out a again adds nothing.
    EXPECT_EQ(pool().Made(), 4u);
}

TEST_F(ObjectPoolTest, WhatDidNotComeFromThePoolIsDestroyedAndADestroyedIdleCopyIsNotHandedOut) {
    engine::SceneObject& loose = Create("Loose");
    const engine::Ref<engine::SceneObject> looseRef(loose);
    // A pool has no template to file this object under, so giving it back ends in its destruction.
    pool().Give(loose);
    Frames(1);
    EXPECT_FALSE(looseRef);

    const engine::Ref<engine::SceneObject> copy = pool().Take(probe, {}, engine::Quaternion::Identity());
    pool().Give(*copy);
    // The pool still has this copy among its idle ones when the scene destroys it, so Take has to
    // pass over dead entries and make a fresh copy.
    scene.Destroy(*copy);
    Frames(1);
    const engine::Ref<engine::SceneObject> fresh = pool().Take(probe, {}, engine::Quaternion::Identity());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(pool().Made(), 2u);
}

TEST_F(ObjectPoolTest, ACopyGivenToAnotherPoolOfTheSceneIsDestroyedNotKeptThere) {
    // The two pools hand out kinds numbered alike: the copy must not pass for one of the other's.
    const engine::Ref<engine::SceneObject> part = scene.partsPool().Take(probe, {}, engine::Quaternion::Identity());
    const engine::Ref<engine::SceneObject> popup = pool().Take(timed, {}, engine::Quaternion::Identity());
    // Given to the wrong pool on purpose. Were it taken for a copy of the timed template, a later
    // Take could hand out an object of the wrong kind.
    pool().Give(*part);
    Frames(1);
    EXPECT_FALSE(part);
    EXPECT_TRUE(popup);
    const engine::Ref<engine::SceneObject> again = pool().Take(probe, {}, engine::Quaternion::Identity());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->activeSelf());
    // The popup and the copy just taken; the part given here by mistake was not counted or kept.
    EXPECT_EQ(pool().Made(), 2u);
    EXPECT_EQ(scene.partsPool().Made(), 1u);

    // The earlier part was destroyed, so this is a second copy made by the parts pool.
    const engine::Ref<engine::SceneObject> kept = scene.partsPool().Take(probe, {}, engine::Quaternion::Identity());
    scene.partsPool().Give(*kept);
    ASSERT_TRUE(pool().Take(probe, {}, engine::Quaternion::Identity()));
    EXPECT_EQ(pool().Made(), 3u) << "the part given back is not the other pool's to hand out";
    EXPECT_EQ(scene.partsPool().Take(probe, {}, engine::Quaternion::Identity()), kept);
}

// A trim destroys the copies that stayed idle all along since the trim before, beyond one for
// every sixteen copies and one: of those, the ones made earliest stay (the lowest slots of the
// registry), so that what the others took past them can be given back.
TEST_F(ObjectPoolTest, ATrimDestroysTheCopiesIdleSinceTheTrimBeforeBeyondAFew) {
    std::vector<engine::Ref<engine::SceneObject>> copies;
    for (int i = 0; i < 40; ++i) copies.push_back(pool().Take(probe, {}, engine::Quaternion::Identity()));
    for (const auto& c : copies) pool().Give(*c);
    // The first trim spares the whole lot: each copy was out at some time since the pool began, so
    // none has been idle for a full span between trims.
    pool().Trim();
    Frames(1);
    const auto alive = [&] { return std::count_if(copies.begin(), copies.end(), [](const auto& c) { return !!c; }); };
    EXPECT_EQ(alive(), 40) << "they were out since the trim before";

    std::vector<std::uint32_t> slots;
    for (const auto& c : copies) slots.push_back(c->ObjectId().slot);
    std::vector<engine::Ref<engine::SceneObject>> busy;
    // The idle copies given back last go out first, so these are copies 35 to 39 of the forty.
    // Being out even briefly protects them from the next trim.
    for (int i = 0; i < 5; ++i) busy.push_back(pool().Take(probe, {}, engine::Quaternion::Identity()));
    for (const auto& c : busy) pool().Give(*c);
    pool().Trim();
    Frames(1);
    // The allowance comes from all forty copies: 40 / 16 is 2 in whole numbers, and one more makes
    // 3. The other 32 of the 35 idle ones are destroyed.
    EXPECT_EQ(alive(), 5 + 3) << "the five in use since, and three of the idle";
    for (const auto& c : busy) EXPECT_TRUE(c);
    // The busy five were the last made; of the idle, the three lowest in the registry stay.
    std::vector<std::uint32_t> idleSlots(slots.begin(), slots.end() - 5);
    // Slots need not rise in the order the copies were made, so they are sorted to find the third
    // lowest, which is the limit for staying.
    std::sort(idleSlots.begin(), idleSlots.end());
    for (std::size_t i = 0; i + 5 < copies.size(); ++i)
        EXPECT_EQ(!!copies[i], slots[i] <= idleSlots[2]) << "copy " << i << " at slot " << slots[i];

    const std::size_t made = pool().Made();
    // The refs are dropped but the copies are not given back, so they stay out, and after eight
    // the pool has nothing idle left.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(pool().Take(probe, {}, engine::Quaternion::Identity()));
    EXPECT_EQ(pool().Made(), made) << "those left are handed out again";
    EXPECT_TRUE(pool().Take(probe, {}, engine::Quaternion::Identity()));
    EXPECT_EQ(pool().Made(), made + 1);
}

// The scene trims the popups' pool every ten seconds of its clock, and only that pool: a copy
// of a projectile made again would stand elsewhere in the scene's lists than the one kept.
TEST_F(ObjectPoolTest, TheSceneTrimsThePopupsPoolAloneNowAndThen) {
    // Both pools get the same load of forty copies, given back at the same time, so a difference
    // in the end can come only from the trimming.
    std::vector<engine::Ref<engine::SceneObject>> popups, shots;
    for (int i = 0; i < 40; ++i) {
        popups.push_back(scene.popupPool().Take(probe, {}, engine::Quaternion::Identity()));
        shots.push_back(pool().Take(probe, {}, engine::Quaternion::Identity()));
    }
    for (int i = 0; i < 40; ++i) {
        scene.popupPool().Give(*popups[static_cast<std::size_t>(i)]);
        pool().Give(*shots[static_cast<std::size_t>(i)]);
    }
    const auto alive = [](const std::vector<engine::Ref<engine::SceneObject>>& list) {
        return std::count_if(list.begin(), list.end(), [](const auto& c) { return !!c; });
    };
    scene.RunFor(5);
    EXPECT_EQ(alive(popups), 40) << "not idle for a whole trim's time yet";
    // A first trim still counts the copies as recently used; it takes a second, ten seconds later,
    // to bring them down to 40 / 16 + 1 = 3. The run is long enough for both.
    scene.RunFor(20);
    EXPECT_LE(alive(popups), 3) << "one for every sixteen and one, and fewer again at a later trim";
    EXPECT_GE(alive(popups), 1) << "one at least is kept";
    EXPECT_EQ(alive(shots), 40);
}

TEST_F(ObjectPoolTest, ATimedCopyGoesBackWhenItsTimeIsUpAndCountsAfreshWhenShownAgain) {
    const engine::Ref<engine::SceneObject> popup = pool().Take(timed, {}, engine::Quaternion::Identity());
    Frames(1);
    // A little past the half second the factory sets, so the time is surely up.
    scene.RunFor(0.6f);
    ASSERT_TRUE(popup) << "kept, not destroyed";
    EXPECT_FALSE(popup->activeSelf());

    EXPECT_EQ(pool().Take(timed, {}, engine::Quaternion::Identity()), popup);
    // Checked at 0.3 and 0.6 seconds after the second showing, on either side of the half second.
    // Time left over from the first showing would switch the popup off too early.
    scene.RunFor(0.3f);
    EXPECT_TRUE(popup->activeSelf()) << "a new half second from the second showing";
    scene.RunFor(0.3f);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
