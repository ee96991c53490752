#pragma once
// Where a parameter's level table is found, and the price rule of both price lists. Shared by
// the permanent and the run upgrades.
#include <span>
#include <vector>

#include "config/CurrencyUpgradesConfig.h"
#include "config/Enumerations.h"
#include "config/HeroUpgradesConfig.h"

class ParameterTables {
public:
    // Empty for None, for a special parameter of another hero and for a missing configuration;
    // an empty table is never upgradable and never indexed.
    static std::span<const CurrencyUpgradeParameter> Currency(const CurrencyUpgradesConfig* config,
                                                              CurrencyChangableParameters parameter);
    static std::span<const StandartUpgradeParameter> Standart(const HeroUpgradesConfigList& heroes, HeroType heroType,
                                                              StandartChangableParameters parameter);
    static std::span<const SpecialUpgradeParameter> Special(const HeroUpgradesConfigList& heroes, HeroType heroType,
                                                            SpecialChangableParameters parameter);

    // A stored level as an index into a table of `tableSize` entries: a level past either end reads
    // as the nearest end. An empty table is never indexed and keeps the level as it is.
    static int WithinTable(int level, std::size_t tableSize);

    // The price of level `lvl`: entry lvl - 1 from level 1 up, the first entry for level 0. A
    // level past the end of the list (which the loader rules out) costs 0 and logs an error.
    static int CardLevelPrice(const std::vector<int>& prices, int lvl, const char* listName);
};
