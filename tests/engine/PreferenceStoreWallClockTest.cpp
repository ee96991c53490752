// A store told to space its saves by the wall clock: a simulated clock racing ahead (a run played
// thousands of times faster than real time) does not make it write more often.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

TEST(PreferenceStoreWallClock, SavesStayAQuarterSecondOfWallClockApartHoweverFastTheSceneClockRuns) {
    const test::TempDir dir;
    engine::PreferenceStore bySceneClock(dir / "scene.json"), byWallClock(dir / "wall.json");
    byWallClock.SpaceSavesByWallClock(true);
    for (engine::PreferenceStore* store : {&bySceneClock, &byWallClock}) {
        store->SetInt("n", 0);
        store->Save();
        ASSERT_EQ(store->writeCount(), 1) << "the first save goes out at once";
        // A simulated minute, a frame at a time, in a moment of wall clock.
        for (int frame = 1; frame <= 3000; ++frame) {
            store->Tick(frame * 0.02);
            store->SetInt("n", frame);
            store->Save();
        }
    }
    EXPECT_GE(bySceneClock.writeCount(), 200);
    EXPECT_LE(byWallClock.writeCount(), 3) << "the loop took far less than half a second";
    EXPECT_TRUE(byWallClock.dirty()) << "the last value waits for its turn";

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    byWallClock.Tick(0);
    EXPECT_FALSE(byWallClock.dirty()) << "written once a quarter second has passed";
    ASSERT_TRUE(byWallClock.Flush());
}

}  // namespace
