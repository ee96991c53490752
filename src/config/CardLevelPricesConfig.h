#pragma once
// The prices of upgrade cards by level: silver cards during a run, gold in the exploration shop.
#include <vector>

struct CardLevelPricesConfig {
    std::vector<int> SilverVardLevelPrices;
    std::vector<int> GoldVardLevelPrices;
};
