#pragma once
#include "engine/Scene.h"

// The hero meters' tables (the run screen's, shown by its button, and the game-end page's) and
// the menu's run history page with its chart, each built and placed in the reference layout.
// Runs after the main scene's pages exist.
void BuildMetersAndHistory(engine::Scene& scene);
