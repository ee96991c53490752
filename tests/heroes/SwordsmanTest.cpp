/*
 * Checks how the swordsman takes damage, changes stance and strikes. A hit first loses the flat
 * defences, then the percentage, and never costs less than 0.5; the stance decides whether
 * ChangeStanceN protects him or strengthens his strike. The stance is set in the first frame, so
 * tests that depend on it run one before anything else, and he must be alive for a switch to be
 * accepted.
 */
#include <gtest/gtest.h>

#include "heroes/Bullet.h"
#include "heroes/HeroTestScene.h"

namespace {

class SwordsmanTest : public test::HeroTestScene {
protected:
    // Safe to bind here because the base constructor, which builds the heroes, runs before this
    // member is initialized.
    SwordsmanScript& swordsman = *heroes.swordsman;

    // Toggles the stance with the skill and waits for it to take effect.
    void SwitchStance() {
        // Has no effect on a dead hero or during the cooldown, so call it only after Start. The
        // extra 0.05 seconds carry the scene just past the delay.
        swordsman.SwitchCurStance();
        scene.RunFor(SwordsmanScript::kStanceChangeSeconds + 0.05f, 0.05f);
    }
};

TEST_F(SwordsmanTest, AbsoluteDefenceAndTheDefenceStanceComeOffEveryHitBeforeThePercentage) {
    const struct {
        bool fighting;
        float hit, cost;
    } cases[] = {
        {false, 25, 5},     // (25 - 5 - 10) x 50 %
        {false, 10, 0.5f},  // nothing left: the least a hit costs
        {true, 25, 10},     // (25 - 5) x 50 %
    };
    Frames(1);
    for (const auto& c : cases) {
        // The fighting row has to stay behind another one: the switch needs a living hero, and it
        // is the Start of an earlier row that wakes him.
        if ((swordsman.CurrentStance() == SwordsmanStance::Fighting) != c.fighting) SwitchStance();
        Start(swordsman, {}, 100, 50);
        swordsman.AbsoluteDefense = 5;
        swordsman.ChangeStanceN = 10;
        swordsman.healthManager->DamageHero(c.hit, nullptr);
        EXPECT_FLOAT_EQ(swordsman.healthManager->GetCurHealth(), 100 - c.cost)
            << c.hit << (c.fighting ? " fighting" : "");
    }
}

TEST_F(SwordsmanTest, TheDeathMarginIsComparedInSinglePrecision) {
    // The minimal hit takes 0.5 from each: 0.55 leaves about 0.05, which already counts as death
    // and is set to 0, while 0.75 leaves 0.25 and he lives on.
    const struct {
        float health;
        bool dies;
        float left;
    } cases[] = {{0.55f, true, 0}, {0.75f, false, 0.25f}};
    Start(*heroes.archer);  // the run goes on
    for (const auto& c : cases) {
        Start(swordsman, {}, c.health, 0);
        // Far more than the hit of 1, so nothing is left of it and the minimum applies.
        swordsman.AbsoluteDefense = 100;
        swordsman.healthManager->DamageHero(1, nullptr);  // a minimal hit: 0.5
        EXPECT_EQ(swordsman.isHeroAlive, !c.dies) << c.health;
        EXPECT_NEAR(swordsman.healthManager->GetCurHealth(), c.left, 1e-6f) << c.health;
    }
}

TEST_F(SwordsmanTest, AStanceTakesEffectAfterItsDelayTogglesOncePerCooldownAndSurvivesARunsEnd) {
    Frames(1);
    EXPECT_EQ(swordsman.CurrentStance(), SwordsmanStance::Defense) << "from the first frame";
    swordsman.SwitchCurStance();
    scene.RunFor(1, 0.05f);
    EXPECT_EQ(swordsman.CurrentStance(), SwordsmanStance::Defense) << "not while dead";
    Start(swordsman);
    swordsman.SpecialPerkCoolDownInSec = 5;
    swordsman.SwitchCurStance();
    // The delay is bracketed: after 0.6 seconds the old stance still holds, and after 0.8 the new
    // one is in place.
    scene.RunFor(0.6f, 0.05f);
    swordsman.SwitchCurStance();  // cooling down: nothing
    EXPECT_EQ(swordsman.CurrentStance(), SwordsmanStance::Defense);
    scene.RunFor(0.2f, 0.05f);
    EXPECT_EQ(swordsman.CurrentStance(), SwordsmanStance::Fighting);
    EXPECT_TRUE(swordsman.swordObj->activeSelf());
    EXPECT_FALSE(swordsman.shieldObj->activeSelf());
    EXPECT_EQ(swordsman.FightingEffect->playCount, 1);
    // Still inside the 5 second cooldown. Had the second call been queued, he would have turned
    // back by now.
    scene.RunFor(2, 0.05f);
    EXPECT_EQ(swordsman.CurrentStance(), SwordsmanStance::Fighting) << "toggled once";
    EXPECT_EQ(swordsman.anim->TriggerCount("changeEquip"), 1);

    roster->heroes = {heroes.swordsman};
    roster->OnGameEnd();
    Start(swordsman);
    EXPECT_EQ(swordsman.CurrentStance(), SwordsmanStance::Fighting) << "kept across runs";
}

TEST_F(SwordsmanTest, AStrikeInTheFightingStanceAddsTheStanceValueAndACritMultipliesTheWhole) {
    Frames(1);
    // A critical chance of 1 makes the result certain, and the very low attack speed goes with the
    // single strike expected at the end.
    Start(swordsman, {20, 0.01f, 1, 2});
    SwitchStance();
    ASSERT_EQ(swordsman.CurrentStance(), SwordsmanStance::Fighting);
    swordsman.ChangeStanceN = 10;
    Enemy& enemy = SpawnEnemy({0, 0, 4}, 1000);
    ASSERT_TRUE(RunUntil([&] { return enemy.health < 1000; }, 3));
    // (20 + 10) x 2 = 60 is lost. If the stance value were added after the critical, it would be
    // 20 x 2 + 10 = 50.
    EXPECT_FLOAT_EQ(enemy.health, 1000 - (20 + 10) * 2);
    EXPECT_EQ(swordsman.anim->TriggerCount("attack2H"), 1);
}

}  // namespace
