#include "heroes/HeroesManager.h"

#include "analytics/AM_Analytics.h"
#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "engine/Time.h"
#include "heroes/HeroHealthManagerBase.h"

void HeroesManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void HeroesManager::OnGameStart() {
    for (const auto& hero : heroes)
        if (hero) hero->OnGameStart();
}

void HeroesManager::OnGameEnd() {
    isTurretAlive_ = true;
    for (const auto& hero : heroes)
        if (hero) hero->OnGameEnd();
    OnHeroDeath(DeathType::ForceDeath);
}

void HeroesManager::OnHeroDeath(DeathType deathType) {
    isTurretAlive_ = false;
    for (const auto& hero : heroes)
        if (hero && hero->isHeroAlive) isTurretAlive_ = true;
    if (isTurretAlive_) return;
    AM_Analytics::OnRoundPlaytime(AM_Analytics::RoundTime(AM_Analytics::StartGameTime, engine::Time::realtimeSinceStartup()));
    if (deathType == DeathType::Killed && GamePlayManager::Instance)
        StartSequence(GamePlayManager::Instance->StopGameOnTurretDeath());
}

void HeroesManager::WakeUpKilledHeroesInTheWaveStart() {
    for (const auto& hero : heroes) {
        if (!hero || hero->isHeroAlive) continue;
        hero->OnGameStart();
        hero->TurnTurretActivation(true);
        if (const auto health = hero->GetHeroHealthManager()) health->SetUpOnlyHalthOfNeededHealth();
    }
}

void HeroesManager::Inspect(engine::Inspector& in) const {
    in.Field("isTurretAlive", isTurretAlive_);
    in.Field("heroes", heroes);
}
