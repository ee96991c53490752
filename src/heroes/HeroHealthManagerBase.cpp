/*
 * Works out how a hero's health falls, regrows and is shown. Initialize binds the hero, applies
 * the talent bonuses and starts the regeneration loop. A hit enters through DamageHero: a charm
 * may take it, otherwise defence reduces it and LoseHealth applies it and reports a death to the
 * hero. Regeneration, the charm and health upgrades all gain through AddHealth. Losses and gains
 * alike end in a VisualiseDamage popup.
 */
#include "heroes/HeroHealthManagerBase.h"

#include <algorithm>

#include "analytics/HeroMeters.h"
#include "core/GamePlayManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "heroes/HeroScript.h"
#include "progression/TalentsManager.h"
#include "waves/MobsVisualDamageScript.h"
#include "waves/WaveManager.h"

float HeroHealthManagerBase::Bonus(StandartChangableParameters parameter) const {
    // A bonus of 0 leaves the callers' 1 + Bonus factor at 1, so values hold without talents or a
    // bound hero.
    if (!TalentsManager::Instance || !_hero_manager) return 0;
    return TalentsManager::Instance->GetExtraValueToParameter(_hero_manager->heroType, parameter);
}

void HeroHealthManagerBase::Initialize(float health, float healthRegenSpeed, float defensePercent, HeroScript& hero) {
    // The hero is bound first because Bonus reads its type. The maximum is set before
    // SetUpTurretHealth copies it: 200 with a bonus of 0.1 starts the hero at 220.
    _hero_manager = hero;
    Health_ = health * (1 + Bonus(StandartChangableParameters::Health));
    HealthRegenSpeed = healthRegenSpeed * (1 + Bonus(StandartChangableParameters::HealthRegenSpeed));
    DefensePercent = defensePercent * (1 + Bonus(StandartChangableParameters::DefensePercent));
    ResetProtectiveCharm();
    SetUpTurretHealth();
}

void HeroHealthManagerBase::SetUpTurretHealth() {
    cur_health = Health_;
    // Without this, a restart would leave the earlier regeneration loop running beside the new
    // one, and the hero would regain twice the health each second.
    StopAllSequences();
    StartSequence(RegenerateHealth());
}

engine::Sequence HeroHealthManagerBase::RegenerateHealth() {
    for (;;) {
        const bool waveRunning = WaveManager::Instance && WaveManager::Instance->wave_spawn_in_progress();
        const bool paused = GamePlayManager::Instance && GamePlayManager::Instance->isGamePaused;
        // Tested again on every pass, so a pause, the end of a wave or death only suspends the
        // gain; the loop itself runs on.
        if (cur_health < Health_ && waveRunning && !paused && _hero_manager && _hero_manager->isHeroAlive)
            AddHealth(HealthRegenSpeed);
        co_await engine::WaitForSeconds(1.0f);
    }
}

void HeroHealthManagerBase::DamageHero(float damage, Enemy*) {
    if (cur_health <= 0) return;
    if (AbsorbWithCharm(damage)) return;
    // 40 damage at 25 defence gives 75 * 40 / 100 = 30; with 30.05 health left, 30.1 is more, so
    // the hit kills.
    const float reduced = (100 - DefensePercent) * damage / 100;
    // A hit that would leave 0.1 or less kills; compared in double precision.
    LoseHealth(reduced, static_cast<double>(reduced) + 0.1 > static_cast<double>(cur_health));
}

bool HeroHealthManagerBase::AbsorbWithCharm(float damage) {
    if (protectiveCharmNumberOfHits < 1) return false;
    if (_hero_manager) HeroMeters::CharmAbsorbedHit(_hero_manager->heroType);
    {
        // The health the charm gives back is the healer's doing.
        const MeterSource::Scope credit(HeroType::Healer, MeterKind::Heal);
        // AddHealth records a gain only while a meter source is active, so it must be called
        // inside this scope.
        AddHealth(static_cast<float>(protectiveAddHealthAmount));
    }
    if (--protectiveCharmNumberOfHits <= 0 && protectiveCharmEffect) protectiveCharmEffect->Stop();
    StartSequence(VisualiseDamage(engine::TruncateToInt(damage), true));
    return true;
}

void HeroHealthManagerBase::LoseHealth(float reduced, bool dies) {
    const float before = cur_health;
    if (dies) {
        cur_health = 0;
        if (_hero_manager) _hero_manager->HeroDeath(DeathType::Killed);
    } else {
        cur_health -= reduced;
    }
    // Records what was really lost: a hit of 50 on 30 health counts as 30.
    if (_hero_manager) HeroMeters::HeroLostHealth(_hero_manager->heroType, before - cur_health);
    if (hit_sound) hit_sound->Play();
    StartSequence(VisualiseDamage(engine::TruncateToInt(reduced), false));
}

void HeroHealthManagerBase::AddHealth(float num) {
    const float before = cur_health;
    // The cap can make the gain smaller than asked: 20 added at 95 of 100 gives 5, while the popup
    // still shows 20.
    cur_health = std::min(cur_health + num, Health_);
    if (MeterSource::Current().active) HeroMeters::HeroGainedHealth(cur_health - before);
    StartSequence(VisualiseDamage(engine::TruncateToInt(num), true));
}

void HeroHealthManagerBase::TurnProtectiveCharm(int numberOfHits, int addHealthAmount) {
    // A new charm replaces what is left of the old one; hits do not add up.
    protectiveCharmNumberOfHits = numberOfHits;
    protectiveAddHealthAmount = addHealthAmount;
    if (protectiveCharmEffect) protectiveCharmEffect->Play();
}

void HeroHealthManagerBase::ResetProtectiveCharm() {
    protectiveCharmNumberOfHits = 0;
    if (protectiveCharmEffect) protectiveCharmEffect->Stop();
}

void HeroHealthManagerBase::OnZeroHealth() {
    if (_hero_manager) _hero_manager->HeroDeath(DeathType::Killed);
}

void HeroHealthManagerBase::UpgradeParameter(StandartChangableParameters parameter, float value) {
    switch (parameter) {
        case StandartChangableParameters::DefensePercent: DefensePercent = value * (1 + Bonus(parameter)); break;
        case StandartChangableParameters::HealthRegenSpeed: HealthRegenSpeed = value * (1 + Bonus(parameter)); break;
        case StandartChangableParameters::Health:
            Health_ = value * (1 + Bonus(parameter));
            // Adding the whole new maximum relies on the cap in AddHealth to fill the hero up.
            AddHealth(Health_);
            break;
        default: break;
    }
    engine::Log::Info("Parameter {0} was upgraded!", parameter);
}

engine::Sequence HeroHealthManagerBase::VisualiseDamage(int damage, bool isHeal) {
    // Callers truncate to whole numbers, so a change of 0.8 arrives as 0 and shows nothing.
    if (damage < 1 || !_visual_damage) co_return;
    const engine::Vector3 at =
        _visual_damage_spawn_point ? _visual_damage_spawn_point->position() : transform().position();
    engine::Ref<engine::SceneObject> popup =
        scene().popupPool().Take(*_visual_damage, at, engine::Quaternion::Euler(-90, -180, 0));
    if (auto* text = popup->GetComponent<MobsVisualDamageScript>()) {
        if (isHeal) {
            text->SetUpHealText(damage);
            text->MakeThisHeal();
        } else {
            text->SetUpDamageText(-damage);
            text->MakeThisDamageCrit();
        }
    }
    MobsVisualDamageScript::JumpAndVanish(popup, at);
    co_await engine::NextFrame{};
}

void HeroHealthManagerBase::Inspect(engine::Inspector& in) const {
    in.Field("Health", Health_);
    in.Field("cur_health", cur_health);
    in.Field("HealthRegenSpeed", HealthRegenSpeed);
    in.Field("DefensePercent", DefensePercent);
    in.Field("protectiveCharmNumberOfHits", protectiveCharmNumberOfHits);
    in.Field("protectiveAddHealthAmount", protectiveAddHealthAmount);
}
