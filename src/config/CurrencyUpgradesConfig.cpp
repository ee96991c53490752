/*
 * Finds the loaded level table for a currency parameter and returns it by reference.
 */
#include "config/CurrencyUpgradesConfig.h"

#include "config/ParameterMembers.h"

const std::vector<CurrencyUpgradeParameter>& CurrencyUpgradesConfig::GetUpgradeParameterList(
    CurrencyChangableParameters parameter) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<CurrencyUpgradeParameter> kNone;
    const auto* table = CurrencyMember(*this, parameter);
    return table ? *table : kNone;
}
