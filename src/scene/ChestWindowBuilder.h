#pragma once
#include "config/GameContent.h"
#include "engine/Scene.h"
#include "ui/CanvasGroupToggle.h"

// The idle chest: its manager, the window in the menu layer with its texts and claim and close
// buttons, the open button on the main menu page, and the chest's small counters.
void BuildChestWindow(engine::Scene& scene, const GameContent& content, engine::SceneObject& menuLayer,
                      engine::SceneObject& mainMenuPage, engine::Ref<CanvasGroupToggle> toggle);
