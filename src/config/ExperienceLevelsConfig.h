#pragma once
// The experience thresholds of the player's levels, ascending.
#include <vector>

#include "config/ExperienceLevel.h"

struct ExperienceLevelsConfig {
    std::vector<ExperienceLevel> ExperienceLevels;
};
