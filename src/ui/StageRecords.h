#pragma once
// How the menu panels find the stage the player is on.
#include "config/GameWavesConfig.h"

inline constexpr const char* kStageKey = "stage";

// The stage's record, or nullptr when the configuration has none at that index.
inline const Stage* StageRecord(const GameWavesConfig* config, int stage) {
    if (!config || stage < 0 || stage >= static_cast<int>(config->stages.size())) return nullptr;
    return &config->stages[static_cast<std::size_t>(stage)];
}
