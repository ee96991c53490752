#pragma once
// A stage: a named map and its waves. Waves are shared records compared by identity: the wave
// manager appends generated endless waves to the last stage and later removes exactly those.
#include <memory>
#include <string>
#include <vector>

#include "config/Enumerations.h"
#include "config/WaveConfig.h"

struct Stage {
    std::string stageName = "Dark Space";
    StageMapType stageMapType = StageMapType::Forest;
    std::vector<std::shared_ptr<WaveConfig>> waves;
};
