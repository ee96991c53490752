#pragma once
// One entry of a currency parameter's level table.

struct CurrencyUpgradeParameter {
    float level_parameter_value = 0;
    float time_gold = 0;
};
