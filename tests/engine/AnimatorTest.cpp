#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Scene.h"

namespace {

// Each animator counts its own triggers, however many names the program has used and in
// whatever order animators first meet them.
TEST(AnimatorTest, CountsStayEachAnimatorsOwnAsNewTriggerNamesArrive) {
    engine::Scene scene;
    engine::Animator& early = scene.CreateObject("Early").AddComponent<engine::Animator>();
    engine::Animator& late = scene.CreateObject("Late").AddComponent<engine::Animator>();
    early.SetTrigger("animatorTestStep");
    early.SetTrigger("animatorTestStep");
    // Dozens of names the early one has no room for yet.
    for (int i = 0; i < 40; ++i)
        for (int k = 0; k <= i % 3; ++k) late.SetTrigger("animatorTestName" + std::to_string(i));
    early.SetTrigger("animatorTestName39");
    early.SetTrigger("animatorTestName0");
    early.SetTrigger("animatorTestStep");

    EXPECT_EQ(early.TriggerCount("animatorTestStep"), 3);
    EXPECT_EQ(early.TriggerCount("animatorTestName39"), 1);
    EXPECT_EQ(early.TriggerCount("animatorTestName0"), 1);
    EXPECT_EQ(early.TriggerCount("animatorTestName7"), 0);
    EXPECT_EQ(early.TotalTriggers(), 5u);
    EXPECT_EQ(early.lastTrigger, "animatorTestStep");
    for (int i = 0; i < 40; ++i) EXPECT_EQ(late.TriggerCount("animatorTestName" + std::to_string(i)), i % 3 + 1) << i;
    EXPECT_EQ(late.TriggerCount("animatorTestStep"), 0);
    EXPECT_EQ(late.TriggerCount("animatorTestNeverSet"), 0);
    EXPECT_EQ(late.TotalTriggers(), 79u);
}

}  // namespace
