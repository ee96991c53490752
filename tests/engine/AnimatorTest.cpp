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

namespace {

// Past the few names an animator keeps by itself, and with flags, the counts and flags are kept
// aside for it: they stay its own, and go with it, so that an animator made in its place starts
// from nothing.
TEST(AnimatorTest, CountsPastTheFirstNamesAndFlagsStayItsOwnAndGoWithIt) {
    engine::Scene scene;
    const auto make = [&] { return &scene.CreateObject("Animated").AddComponent<engine::Animator>(); };
    engine::Animator* first = make();
    engine::Animator& other = *make();
    EXPECT_EQ(first->lastTrigger, "");
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k <= i; ++k) first->SetTrigger("animatorAsideName" + std::to_string(i));
    first->SetBool("animatorAsideFlag", true);
    other.SetTrigger("animatorAsideName6");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(first->TriggerCount("animatorAsideName" + std::to_string(i)), i + 1) << i;
    EXPECT_TRUE(first->GetBool("animatorAsideFlag"));
    EXPECT_EQ(first->TotalTriggers(), 28u);
    EXPECT_EQ(first->lastTrigger, "animatorAsideName6");
    EXPECT_EQ(other.TriggerCount("animatorAsideName6"), 1);
    EXPECT_EQ(other.TriggerCount("animatorAsideName0"), 0);
    EXPECT_FALSE(other.GetBool("animatorAsideFlag"));

    for (int round = 0; round < 3; ++round) {
        scene.Destroy(first->gameObject());
        scene.Frame(1.0f / 60.0f);
        first = make();  // most often where the one destroyed was
        for (int i = 0; i < 7; ++i) EXPECT_EQ(first->TriggerCount("animatorAsideName" + std::to_string(i)), 0) << i;
        EXPECT_FALSE(first->GetBool("animatorAsideFlag"));
        EXPECT_EQ(first->TotalTriggers(), 0u);
        EXPECT_EQ(first->lastTrigger, "");
        for (int i = 0; i < 6; ++i) first->SetTrigger("animatorAsideName" + std::to_string(i));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(first->TriggerCount("animatorAsideName" + std::to_string(i)), 1) << i;
        first->SetBool("animatorAsideOther", false);
        EXPECT_FALSE(first->GetBool("animatorAsideFlag"));
        first->SetBool("animatorAsideFlag", true);
    }
    EXPECT_EQ(other.TriggerCount("animatorAsideName6"), 1);
}

}  // namespace
