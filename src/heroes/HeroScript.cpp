#include "heroes/HeroScript.h"

#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroesManager.h"

void HeroScript::OnGameStart() {
    isHeroAlive = true;
    if (_health_manager) _health_manager->SetUpTurretHealth();
}

void HeroScript::TurnTurretActivation(bool active) {
    isHeroAlive = active;
    if (_atack_manager) _atack_manager->isAttackPaused = !active;
}

void HeroScript::OnGameEnd() {
    isHeroAlive = true;
    HeroDeath(DeathType::ForceDeath);
    if (_health_manager) _health_manager->ResetProtectiveCharm();
}

void HeroScript::DamageHero(float damage, Enemy* enemy) {
    if (_health_manager) _health_manager->DamageHero(damage, enemy);
}

void HeroScript::HeroDeath(DeathType deathType) {
    if (!isHeroAlive) return;
    isHeroAlive = false;
    if (deathType != DeathType::Killed) return;
    if (HeroesManager::Instance) HeroesManager::Instance->OnHeroDeath(DeathType::Killed);
    if (hero_death_effect) hero_death_effect->Play();
    if (hero_death_sound) hero_death_sound->Play();
}

void HeroScript::SetUpConfigurableParams(float AttackRadius, float specialPerkCoolDownInSec) {
    if (_atack_manager) _atack_manager->SetUpAttackRadius(AttackRadius);
    SpecialPerkCoolDownInSec = specialPerkCoolDownInSec;
}

void HeroScript::Inspect(engine::Inspector& in) const {
    in.Field("heroType", heroType);
    in.Field("isHeroAlive", isHeroAlive);
    in.Field("SpecialPerkCoolDownInSec", SpecialPerkCoolDownInSec);
    in.Field("coolDownProgress", coolDownProgress_);
}
