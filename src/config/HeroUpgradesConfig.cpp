#include "config/HeroUpgradesConfig.h"

const std::vector<StandartUpgradeParameter>& HeroUpgradesConfig::GetUpgradeParameterList(
    StandartChangableParameters parameter) const {
    switch (parameter) {
        case StandartChangableParameters::AttackDamage: return AttackDamage;
        case StandartChangableParameters::AttackSpeed: return AttackSpeed;
        case StandartChangableParameters::CritChance: return CritChance;
        case StandartChangableParameters::CritModifier: return CritModifier;
        case StandartChangableParameters::Health: return Health;
        case StandartChangableParameters::HealthRegenSpeed: return HealthRegenSpeed;
        case StandartChangableParameters::DefensePercent: return DefensePercent;
        case StandartChangableParameters::None: break;
    }
    static const std::vector<StandartUpgradeParameter> kNone;
    return kNone;
}

const std::vector<SpecialUpgradeParameter>& HeroUpgradesConfig::GetSpecialUpgradeParameterList(
    SpecialChangableParameters parameter) const {
    if (parameter == CharacteristicOf(heroType)) return SpecialCharacteristic;
    if (parameter == SkillOf(heroType)) return SpecialSkill;
    static const std::vector<SpecialUpgradeParameter> kNone;
    return kNone;
}
