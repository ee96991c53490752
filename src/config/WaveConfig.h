#pragma once
// One wave: its enemy groups, how long their spawning takes and what finishing it pays.
#include <vector>

#include "config/EnemyConfig.h"
#include "config/RerollSettings.h"

struct WaveConfig {
    float waveDuration = 0;  // seconds
    std::vector<EnemyConfig> enemies;
    float SilverPerWave = 0;
    float GoldPerWave = 0;
    float SilverGiftForSkip = 0;
    std::vector<RerollSettings> rerolls;
};
