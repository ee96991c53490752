#pragma once
#include "engine/Scene.h"

// The in-run parameters panel, a column at the right of the run layer: one button per hero, the three page
// buttons and the attack, defence and economics pages with one card per parameter.
void BuildParametersPanel(engine::Scene& scene, engine::SceneObject& runLayer);
