/*
 * Checks whom the healer heals or charms, and by how much. Heals come from scene time while a wave
 * runs, one per second at speed 1, so the tests start the heroes, wound some of them and run the
 * scene until a health value moves. The charm is cast by a direct call and has its own cooldown,
 * which scene time must run out before another cast counts.
 */
#include <gtest/gtest.h>

#include "heroes/HeroTestScene.h"

namespace {

class HealerTest : public test::HeroTestScene {
protected:
    HealerScript& healer = *heroes.healer;

    void StartAll(float health = 100) {
        for (HeroScript* hero : {(HeroScript*)heroes.swordsman.Get(), (HeroScript*)heroes.archer.Get(),
                                 (HeroScript*)heroes.wizard.Get(), (HeroScript*)heroes.healer.Get()})
            Start(*hero, {10, 1}, health);
    }
    // Leaves `hero` with `left` health (none of these has defence).
    void Hurt(HeroScript& hero, float left) {
        // Damage is worked out as the gap to `left`, so any defence would leave the hero with more
        // than asked.
        if (hero.heroType == HeroType::Swordsman) heroes.swordsman->AbsoluteDefense = 0;
        HealthOf(hero).DamageHero(HealthOf(hero).GetCurHealth() - left, nullptr);
    }
};

TEST_F(HealerTest, HealsTheMostHurtOtherHeroOnlyWhileAWaveRuns) {
    StartAll();
    // With no chance of healing everyone, each cycle raises one hero by 10.
    healer.AllHealChance = 0;
    Hurt(*heroes.archer, 50);
    Hurt(*heroes.wizard, 40);
    Hurt(*heroes.swordsman, 50);
    Hurt(healer, 10);
    scene.RunFor(3, 0.05f);
    EXPECT_FLOAT_EQ(HealthOf(*heroes.wizard).GetCurHealth(), 40) << "no heal between waves";
    waves->ChangeWaveInProgressStatus(true);
    ASSERT_TRUE(RunUntil([&] { return HealthOf(*heroes.wizard).GetCurHealth() > 40; }, 1.1f));
    EXPECT_FLOAT_EQ(HealthOf(*heroes.wizard).GetCurHealth(), 50) << "the one at 40 %";
    EXPECT_FLOAT_EQ(HealthOf(healer).GetCurHealth(), 10) << "never itself";
    // The wizard now has 50 too, so three heroes are level at 50 % and the roster order decides.
    ASSERT_TRUE(RunUntil([&] { return HealthOf(*heroes.swordsman).GetCurHealth() > 50; }, 1.1f));
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth(), 50) << "equal shares: the earlier in the roster";
    EXPECT_EQ(healer.anim->TriggerCount("attack"), 2);
    EXPECT_NE(scene.FindObject("HealEffect"), nullptr);
}

TEST_F(HealerTest, AnAllHealAboveOneHundredIsAnErrorEveryCycleAndNeverHealsAll) {
    StartAll();
    waves->ChangeWaveInProgressStatus(true);
    Hurt(*heroes.archer, 50);
    Hurt(*heroes.wizard, 50);
    healer.AllHealChance = 100;
    ASSERT_TRUE(RunUntil([&] { return HealthOf(*heroes.archer).GetCurHealth() > 50; }, 1.1f));
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth(), 60) << "a certain all-heal";
    EXPECT_FLOAT_EQ(HealthOf(*heroes.wizard).GetCurHealth(), 60);
    healer.AllHealChance = 150;
    log.Clear();
    scene.RunFor(2.01f, 0.05f);
    EXPECT_EQ(log.Count("Вероятность должна быть в диапазоне от 0.0 до 1.0!"), 2);
    // 60 + 60 plus two single heals of 10; one heal for everybody would already push the sum to
    // 150.
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth() + HealthOf(*heroes.wizard).GetCurHealth(), 140)
        << "one hero healed per cycle";
}

TEST_F(HealerTest, TheCharmGoesToTheMostHurtThenTheSwordsmanThenTheLeastHealthy) {
    StartAll();
    // Fractions are dropped when the charm is given: 2.9 becomes 2 hits and 7.5 becomes 7 health.
    healer.ProtectiveCharmHitsNum = 2.9f;
    healer.ProtectiveCharmAddHealthAmount = 7.5f;
    healer.SpecialPerkCoolDownInSec = 0.5f;
    const auto charmOnce = [&]() -> HeroScript* {
        // Old charms are wiped first, or the search below could report one left from an earlier
        // cast.
        for (HeroScript* hero : {(HeroScript*)heroes.swordsman.Get(), (HeroScript*)heroes.archer.Get(),
                                 (HeroScript*)heroes.wizard.Get(), (HeroScript*)heroes.healer.Get()})
            HealthOf(*hero).ResetProtectiveCharm();
        healer.TurnProtectiveCharmnMode();
        HeroScript* charmed = nullptr;
        for (const auto& hero : roster->GetHeroesList())
            if (HealthOf(*hero).protectiveCharmNumberOfHits > 0) charmed = hero.Get();
        // Outlasts the 0.5 s cooldown, so the next call can cast again.
        scene.RunFor(1, 0.05f);
        return charmed;
    };
    EXPECT_EQ(charmOnce(), heroes.swordsman.Get()) << "nobody hurt";
    EXPECT_EQ(HealthOf(*heroes.swordsman).protectiveCharmNumberOfHits, 2);
    EXPECT_EQ(HealthOf(*heroes.swordsman).protectiveAddHealthAmount, 7);

    Hurt(healer, 60);
    Hurt(*heroes.archer, 70);
    EXPECT_EQ(charmOnce(), heroes.healer.Get()) << "the healer itself may get it";

    // Nobody hurt and the swordsman charmed already, or dead: the living hero with the least health.
    StartAll();
    // Full at 80 of 80, the wizard is not hurt but has the least health.
    heroes.wizard->SetUpHeroHealthWithItsConfig(80, 0, 0);
    HealthOf(*heroes.swordsman).TurnProtectiveCharm(1, 1);
    healer.TurnProtectiveCharmnMode();
    EXPECT_EQ(HealthOf(*heroes.wizard).protectiveCharmNumberOfHits, 2) << "swordsman charmed";
    // Wiped so that a second cast, if it took effect, would be visible as a new 2.
    HealthOf(*heroes.wizard).ResetProtectiveCharm();
    healer.TurnProtectiveCharmnMode();
    EXPECT_EQ(HealthOf(*heroes.wizard).protectiveCharmNumberOfHits, 0) << "not again while cooling down";
    scene.RunFor(1, 0.05f);
    heroes.swordsman->HeroDeath(DeathType::Killed);
    EXPECT_EQ(charmOnce(), heroes.wizard.Get()) << "swordsman dead";
}

TEST_F(HealerTest, AHealCanBeCriticalAndIsCappedAtTheMaximum) {
    StartAll();
    waves->ChangeWaveInProgressStatus(true);
    healer.attackManager->Initialize(10, 1, 1, 3, healer);
    Hurt(*heroes.archer, 50);
    ASSERT_TRUE(RunUntil([&] { return HealthOf(*heroes.archer).GetCurHealth() > 50; }, 1.1f));
    // 10 x 3 = 30 makes 80; the next 30 would make 110 and stops at 100.
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth(), 80);
    ASSERT_TRUE(RunUntil([&] { return HealthOf(*heroes.archer).GetCurHealth() > 80; }, 1.1f));
    EXPECT_FLOAT_EQ(HealthOf(*heroes.archer).GetCurHealth(), 100);
}

}  // namespace
