/*
 * Drives the roster through a run by passing each step on to its heroes.
 * SetUpHeroesConstParameters joins two configurations by hero type and hands the values to each
 * hero. A hero that is killed calls back into OnHeroDeath, which recounts the living and, when
 * none is left, reports the playtime and starts the stop of the game. Empty slots in the roster
 * are skipped.
 */
#include "heroes/HeroesManager.h"

#include "analytics/AM_Analytics.h"
#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "heroes/HeroHealthManagerBase.h"

void HeroesManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void HeroesManager::SetUpHeroesConstParameters(const HeroUpgradesConfigList& heroes_upgrades_config) {
    using P = StandartChangableParameters;
    for (const auto& hero : heroes) {
        if (!hero) continue;
        const HeroUpgradesConfig* config = FindHeroUpgradesConfig(heroes_upgrades_config, hero->heroType);
        const HeroConfigurableSettings* settings = nullptr;
        if (heroConfigurableSettings)
            for (const auto& s : heroConfigurableSettings->heroConfigurableSettings)
                if (s.heroType == hero->heroType) {
                    settings = &s;
                    break;
                }
        // A hero missing either one is skipped whole and keeps the parameters it had; the others
        // are still set up.
        if (!config || !settings) {
            engine::Log::Error("{0}: no {1} for this hero", hero->heroType,
                               config ? "configurable settings" : "upgrades config");
            continue;
        }
        hero->SetUpConfigurableParams(settings->AttackRadius, settings->CoolDownSeconds);
        const auto value = [config](P p) { return PermanentStandartValue(*config, p); };
        hero->SetUpHeroAttackParametersWithItsConfig(value(P::AttackDamage), value(P::AttackSpeed),
                                                     value(P::CritChance), value(P::CritModifier));
        hero->SetUpHeroHealthWithItsConfig(value(P::Health), value(P::HealthRegenSpeed), value(P::DefensePercent));
        hero->SetUpHeroSpecialsWithItsConfig(heroes_upgrades_config);
    }
}

void HeroesManager::OnGameStart() {
    for (const auto& hero : heroes)
        if (hero) hero->OnGameStart();
}

void HeroesManager::OnGameEnd() {
    isTurretAlive_ = true;
    for (const auto& hero : heroes)
        if (hero) hero->OnGameEnd();
    // ForceDeath lets the playtime be reported but does not start the stop sequence, which is kept
    // for a killing.
    OnHeroDeath(DeathType::ForceDeath);
}

void HeroesManager::OnHeroDeath(DeathType deathType) {
    // Recounted from the heroes' flags each time, so a hero must lower its own flag before
    // calling.
    isTurretAlive_ = false;
    for (const auto& hero : heroes)
        if (hero && hero->isHeroAlive) isTurretAlive_ = true;
    if (isTurretAlive_) return;
    AM_Analytics::OnRoundPlaytime(
        AM_Analytics::RoundTime(AM_Analytics::StartGameTime, engine::Time::realtimeSinceStartup()));
    // The stop sequence works on the game flow's members: it ends if either goes.
    if (GamePlayManager* game = GamePlayManager::Instance.Get(); game && deathType == DeathType::Killed)
        StartSequence(game->StopGameOnTurretDeath(), *game);
}

void HeroesManager::WakeUpKilledHeroesInTheWaveStart() {
    for (const auto& hero : heroes) {
        if (!hero || hero->isHeroAlive) continue;
        hero->OnGameStart();
        hero->TurnTurretActivation(true);
        // Halved last, because OnGameStart fills the health up: a maximum of 200 gives 200, then
        // 100.
        if (const auto health = hero->GetHeroHealthManager()) health->SetUpOnlyHalthOfNeededHealth();
    }
}

HeroScript* HeroesManager::MostHurt(const std::vector<engine::Ref<HeroScript>>& roster,
                                    std::optional<HeroType> excluded) {
    HeroScript* found = nullptr;
    float lowest = 0;
    for (const auto& hero : roster) {
        // An empty `excluded` equals no hero type, so nobody is left out.
        if (!hero || !hero->isHeroAlive || hero->heroType == excluded) continue;
        const auto health = hero->GetHeroHealthManager();
        // A hero with 0 of 0 health fails this test, which keeps the division below from a zero
        // maximum.
        if (!health || !(health->GetCurHealth() < health->Health())) continue;
        const float share = health->GetCurHealth() / health->Health();
        // Shares decide, not amounts: 50 of 200 (0.25) is chosen before 30 of 100 (0.3).
        if (!found || share < lowest) {
            found = hero.Get();
            lowest = share;
        }
    }
    return found;
}

void HeroesManager::Inspect(engine::Inspector& in) const {
    in.Field("isTurretAlive", isTurretAlive_);
    in.Field("heroes", heroes);
}
