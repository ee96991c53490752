/*
 * Looks up level tables by parameter and a hero's config by type. The loaded data is not copied,
 * so results from it must not outlive the config that owns them.
 */
#include "config/HeroUpgradesConfig.h"

#include "config/ParameterMembers.h"

const std::vector<StandartUpgradeParameter>& HeroUpgradesConfig::GetUpgradeParameterList(
    StandartChangableParameters parameter) const {
    static const std::vector<StandartUpgradeParameter> kNone;
    const auto* table = StandartMember(*this, parameter);
    return table ? *table : kNone;
}

const std::vector<SpecialUpgradeParameter>& HeroUpgradesConfig::GetSpecialUpgradeParameterList(
    SpecialChangableParameters parameter) const {
    // For an Archer config, DoubleShot gives SpecialCharacteristic, RapidFire gives SpecialSkill,
    // and FireballDamagePercent reaches the empty table.
    if (parameter == CharacteristicOf(heroType)) return SpecialCharacteristic;
    if (parameter == SkillOf(heroType)) return SpecialSkill;
    static const std::vector<SpecialUpgradeParameter> kNone;
    return kNone;
}

const HeroUpgradesConfig* FindHeroUpgradesConfig(const HeroUpgradesConfigList& list, HeroType heroType) {
    // Null entries are skipped.
    for (const auto& config : list)
        if (config && config->heroType == heroType) return config.get();
    return nullptr;
}
