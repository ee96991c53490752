/*
 * Wraps the list of diamond drop settings, whose entries name their enemy type.
 */
#pragma once
#include <vector>

#include "config/EnemyDiamondSettings.h"

struct EnemyDiamondConfig {
    std::vector<EnemyDiamondSettings> enemies_and_diamonds_settings;
};
