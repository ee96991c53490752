/*
 * Checks what the roster does for the heroes around a run: it hands them their configured values,
 * permanent levels and talents, revives the fallen, lays them down at the end and picks the most
 * hurt one. Every test works on a scene built by the base constructor, where the heroes are not
 * yet alive; a test that needs a living hero gives it values through Start first. Damage is dealt
 * through a hero's health manager, and the effects are then read from the hero, the roster, the
 * game flow and the log. Settings, levels and talents are filled in before the set-up that reads
 * them.
 */
#include <gtest/gtest.h>

#include "config/GameContent.h"
#include "heroes/HeroTestScene.h"

namespace {

class HeroesManagerTest : public test::HeroTestScene {
protected:
    // The order is fixed, with the healer last, so a loop that kills along this list ends the run
    // with the healer's death. The pointers are borrowed from the scene's objects and must not be
    // deleted.
    std::vector<HeroScript*> All() const {
        return {heroes.swordsman.Get(), heroes.archer.Get(), heroes.wizard.Get(), heroes.healer.Get()};
    }
    // Wakes all four with default attack values and without regeneration or percentage defence, so
    // health moves only by the hits a test deals.
    void StartAll(float health = 100) {
        for (HeroScript* hero : All()) Start(*hero, {}, health);
    }
};

TEST_F(HeroesManagerTest, SetUpTakesEachHerosValuesAtItsPermanentLevelsWithTalents) {
    const GameContent content = GameContent::Load();
    auto settings = std::make_shared<HeroesConfiguralableSettingsConfig>();
    // After the hero come the attack radius and the skill cooldown in seconds: the archer's 14 and
    // 22 come back below as GetAttackRadius and SpecialPerkCoolDownInSec. The numbers differ from
    // hero to hero, so a mix-up between heroes would show.
    settings->heroConfigurableSettings = {{HeroType::Swordsman, 4, 11},
                                          {HeroType::Archer, 14, 22},
                                          {HeroType::Wizard, 12, 33},
                                          {HeroType::Healer, 10, 44}};
    roster->heroConfigurableSettings = settings;
    // Levels count from 0 and index the upgrade table directly, so level 2 picks the third
    // AttackDamage entry, while a parameter that is not set here uses entry 0.
    levels->CurStandartHeroesConstParameterLevels[HeroType::Archer][StandartChangableParameters::AttackDamage] = 2;
    levels->CurSpecialHeroesConstParameterLevels[HeroType::Archer][SpecialChangableParameters::DoubleShot] = 1;
    // A talent value is a share added on top: 0.5 turns the table value into 1.5 times itself. It
    // has to be in place before the set-up call, which does the multiplying.
    talents->AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage, 0.5f);
    roster->SetUpHeroesConstParameters(content.heroes_upgrades_config);

    const HeroUpgradesConfig& archerConfig = *content.heroes_upgrades_config[static_cast<int>(HeroType::Archer)];
    const ArcherAttackManager& attack = *heroes.archer->attackManager;
    EXPECT_FLOAT_EQ(attack.GetAttackDamage(), archerConfig.AttackDamage[2].level_parameter_value * 1.5f);
    EXPECT_FLOAT_EQ(attack.GetAttackSpeed(), archerConfig.AttackSpeed[0].level_parameter_value);
    EXPECT_FLOAT_EQ(attack.GetAttackRadius(), 14);
    EXPECT_FLOAT_EQ(heroes.archer->SpecialPerkCoolDownInSec, 22);
    EXPECT_FLOAT_EQ(heroes.archer->DoubleShotChance, archerConfig.SpecialCharacteristic[1].N1_level_parameter_value)
        << "specials take no talent bonus here";
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).Health(), archerConfig.Health[0].level_parameter_value);
    // The set-up also fills current health to the maximum, so a hero begins unhurt.
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth(), HealthOf(*heroes.archer).Health());
    EXPECT_TRUE(log.Contains("Archer - attackdamagetalent: 0.5"));
    for (const char* line : {"SwordsmanSpecialParametersSetted", "ArcherSpecialParametersSetted",
                             "WizardSpecialParametersSetted", "HealerSpecialParametersSetted"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_FLOAT_EQ(heroes.healer->SpecialPerkCoolDownInSec, 44);
    EXPECT_FLOAT_EQ(heroes.swordsman->attackManager->GetAttackRadius(), 4);
}

// A level beyond the end of its table must neither read out of bounds nor stop the set-up. The
// last entry stands in for it, and the log names the hero, the level and the parameter. Comparing
// with table.back() keeps the test independent of how long the table is.
TEST_F(HeroesManagerTest, ALevelPastItsTableIsReportedAndTheLastEntryUsed) {
    const GameContent content = GameContent::Load();
    roster->heroConfigurableSettings = GameContent::Load().heroConfigurableSettings;
    levels->CurStandartHeroesConstParameterLevels[HeroType::Wizard][StandartChangableParameters::Health] = 9999;
    roster->SetUpHeroesConstParameters(content.heroes_upgrades_config);
    const auto& table = content.heroes_upgrades_config[static_cast<int>(HeroType::Wizard)]->Health;
    EXPECT_FLOAT_EQ(HealthOf(*heroes.wizard).Health(), table.back().level_parameter_value);
    EXPECT_TRUE(log.ContainsSubstring("Wizard: level 9999 of Health is outside its table"));
}

// Standard and special parameters go through separate handlers that log differently: None ends as
// not handled, while a special one is logged as upgraded even if this hero has no use for it.
TEST_F(HeroesManagerTest, ParameterChangesAreRoutedAndEveryOtherOneReported) {
    SwordsmanScript& swordsman = *heroes.swordsman;
    Start(swordsman);
    swordsman.HandleStandartParameterUpgrade(StandartChangableParameters::CritChance, 0.3f);
    swordsman.HandleStandartParameterUpgrade(StandartChangableParameters::DefensePercent, 40);
    EXPECT_FLOAT_EQ(swordsman.attackManager->GetCritChance(), 0.3f);
    swordsman.HandleStandartParameterUpgrade(StandartChangableParameters::None, 1);
    EXPECT_TRUE(log.Contains("Parameter None is not handled!"));
    // A special parameter of another hero changes nothing here but is still reported.
    swordsman.HandleSpecialParameterUpgrade(SpecialChangableParameters::RapidFire, {50, 0});
    EXPECT_TRUE(log.Contains("Parameter RapidFire was upgraded!"));
    // The 50 passed with RapidFire must not end up in the swordsman's own special value.
    EXPECT_FLOAT_EQ(swordsman.AbsoluteDefense, 0);
}

TEST_F(HeroesManagerTest, ARevivedHeroHasExactlyHalfItsMaximumAndTheLivingKeepTheirHealth) {
    // Added before StartAll because the maximum is worked out when the hero is set up: 90 x 1.1 =
    // 99 for the wizard, while the others stay at 90.
    talents->AddExtraValueToParameter(HeroType::Wizard, StandartChangableParameters::Health, 0.1f);
    StartAll(90);
    HealthOf(*heroes.wizard).DamageHero(1000, nullptr);
    HealthOf(*heroes.archer).DamageHero(30, nullptr);
    ASSERT_FALSE(heroes.wizard->isHeroAlive);
    // Only the dead are touched. The wizard returns with half of 99, which is 49.5, and the archer
    // stays at 90 - 30 = 60 instead of being reset to 45 or refilled.
    roster->WakeUpKilledHeroesInTheWaveStart();
    EXPECT_TRUE(heroes.wizard->isHeroAlive);
    EXPECT_FLOAT_EQ(HealthOf(*heroes.wizard).GetCurHealth(), 99 * 0.5f);
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth(), 60);
    // A revived hero must also be able to attack again, so being alive alone is not enough.
    EXPECT_FALSE(heroes.wizard->attackManager->isAttackPaused);
}

TEST_F(HeroesManagerTest, TheLastHerosDeathStopsTheRunOnceAndTheRunEndLaysEveryoneDownSilently) {
    StartAll(10);
    // The flag is read before each hit, so the first three deaths are shown to leave the run going
    // and only the fourth pauses it.
    for (HeroScript* hero : All()) {
        EXPECT_FALSE(flow->isGamePaused) << "someone is still standing";
        HealthOf(*hero).DamageHero(100, nullptr);
    }
    EXPECT_FALSE(roster->isTurretAlive());
    EXPECT_TRUE(flow->isGamePaused) << "the stop sequence has begun";
    // Counting the analytics line shows that the stop sequence began once, not once per death.
    EXPECT_EQ(log.Count("<color=green>[Analytics] >> round_playtime : {\"0\":\"None\"}</color>"), 1)
        << log.Texts().back();

    for (HeroScript* hero : All()) hero->HeroDeath(DeathType::Killed);  // already dead: nothing
    // Cleared by hand because the last death has set it; otherwise the check after OnGameEnd could
    // not tell whether that call paused the game again.
    flow->isGamePaused = false;
    roster->OnGameEnd();
    EXPECT_FALSE(flow->isGamePaused) << "a run end does not start the stop sequence";
    for (HeroScript* hero : All()) {
        EXPECT_FALSE(hero->isHeroAlive);
        // The one play comes from the killing hit. Neither the repeated HeroDeath nor OnGameEnd
        // may add another, and the death trigger below follows the same rule.
        EXPECT_EQ(hero->hero_death_effect->playCount, 1) << "laid down without effect";
    }
    EXPECT_EQ(heroes.archer->anim->TriggerCount("death"), 1);
}

// The choice falls on the hero with the lowest share of health, and it is null when nobody is
// hurt. Callers therefore have to expect a null result.
TEST_F(HeroesManagerTest, TheHealthiestOnesAreLeftOutOfTheMostHurtChoice) {
    StartAll(100);
    const struct {
        float archer, wizard, swordsman;
        HeroScript* expected;
    } cases[] = {
        {50, 50, 60, heroes.archer.Get()},  // equal shares: the earlier in the roster
        {50, 40, 50, heroes.wizard.Get()},
        {100, 100, 100, nullptr},
    };
    for (const auto& c : cases) {
        // Every row starts from full health again, or the damage of the previous rows would add
        // up.
        for (HeroScript* hero : All()) Start(*hero, {}, 100);
        // (Untouched when full: even a hit of 0 costs the swordsman 0.5.)
        const auto hurt = [&](HeroScript& hero, float left) {
            if (left < 100) HealthOf(hero).DamageHero(100 - left, nullptr);
        };
        // The healer is never hit and stays at 100, so the choice is between these three. For 50,
        // 40, 50 the hits are 50, 60 and 50, and the wizard is picked.
        hurt(*heroes.archer, c.archer);
        hurt(*heroes.wizard, c.wizard);
        hurt(*heroes.swordsman, c.swordsman);
        EXPECT_EQ(HeroesManager::MostHurt(roster->GetHeroesList(), HeroType::Healer), c.expected)
            << c.archer << " " << c.wizard;
    }
}

// The cooldown advances with frame time, and the flag is cleared one frame later than the progress
// reaches 1. Code that reads both must allow for that single frame in which the skill looks ready
// but is still flagged as active.
TEST_F(HeroesManagerTest, ASkillCoolsDownFrameByFrameAndItsFlagClearsTheFrameAfterItIsReady) {
    ArcherScript& archer = *heroes.archer;
    archer.TurnHighSpeedShoot();
    EXPECT_FALSE(archer.isHighSpeedActivated) << "not while dead";
    Start(archer);
    // With a cooldown of one second, progress equals the time passed, so four frames of 0.25 give
    // the expected values exactly.
    archer.SpecialPerkCoolDownInSec = 1;
    archer.TurnHighSpeedShoot();
    EXPECT_TRUE(archer.isHighSpeedActivated);
    EXPECT_FLOAT_EQ(archer.coolDownProgress(), 0);
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        scene.Frame(0.25f);
        EXPECT_NEAR(archer.coolDownProgress(), expected, 1e-5f);
        EXPECT_TRUE(archer.isHighSpeedActivated) << expected;
    }
    scene.Frame(0.25f);
    EXPECT_FALSE(archer.isHighSpeedActivated) << "the frame after the progress reached 1";
    // One play, although the skill was called twice so far: the call on the dead archer played
    // nothing.
    EXPECT_EQ(archer.CastRapidFire->playCount, 1);
    archer.TurnHighSpeedShoot();
    EXPECT_EQ(archer.CastRapidFire->playCount, 2) << "ready again";
}

}  // namespace
