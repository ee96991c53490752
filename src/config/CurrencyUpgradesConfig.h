#pragma once
// The level tables of the wallet's parameters. The lookup returns the loaded table itself (cards
// and panels ask on every refresh); None gives an empty table.
#include <vector>

#include "config/CurrencyUpgradeParameter.h"
#include "config/Enumerations.h"

struct CurrencyUpgradesConfig {
    std::vector<CurrencyUpgradeParameter> SilverModifier;
    std::vector<CurrencyUpgradeParameter> GoldModifier;
    std::vector<CurrencyUpgradeParameter> SilverPerWave;
    std::vector<CurrencyUpgradeParameter> GoldPerWave;

    const std::vector<CurrencyUpgradeParameter>& GetUpgradeParameterList(CurrencyChangableParameters parameter) const;
};
