/*
 * Checks the wizard's two area attacks and his special upgrades. Enemies are placed at chosen
 * distances from the target, and their remaining health shows who was reached and with what share.
 * Attacks start by themselves once an enemy is in reach, so the tests run frames until an effect
 * appears and measure from there.
 */
#include <gtest/gtest.h>

#include "heroes/HeroTestScene.h"
#include "heroes/WizardIceBulletScript.h"

namespace {

class WizardTest : public test::HeroTestScene {
protected:
    WizardScript& wizard = *heroes.wizard;  // at (1.5, 0, 0)
};

TEST_F(WizardTest, IcyRainFallsOneSecondAfterItsCastOnTheTargetsSpotAndIsNeverCritical) {
    Start(wizard, {20, 0.25f, 1, 5});
    wizard.FireballN1DamagePercent = 30;
    wizard.FireballAoEDamagePercent = 40;
    wizard.TurnIcyRainMode();  // no enemy in reach yet: armed for the first shot
    scene.RunFor(1, 0.05f);
    EXPECT_TRUE(wizard.attackManager->isIcyRain);
    // Distances from the target decide the outcome: near stands 4 units away and is hit, far
    // stands 5.6 away and is not.
    Enemy& aim = SpawnEnemy({1.5f, 0, 8}, 1000);
    Enemy& near = SpawnEnemy({5.5f, 0, 8}, 1000);
    Enemy& far = SpawnEnemy({1.5f, 0, 13.6f}, 1000);  // 5 plus its own radius away
    // The appearance of the ice object marks the shot, and the fall is timed from here.
    ASSERT_TRUE(RunUntil([&] { return !scene.FindAll<WizardIceBulletScript>().empty(); }, 1));
    EXPECT_NEAR(Now(), 1 + WizardAttackManager::kCastSeconds, 0.05f);
    EXPECT_FALSE(wizard.attackManager->isIcyRain) << "spent by this shot";
    // Checks at 0.95 and 1.05 seconds enclose the one second fall.
    scene.RunFor(0.95f, 0.05f);
    EXPECT_FLOAT_EQ(aim.health, 1000) << "still falling";
    scene.RunFor(0.1f, 0.05f);
    EXPECT_FLOAT_EQ(aim.health, 1000 - 30);
    // The neighbour takes 40 % of the 30 dealt to the target, so 12.
    EXPECT_FLOAT_EQ(near.health, 1000 - 12);
    EXPECT_FLOAT_EQ(far.health, 1000);
    scene.RunFor(1.1f, 0.05f);
    EXPECT_TRUE(scene.FindAll<WizardIceBulletScript>().empty()) << "gone once it has fallen";
}

TEST_F(WizardTest, AFireballSplashesEveryOtherEnemyWithinTwoUnitsOfItsImpact) {
    Start(wizard, {20, 0.25f, 0, 5});
    wizard.AoeDamagePercent = 50;
    Enemy& aim = SpawnEnemy({1.5f, 0, 8}, 1000);
    // About 1.12 units from the target, so it takes 50 % of 20, which is 10. The next enemy is 3.5
    // units away and stays unhurt.
    Enemy& near = SpawnEnemy({2.5f, 0, 8.5f}, 1000);
    Enemy& far = SpawnEnemy({5, 0, 8}, 1000);
    ASSERT_TRUE(RunUntil([&] { return aim.health < 1000; }, 3));
    EXPECT_FLOAT_EQ(aim.health, 980);
    EXPECT_FLOAT_EQ(near.health, 990);
    EXPECT_FLOAT_EQ(far.health, 1000);
    EXPECT_EQ(wizard.attackManager->attackEffect->playCount, 1);
}

TEST_F(WizardTest, SpecialUpgradesTakeTheirTalentBonusAtOnce) {
    // The two bonuses belong to the two values of the parameter: 30 x 1.5 = 45 and 40 x 2 = 80.
    // AoEDamagePercent has no talent and stays at 60.
    talents->AddExtraSpecialValueToParameter(HeroType::Wizard, SpecialChangableParameters::FireballDamagePercent, 0.5f,
                                             1);
    wizard.HandleSpecialParameterUpgrade(SpecialChangableParameters::FireballDamagePercent, {30, 40});
    wizard.HandleSpecialParameterUpgrade(SpecialChangableParameters::AoEDamagePercent, {60, 0});
    EXPECT_FLOAT_EQ(wizard.FireballN1DamagePercent, 45);
    EXPECT_FLOAT_EQ(wizard.FireballAoEDamagePercent, 80);
    EXPECT_FLOAT_EQ(wizard.AoeDamagePercent, 60);
}

}  // namespace
