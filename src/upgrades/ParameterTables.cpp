/*
 * Turns a parameter into the list of its level entries, and a level into a position in such a list
 * or in a price list. A null configuration, or a hero type without one, gives an empty span, so
 * callers test for emptiness instead of null. The spans do not own their entries and must not
 * outlive the storage behind them.
 */
#include "upgrades/ParameterTables.h"

#include <algorithm>

#include "engine/Log.h"

std::span<const CurrencyUpgradeParameter> ParameterTables::Currency(const CurrencyUpgradesConfig* config,
                                                                    CurrencyChangableParameters parameter) {
    if (!config) return {};
    return config->GetUpgradeParameterList(parameter);
}

std::span<const StandartUpgradeParameter> ParameterTables::Standart(const HeroUpgradesConfigList& heroes,
                                                                    HeroType heroType,
                                                                    StandartChangableParameters parameter) {
    const HeroUpgradesConfig* config = FindHeroUpgradesConfig(heroes, heroType);
    if (!config) return {};
    return config->GetUpgradeParameterList(parameter);
}

std::span<const SpecialUpgradeParameter> ParameterTables::Special(const HeroUpgradesConfigList& heroes,
                                                                  HeroType heroType,
                                                                  SpecialChangableParameters parameter) {
    const HeroUpgradesConfig* config = FindHeroUpgradesConfig(heroes, heroType);
    if (!config) return {};
    return config->GetSpecialUpgradeParameterList(parameter);
}

int ParameterTables::WithinTable(int level, std::size_t tableSize) {
    // Negative levels are settled before the cast below, which would turn them into huge values
    // and pick the last entry. With 5 entries, -2 gives 0 and 7 gives 4.
    if (tableSize == 0 || level < 0) return tableSize == 0 ? level : 0;
    return static_cast<std::size_t>(level) >= tableSize ? static_cast<int>(tableSize - 1) : level;
}

int ParameterTables::CardLevelPrice(const std::vector<int>& prices, int lvl, const char* listName) {
    // With prices {10, 20, 30}, levels 0 and 1 both cost 10 and level 3 costs 30. An empty list
    // turns level 0 into index -1, which the check below catches along with negative levels.
    const long long index = lvl >= 1 ? static_cast<long long>(lvl) - 1
                                     : std::min<long long>(lvl, static_cast<long long>(prices.size()) - 1);
    if (index < 0 || index >= static_cast<long long>(prices.size())) {
        engine::Log::Error("{0} has no price for level {1} (it holds {2} prices)", listName, lvl, prices.size());
        return 0;
    }
    return prices[static_cast<std::size_t>(index)];
}
