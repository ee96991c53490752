#pragma once
#include "engine/Scene.h"

// What the game offers whoever drives it: the `state` sections (managers, heroes, enemies,
// pages) and the debug commands.
void RegisterDriverHooks(engine::Scene& scene);
