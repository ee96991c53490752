#pragma once
// The level tables of one hero: every standard parameter and the hero's own characteristic and
// skill. The lookups return the loaded tables themselves; a parameter without a table here (None,
// another hero's special parameter) gives an empty table.
#include <memory>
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

    const std::vector<StandartUpgradeParameter>& GetUpgradeParameterList(StandartChangableParameters parameter) const;
    const std::vector<SpecialUpgradeParameter>& GetSpecialUpgradeParameterList(
        SpecialChangableParameters parameter) const;
};

// Every hero's level tables, one entry per hero; each hero looks up its own.
using HeroUpgradesConfigList = std::vector<std::shared_ptr<HeroUpgradesConfig>>;

// The first entry of `list` for `heroType`, or nullptr.
const HeroUpgradesConfig* FindHeroUpgradesConfig(const HeroUpgradesConfigList& list, HeroType heroType);
