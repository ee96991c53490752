#pragma once
// The level tables of the wallet's parameters. The lookup returns a copy; None gives a new
// empty list.
#include <vector>

#include "config/CurrencyUpgradeParameter.h"
#include "config/Enumerations.h"

struct CurrencyUpgradesConfig {
    std::vector<CurrencyUpgradeParameter> SilverModifier;
    std::vector<CurrencyUpgradeParameter> GoldModifier;
    std::vector<CurrencyUpgradeParameter> SilverPerWave;
    std::vector<CurrencyUpgradeParameter> GoldPerWave;

    std::vector<CurrencyUpgradeParameter> GetUpgradeParameterList(CurrencyChangableParameters parameter) const;
};
