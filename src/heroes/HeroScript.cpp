/*
 * Gives the hero kinds a shared life cycle and passes work on to whichever attack and health
 * components are present. OnGameStart raises the alive flag, OnGameEnd lowers it quietly, and
 * HeroDeath lowers it and tells the roster about a killing. Run upgrades are sorted by parameter
 * to the component that holds the value. Skills start through BeginSkill, whose cooldown sequence
 * later clears the kind's mode flag. Free functions read the permanent levels from the config
 * tables.
 */
#include "heroes/HeroScript.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace {

// The value of `table` at a permanent level. A level past the end of its table is a fault of the
// content or the save file: it is reported and the last entry used.
template <class Entry, class Parameter>
const Entry* AtLevel(const std::vector<Entry>& table, int level, HeroType hero, Parameter what) {
    // Checked first, since back() below may not be called on an empty vector. Callers turn the
    // null into zero or default values.
    if (table.empty()) {
        engine::Log::Error("{0}: no level table for {1}", hero, what);
        return nullptr;
    }
    // With five entries the valid levels are 0 to 4; both 7 and -1 are reported and yield entry 4.
    if (level < 0 || level >= static_cast<int>(table.size())) {
        engine::Log::Error("{0}: level {1} of {2} is outside its table of {3}", hero, level, what, table.size());
        return &table.back();
    }
    return &table[static_cast<std::size_t>(level)];
}

}  // namespace

float PermanentStandartValue(const HeroUpgradesConfig& config, StandartChangableParameters parameter) {
    // Without the upgrade manager the hero counts as level 0, which takes the first entry.
    const int level = ConstantUpgradeManager::Instance
                          ? ConstantUpgradeManager::Instance->GetStandartParameterCurLevel(config.heroType, parameter)
                          : 0;
    const auto& table = config.GetUpgradeParameterList(parameter);
    const StandartUpgradeParameter* entry = AtLevel(table, level, config.heroType, parameter);
    return entry ? entry->level_parameter_value : 0.0f;
}

SpecialUpgradeParameter PermanentSpecialValues(const HeroUpgradesConfig& config, SpecialChangableParameters parameter) {
    const int level = ConstantUpgradeManager::Instance
                          ? ConstantUpgradeManager::Instance->GetSpecialParameterCurLevel(config.heroType, parameter)
                          : 0;
    const auto& table = config.GetSpecialUpgradeParameterList(parameter);
    const SpecialUpgradeParameter* entry = AtLevel(table, level, config.heroType, parameter);
    return entry ? *entry : SpecialUpgradeParameter{};
}

void HeroScript::OnGameStart() {
    isHeroAlive = true;
    if (_health_manager) _health_manager->SetUpTurretHealth();
}

void HeroScript::TurnTurretActivation(bool active) {
    isHeroAlive = active;
    if (_atack_manager) _atack_manager->TurnTurretActiveStatus(active);
}

void HeroScript::OnGameEnd() {
    // Set even for a hero who has already fallen, because HeroDeath returns at once when the flag
    // is down. ForceDeath then clears it without the effect, the sound or the roster check.
    isHeroAlive = true;
    HeroDeath(DeathType::ForceDeath);
    if (_health_manager) _health_manager->ResetProtectiveCharm();
}

void HeroScript::DamageHero(float damage, Enemy* enemy) {
    if (_health_manager) _health_manager->DamageHero(damage, enemy);
}

void HeroScript::HeroDeath(DeathType deathType) {
    if (!isHeroAlive) return;
    // Must come before the roster call: OnHeroDeath counts these flags, and the last hero to fall
    // would otherwise still count as alive, so the run would not end. It also makes a second call
    // return early.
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

void HeroScript::SetUpHeroAttackParametersWithItsConfig(float AttackDamage, float AttackSpeed, float CritChance,
                                                        float CritModifier) {
    if (_atack_manager) _atack_manager->Initialize(AttackDamage, AttackSpeed, CritChance, CritModifier, *this);
}

void HeroScript::SetUpHeroHealthWithItsConfig(float Health, float HealthRegenSpeed, float DefensePercent) {
    if (_health_manager) _health_manager->Initialize(Health, HealthRegenSpeed, DefensePercent, *this);
}

void HeroScript::SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList&) {
    engine::Log::Info("HeroBaseSpecialParametersSetted");
}

void HeroScript::HandleStandartParameterUpgrade(StandartChangableParameters parameter, float new_value) {
    // Handled parameters return from their case; only None, or a value outside the list, reaches
    // the warning below.
    switch (parameter) {
        case StandartChangableParameters::AttackDamage:
        case StandartChangableParameters::AttackSpeed:
        case StandartChangableParameters::CritChance:
        case StandartChangableParameters::CritModifier:
            if (_atack_manager) _atack_manager->UpgradeParameter(parameter, new_value);
            return;
        case StandartChangableParameters::Health:
        case StandartChangableParameters::HealthRegenSpeed:
        case StandartChangableParameters::DefensePercent:
            if (_health_manager) _health_manager->UpgradeParameter(parameter, new_value);
            return;
        case StandartChangableParameters::None: break;
    }
    engine::Log::Warning("Parameter {0} is not handled!", parameter);
}

void HeroScript::HandleSpecialParameterUpgrade(SpecialChangableParameters parameter, SpecialParameterN1N2Values) {
    engine::Log::Info("Parameter {0} was upgraded!", parameter);
}

void HeroScript::HandleStandartParameterUpgrade(SpecialChangableParameters, float, float) {}

SpecialUpgradeParameter HeroScript::OwnSpecialValues(const HeroUpgradesConfigList& list,
                                                     SpecialChangableParameters parameter) const {
    // The lookup goes by heroType, so that has to be set before the special values are loaded.
    const HeroUpgradesConfig* own = FindHeroUpgradesConfig(list, heroType);
    if (!own) {
        engine::Log::Error("{0}: no upgrades config for this hero", heroType);
        return {};
    }
    return PermanentSpecialValues(*own, parameter);
}

SpecialParameterN1N2Values HeroScript::SpecialBonus(SpecialChangableParameters parameter) const {
    if (!TalentsManager::Instance) return {};
    return TalentsManager::Instance->GetSpecialExtraValueToParameter(heroType, parameter);
}

bool HeroScript::BeginSkill(bool& modeFlag) {
    // The mode flag doubles as the cooldown lock: it stays set until CalculateCoolDown clears it,
    // so a second press in between is refused.
    if (modeFlag || !isHeroAlive) return false;
    modeFlag = true;
    // Reset before the sequence starts. The progress is still 1 or more from the last cooldown,
    // and CalculateCoolDown would take that as finished and clear the flag at once.
    coolDownProgress_ = 0;
    StartSequence(CalculateCoolDown(modeFlag));
    return true;
}

engine::Sequence HeroScript::CalculateCoolDown(bool& modeFlag) {
    // Progress is worked out from this fixed end time, not summed per frame, so frame lengths
    // cannot add up an error. With a cooldown of 3 s and 0.75 s to go it is 1 - 0.75 / 3 = 0.75.
    const double endTime = engine::Time::timeAsDouble() + SpecialPerkCoolDownInSec;
    for (;;) {
        if (coolDownProgress_ >= 1) {
            modeFlag = false;
            co_return;
        }
        // A cooldown of no length is over at once (instead of dividing by zero).
        coolDownProgress_ =
            SpecialPerkCoolDownInSec > 0
                ? static_cast<float>(1.0 - (endTime - engine::Time::timeAsDouble()) / SpecialPerkCoolDownInSec)
                : 1.0f;
        co_await engine::NextFrame{};
    }
}

void HeroScript::Inspect(engine::Inspector& in) const {
    in.Field("heroType", heroType);
    in.Field("isHeroAlive", isHeroAlive);
    in.Field("SpecialPerkCoolDownInSec", SpecialPerkCoolDownInSec);
    in.Field("coolDownProgress", coolDownProgress_);
}
