/*
 * Checks how a hero's health reacts to hits, charms, regeneration and upgrades, together with the
 * popups, sounds, effects and health bar that go with it. Hits are dealt by direct calls to
 * DamageHero and take effect at once, while regeneration and the bar need scene time. Sounds and
 * popups add up over a test, so several checks compare them with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include "heroes/HeroCanvasHealthBarManager.h"
#include "heroes/HeroTestScene.h"
#include "waves/MobsVisualDamageScript.h"

namespace {

class HeroHealthTest : public test::HeroTestScene {
protected:
    // The tests read new popups from the end of this list, so they rely on the scene returning
    // them in order of creation.
    std::vector<std::string> PopupTexts() const {
        std::vector<std::string> texts;
        for (const MobsVisualDamageScript* p : scene.FindAll<MobsVisualDamageScript>()) texts.push_back(p->text);
        return texts;
    }
    int HitSounds(const HeroScript& hero) { return HealthOf(hero).hit_sound->playCount; }
};

TEST_F(HeroHealthTest, DefenceReducesAHitAndAHitLeavingATenthOrLessKills) {
    // Defence is a percentage: 50 less 20 % is 40. A hero with 40.5 keeps 0.5, above the 0.1 that
    // still counts as dead.
    const struct {
        float health, defense, hit;
        bool dies;
        float left;
    } cases[] = {
        {40.05f, 20, 50, true, 0},  // 40 + 0.1 > 40.05
        {40.5f, 20, 50, false, 0.5f},
        {100, 0, 0.5f, false, 99.5f},  // below 1: health changes, no popup
    };
    for (const auto& c : cases) {
        ArcherScript& archer = *heroes.archer;
        // Starting the archer again also revives it after the case that killed it.
        Start(archer, {}, c.health, c.defense);
        const int sounds = HitSounds(archer);
        const int deaths = archer.hero_death_effect->playCount;
        const auto popupsBefore = PopupTexts().size();
        HealthOf(archer).DamageHero(c.hit, nullptr);
        EXPECT_NEAR(HealthOf(archer).GetCurHealth(), c.left, 1e-4f) << c.health;
        EXPECT_EQ(archer.isHeroAlive, !c.dies) << c.health;
        EXPECT_EQ(archer.hero_death_effect->playCount, deaths + (c.dies ? 1 : 0));
        EXPECT_EQ(HitSounds(archer), sounds + 1);
        // The size after defence decides, so 40 makes a popup, even when it kills, and 0.5 makes
        // none.
        EXPECT_EQ(PopupTexts().size(), popupsBefore + (c.hit * (100 - c.defense) / 100 >= 1 ? 1u : 0u)) << c.health;
    }
}

TEST_F(HeroHealthTest, ADeadHeroIgnoresHitsAndDiesOnce) {
    WizardScript& wizard = *heroes.wizard;
    Start(*heroes.swordsman);  // someone stays alive: no run end here
    Start(wizard, {}, 10);
    HealthOf(wizard).DamageHero(50, nullptr);
    ASSERT_FALSE(wizard.isHeroAlive);
    const int sounds = HitSounds(wizard);
    HealthOf(wizard).DamageHero(50, nullptr);
    // Death asked for directly must be ignored as well, not just death through a hit.
    wizard.HeroDeath(DeathType::Killed);
    EXPECT_EQ(HealthOf(wizard).GetCurHealth(), 0);
    EXPECT_EQ(HitSounds(wizard), sounds);
    EXPECT_EQ(wizard.hero_death_effect->playCount, 1);
    EXPECT_EQ(wizard.hero_death_sound->playCount, 1);
    EXPECT_EQ(wizard.anim->TriggerCount("death"), 1);
}

TEST_F(HeroHealthTest, ACharmAbsorbsItsHitsTurningEachIntoCappedHealth) {
    ArcherScript& archer = *heroes.archer;
    Start(archer, {}, 100);
    HeroHealthManagerBase& health = HealthOf(archer);
    health.DamageHero(85, nullptr);  // 15 left
    // Two hits of protection, each worth 10 health: 15 goes to 25, then 35.
    health.TurnProtectiveCharm(2, 10);
    EXPECT_TRUE(health.protectiveCharmEffect->isPlaying);
    const int sounds = HitSounds(archer);
    const auto before = PopupTexts().size();

    health.DamageHero(30, nullptr);
    EXPECT_FLOAT_EQ(health.GetCurHealth(), 25);
    EXPECT_TRUE(health.protectiveCharmEffect->isPlaying);
    health.DamageHero(7.9f, nullptr);
    EXPECT_FLOAT_EQ(health.GetCurHealth(), 35);
    EXPECT_FALSE(health.protectiveCharmEffect->isPlaying);
    EXPECT_EQ(health.protectiveCharmNumberOfHits, 0);
    EXPECT_EQ(HitSounds(archer), sounds) << "absorbed hits make no hit sound";
    const std::vector<std::string> texts = PopupTexts();
    ASSERT_EQ(texts.size(), before + 4);
    // An absorbed hit makes two popups, the health gained and then the damage taken in, with the
    // fraction cut: 7.9 shows as +7.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
              (std::vector<std::string>{"+10", "+30", "+10", "+7"}));

    health.DamageHero(5, nullptr);
    EXPECT_FLOAT_EQ(health.GetCurHealth(), 30) << "the charm is spent";

    health.TurnProtectiveCharm(1, 100);
    // 30 + 100 would be 130, but the maximum is 100.
    health.DamageHero(5, nullptr);
    EXPECT_FLOAT_EQ(health.GetCurHealth(), 100) << "an absorbed hit heals up to the maximum only";
}

TEST_F(HeroHealthTest, RegeneratesOncePerSecondOnlyWhileAWaveRunsUnpausedAndAlive) {
    WizardScript& wizard = *heroes.wizard;
    Start(*heroes.swordsman);
    Start(wizard, {}, 100, 0, 2);
    HealthOf(wizard).DamageHero(50, nullptr);
    const auto after = [&](float seconds) {
        scene.RunFor(seconds, 0.05f);
        return HealthOf(wizard).GetCurHealth();
    };
    EXPECT_FLOAT_EQ(after(3), 50) << "no wave";
    waves->ChangeWaveInProgressStatus(true);
    // The baseline is read after the wave has begun, so a tick falling in the first step does not
    // spoil the count; then 3 s at 2 per second give 6.
    const float start = after(0.05f);
    EXPECT_NEAR(after(3), start + 6, 1e-3f);
    flow->isGamePaused = true;
    EXPECT_NEAR(after(3), start + 6, 1e-3f) << "paused";
    flow->isGamePaused = false;
    EXPECT_NEAR(after(30), 100, 1e-3f) << "never above the maximum";
}

TEST_F(HeroHealthTest, TalentBonusesApplyAtSetUpAndToUpgradesAndARaisedMaximumFillsTheHero) {
    HealerScript& healer = *heroes.healer;
    talents->AddExtraValueToParameter(HeroType::Healer, StandartChangableParameters::Health, 0.2f);
    talents->AddExtraValueToParameter(HeroType::Healer, StandartChangableParameters::DefensePercent, 0.5f);
    Start(healer, {}, 100, 20);
    EXPECT_FLOAT_EQ(HealthOf(healer).Health(), 120);
    // Defence 20 x 1.5 = 30 turns 100 into 70, and 120 - 70 = 50.
    HealthOf(healer).DamageHero(100, nullptr);  // defence 30
    EXPECT_FLOAT_EQ(HealthOf(healer).GetCurHealth(), 50);

    healer.HandleStandartParameterUpgrade(StandartChangableParameters::Health, 200);
    EXPECT_FLOAT_EQ(HealthOf(healer).Health(), 240);
    EXPECT_FLOAT_EQ(HealthOf(healer).GetCurHealth(), 240);
    // The popup shows the whole new health of 200 x 1.2 = 240, not the 190 gained.
    EXPECT_EQ(PopupTexts().back(), "+240");
    EXPECT_TRUE(log.Contains("Parameter Health was upgraded!"));
}

TEST_F(HeroHealthTest, TheBarFollowsHealthAndHidesAtFullHealthAndWhenEmpty) {
    ArcherScript& archer = *heroes.archer;
    auto* bar = archer.gameObject().GetComponentsInChildren<HeroCanvasHealthBarManager>(true).front();
    Start(*heroes.swordsman);
    Start(archer, {}, 100);
    Frames(3);
    EXPECT_FALSE(bar->healthBarCanvas->activeSelf()) << "full health";
    HealthOf(archer).DamageHero(50, nullptr);
    Frames(1);
    EXPECT_TRUE(bar->healthBarCanvas->activeSelf()) << "the first hit shows it";
    // A step moves the bar by the gap times frame time times 4, here from 1 towards 0.5.
    EXPECT_NEAR(bar->healthBar->fillAmount, 1 - 0.5f * kFrame * 4, 1e-4f) << "one lerp step";
    Frames(120);
    EXPECT_NEAR(bar->healthBar->fillAmount, 0.5f, 1e-3f);
    HealthOf(archer).DamageHero(60, nullptr);
    // The steps shrink with the gap, so the bar gets many more frames to reach empty and hide.
    Frames(240);
    EXPECT_FALSE(bar->healthBarCanvas->activeSelf()) << "drained to empty";
}

}  // namespace
