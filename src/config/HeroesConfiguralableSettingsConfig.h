/*
 * Wraps the list of fixed hero settings, whose entries name their hero.
 */
#pragma once
#include <vector>

#include "config/HeroConfigurableSettings.h"

struct HeroesConfiguralableSettingsConfig {
    std::vector<HeroConfigurableSettings> heroConfigurableSettings;
};
