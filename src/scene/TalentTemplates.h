#pragma once
// The talent tree's stage panel: its four cards, each with its artwork, texts, buy button and
// overlays, and the colour presets and sprites the template names.
#include "engine/Resources.h"
#include "engine/Scene.h"

engine::SceneObject& BuildTalentStage(engine::Scene& scene, const engine::Template& t);
