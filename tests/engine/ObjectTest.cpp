#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "engine/Object.h"
#include "support/SceneFixture.h"

namespace {

struct Plain final : engine::Object {
    int value = 7;
};
struct Marker final : engine::Component {
    int value = 3;
};

TEST(RefTest, ReadsFalseOnceTheTargetIsGone) {
    auto owned = std::make_unique<Plain>();
    const engine::Ref<Plain> ref(*owned);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.Get(), owned.get());
    owned.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

TEST(RefTest, StaysFalseWhenTheSlotIsReused) {
    auto first = std::make_unique<Plain>();
    const engine::Ref<Plain> stale(*first);
    const auto slot = first->ObjectId().slot;
    first.reset();
    // The freed slot is the next one handed out; the old handle must not see the newcomer.
    auto second = std::make_unique<Plain>();
    ASSERT_EQ(second->ObjectId().slot, slot);
    EXPECT_FALSE(stale);
    // The handle still holds the old address; reading it (not through it) is what is tested.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
    EXPECT_EQ(stale.Get(), nullptr);
#pragma GCC diagnostic pop
    EXPECT_TRUE(engine::Ref<Plain>(*second));
}

TEST(RefTest, AHandleDiffersFromOneToAnObjectMadeLaterAtTheSameAddress) {
    // Slots are handed out again latest first, and fresh ones start at the same generation: an
    // object made where a gone one stood, in a fresh slot, has the gone one's address and
    // generation. A list of handles must not take the newcomer for the one it knew.
    std::vector<std::unique_ptr<Plain>> drained;
    std::size_t before = 0;
    do {
        before = engine::ObjectRegistry::SlotCount();
        drained.push_back(std::make_unique<Plain>());
    } while (engine::ObjectRegistry::SlotCount() == before);  // no freed slot left: this one is fresh
    alignas(Plain) unsigned char storage[sizeof(Plain)];
    auto* gone = new (storage) Plain;  // in a fresh slot too
    const engine::ObjectRegistry::Id goneId = gone->ObjectId();
    const engine::Ref<Plain> old(*gone);
    gone->~Plain();
    const Plain filler;  // takes the slot just freed, the only free one
    auto* newcomer = new (storage) Plain;
    const engine::Ref<Plain> fresh(*newcomer);
    EXPECT_EQ(newcomer->ObjectId().generation, goneId.generation);
    EXPECT_NE(newcomer->ObjectId().slot, goneId.slot);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh == engine::Ref<Plain>(*newcomer));
    newcomer->~Plain();
}

// The slots past the last one in use go back; a slot made again afterwards starts past every
// generation the ones given back had, and the free slots are handed out lowest first.
TEST(RefTest, SlotsGivenBackAndMadeAgainAreNoGoneObjectsAndTheLowestFreeGoesFirst) {
    std::vector<std::unique_ptr<Plain>> burst;
    for (int i = 0; i < 300; ++i) burst.push_back(std::make_unique<Plain>());
    std::vector<engine::Ref<Plain>> gone;
    std::vector<engine::ObjectRegistry::Id> goneIds;
    std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
    for (const auto& p : burst) {
        gone.emplace_back(*p);
        goneIds.push_back(p->ObjectId());
        lowest = std::min(lowest, p->ObjectId().slot);
    }
    burst.clear();
    engine::ObjectRegistry::GiveBackIdle();

    std::vector<std::unique_ptr<Plain>> again;
    for (int i = 0; i < 300; ++i) again.push_back(std::make_unique<Plain>());
    EXPECT_LE(again.front()->ObjectId().slot, lowest) << "the lowest free slot goes first";
    for (const auto& ref : gone) EXPECT_FALSE(ref);
    for (const auto& p : again) {
        EXPECT_TRUE(engine::Ref<Plain>(*p));
        for (const auto& old : goneIds)
            ASSERT_FALSE(p->ObjectId().slot == old.slot && p->ObjectId().generation == old.generation)
                << "slot " << old.slot << " handed out again at an old generation";
    }
}

TEST(RefTest, NullAndDefaultRefsReadFalse) {
    EXPECT_FALSE(engine::Ref<Plain>());
    EXPECT_FALSE(engine::Ref<Plain>(nullptr));
    EXPECT_FALSE(engine::Ref<Plain>(static_cast<Plain*>(nullptr)));
}

// Reaching through a handle to a gone target stops the program with the type named, instead of
// reading freed memory; so does a handle that never had a target.
TEST(RefDeathTest, ReachingAGoneTargetStopsTheProgramNamingTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto owned = std::make_unique<Plain>();
    const engine::Ref<Plain> ref(*owned);
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ((*ref).value, 7);
    owned.reset();
    EXPECT_DEATH((void)ref->value, "Ref<.*Plain> used after its target was destroyed");
    EXPECT_DEATH((void)(*ref).value, "Ref<.*Plain> used after its target was destroyed");
    const engine::Ref<Plain> none;
    EXPECT_DEATH((void)none->value, "Ref<.*Plain>");
}

class SceneRefTest : public test::SceneFixture {};

TEST_F(SceneRefTest, ReachingADestroyedComponentStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto& o = Create("o");
    const engine::Ref<Marker> ref(o.AddComponent<Marker>());
    EXPECT_EQ(ref->value, 3);
    scene.Destroy(o);
    scene.Frame(kFrame);
    EXPECT_DEATH((void)ref->value, "Ref<.*Marker> used after its target was destroyed");
}

TEST_F(SceneRefTest, ComponentRefReadsFalseAfterTheFrameItWasDestroyedIn) {
    auto& o = Create("o");
    auto& marker = o.AddComponent<Marker>();
    const engine::Ref<Marker> ref(marker);
    const engine::Ref<engine::Component> base(ref);
    scene.Destroy(o);
    EXPECT_TRUE(ref);  // removal waits for the end of the frame
    scene.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_FALSE(engine::RefCast<Marker>(base));
}

}  // namespace
