/*
 * Plays an archer against sturdy enemies in a simulated scene and checks the rhythm of its
 * volleys, paired arrows, the animator's attack flag and special upgrades. Arrows are not watched
 * directly: ShotTimes steps the scene and takes a new crit line in the log as one shot. Perk
 * fields are set after Start, and the log may be cleared before ShotTimes but not while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "heroes/Bullet.h"
#include "heroes/HeroTestScene.h"

namespace {

class ArcherTest : public test::HeroTestScene {
protected:
    ArcherScript& archer = *heroes.archer;  // at (-1.5, 0, 0)

    // The game times at which arrows leave the bow within `seconds`.
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> times;
        // Shots logged before the call are counted first, so the result holds new ones alone; two
        // arrows logged in one frame give the same time twice.
        int seen = log.Count("isCrit: False") + log.Count("isCrit: True");
        for (int i = 0; i < static_cast<int>(seconds / 0.01f); ++i) {
            scene.Frame(0.01f);
            const int now = log.Count("isCrit: False") + log.Count("isCrit: True");
            for (; seen < now; ++seen) times.push_back(Now());
        }
        return times;
    }
};

TEST_F(ArcherTest, VolleysComeAttackIntervalOverSpeedApartAndFasterInHighSpeedMode) {
    Start(archer, {0.001f, 2});
    archer.RapidFire = 50;
    archer.SpecialPerkCoolDownInSec = 20;
    SpawnEnemy({-1.5f, 0, 8}, 1e9f);
    // Speed 2 means a wait of 1 / 2 = 0.5 s. RapidFire 50 later raises the speed by half to 3,
    // hence 1 / 3 s.
    const std::vector<float> slow = ShotTimes(2.0f);
    ASSERT_GE(slow.size(), 3u);
    EXPECT_NEAR(slow[0], 0.7f, 0.03f) << "the first arrow after the draw";
    EXPECT_NEAR(slow[2] - slow[1], 0.5f, 0.015f);

    archer.TurnHighSpeedShoot();
    const std::vector<float> fast = ShotTimes(2.5f);
    ASSERT_GE(fast.size(), 5u);
    // The wait in course when the mode began is the old one; the next ones are a third of a second.
    EXPECT_NEAR(fast[3] - fast[2], 1.0f / 3, 0.015f);
    EXPECT_TRUE(archer.attackManager->isHighSpeedActivated);
    // This takes the mode from 2.5 s to 3.5 s, past its 3 s end but well inside the 20 s cooldown,
    // which the archer's own flag follows.
    scene.RunFor(1.0f, 0.01f);
    EXPECT_FALSE(archer.attackManager->isHighSpeedActivated) << "3 s of high speed";
    EXPECT_TRUE(archer.isHighSpeedActivated) << "cooling down";
    EXPECT_FALSE(archer.CastRapidFire->isPlaying);
}

TEST_F(ArcherTest, ACertainDoubleShotFiresTwoArrowsWithTheSameCrit) {
    Start(archer, {10, 0.5f, 0.5f, 2});
    for (float chance : {1.0f, 1.5f}) {
        archer.DoubleShotChance = chance;
        Enemy& enemy = SpawnEnemy({-1.5f, 0, 6}, 1e9f);
        log.Clear();
        // The window must not end between the two arrows of a volley, or the even counts below
        // would fail.
        const std::vector<float> times = ShotTimes(2.75f);
        ASSERT_GE(times.size(), 2u) << chance;
        EXPECT_EQ(times.size() % 2, 0u) << chance;
        EXPECT_NEAR(times[1] - times[0], 0.1f, 0.015f) << chance;
        const auto crits = log.Count("isCrit: True"), plain = log.Count("isCrit: False");
        // With a crit chance of 0.5, a separate roll per arrow would sooner or later give a mixed
        // pair and odd counts.
        EXPECT_TRUE(crits % 2 == 0 && plain % 2 == 0) << crits << " " << plain;
        EXPECT_FALSE(log.ContainsSubstring("Вероятность")) << "above 1 is certain for the archer";
        enemy.TakeDamage(1e12f);
        scene.RunFor(3, 0.05f);
    }
}

TEST_F(ArcherTest, TheAttackFlagIsClearedOnlyWhenNoLivingTargetIsLeft) {
    Start(archer, {1, 1});
    Enemy& enemy = SpawnEnemy({-1.5f, 0, 6}, 1e9f);
    Frames(2);
    EXPECT_TRUE(archer.anim->GetBool("attack"));
    scene.RunFor(2, 0.05f);
    EXPECT_TRUE(archer.anim->GetBool("attack"));
    enemy.TakeDamage(1e12f);
    scene.RunFor(1.5f, 0.05f);
    EXPECT_FALSE(archer.anim->GetBool("attack"));
    EXPECT_GE(archer.anim->TriggerCount("shot"), 2);
}

TEST_F(ArcherTest, SpecialUpgradesTakeTheirTalentBonusAtOnce) {
    talents->AddExtraSpecialValueToParameter(HeroType::Archer, SpecialChangableParameters::DoubleShot, 0.5f, 0);
    archer.HandleSpecialParameterUpgrade(SpecialChangableParameters::DoubleShot, {0.2f, 0});
    archer.HandleSpecialParameterUpgrade(SpecialChangableParameters::RapidFire, {40, 0});
    // 0.2 x (1 + 0.5) = 0.3; RapidFire has no bonus and stays 40.
    EXPECT_FLOAT_EQ(archer.DoubleShotChance, 0.3f);
    EXPECT_FLOAT_EQ(archer.RapidFire, 40);
    EXPECT_EQ(log.Count("Parameter DoubleShot was upgraded!"), 1);
}

}  // namespace
