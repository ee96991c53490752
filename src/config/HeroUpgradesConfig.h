#pragma once
// The level tables of one hero: every standard parameter and the hero's own characteristic and
// skill. The lookups return copies; a parameter without a table here gives a new empty list.
#include <vector>

#include "config/Enumerations.h"
#include "config/SpecialUpgradeParameter.h"
#include "config/StandartUpgradeParameter.h"

struct HeroUpgradesConfig {
    HeroType heroType = HeroType::Swordsman;
    std::vector<StandartUpgradeParameter> AttackDamage;
    std::vector<StandartUpgradeParameter> AttackSpeed;
    std::vector<StandartUpgradeParameter> CritChance;
    std::vector<StandartUpgradeParameter> CritModifier;
    std::vector<StandartUpgradeParameter> Health;
    std::vector<StandartUpgradeParameter> HealthRegenSpeed;
    std::vector<StandartUpgradeParameter> DefensePercent;
    std::vector<SpecialUpgradeParameter> SpecialCharacteristic;
    std::vector<SpecialUpgradeParameter> SpecialSkill;

    std::vector<StandartUpgradeParameter> GetUpgradeParameterList(StandartChangableParameters parameter) const;
    std::vector<SpecialUpgradeParameter> GetSpecialUpgradeParameterList(SpecialChangableParameters parameter) const;
};
