#include "config/CurrencyUpgradesConfig.h"

const std::vector<CurrencyUpgradeParameter>& CurrencyUpgradesConfig::GetUpgradeParameterList(
    CurrencyChangableParameters parameter) const {
    switch (parameter) {
        case CurrencyChangableParameters::SilverModifier: return SilverModifier;
        case CurrencyChangableParameters::GoldModifier: return GoldModifier;
        case CurrencyChangableParameters::SilverPerWave: return SilverPerWave;
        case CurrencyChangableParameters::GoldPerWave: return GoldPerWave;
        case CurrencyChangableParameters::None: break;
    }
    static const std::vector<CurrencyUpgradeParameter> kNone;
    return kNone;
}
