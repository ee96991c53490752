#pragma once
// Every stage of the game, in the order they are played.
#include <vector>

#include "config/Stage.h"

struct GameWavesConfig {
    std::vector<Stage> stages;
};
