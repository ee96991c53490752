/*
 * Checks that the chest counters are loaded from the preferences, changed, written back and kept
 * within range, and that only one manager stays in the scene.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/PreferenceStore.h"
#include "progression/ChestSaveManager.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

class ChestSaveManagerTest : public test::SceneFixture {};

TEST_F(ChestSaveManagerTest, EachAdditionWritesBothCountersToDisk) {
    test::TempDir dir;
    {
        engine::PreferenceStore store(dir / "prefs.json");
        // Must come before the component is created, since it reads its starting 7 from the
        // preferences in use.
        engine::Prefs::Use(store);
        engine::Prefs::SetInt("IdleChestGoldSpheres", 7);
        auto& counters = Create("ChestSaveManager").AddComponent<ChestSaveManager>();
        EXPECT_EQ(counters.Gold(), 7);
        EXPECT_EQ(counters.Silver(), 0);
        counters.AddSilver(3);
        counters.AddGold(-2);
        store.Flush();
        // Restores the default before the local store is destroyed at the end of this block.
        engine::Prefs::UseDefault();
    }
    engine::PreferenceStore reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("IdleChestSilverSpheres"), 3);
    EXPECT_EQ(reread.GetInt("IdleChestGoldSpheres"), 5);
}

TEST_F(ChestSaveManagerTest, SecondInstanceRemovesItselfAndCountersHoldAtTheIntLimit) {
    auto& first = Create("ChestSaveManager").AddComponent<ChestSaveManager>();
    // The duplicate removes itself and the first instance stays registered.
    Create("Copy").AddComponent<ChestSaveManager>();
    Frames(1);
    EXPECT_TRUE(ChestSaveManager::Instance.Is(&first));
    EXPECT_EQ(scene.FindObject("Copy"), nullptr);
    first.AddGold(std::numeric_limits<int>::max());
    // One more than the maximum would overflow; the counter stays where it is.
    first.AddGold(1);
    EXPECT_EQ(first.Gold(), std::numeric_limits<int>::max());
}

}  // namespace
