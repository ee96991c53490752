#pragma once
#include "engine/Scene.h"
#include "ui/MenuPagesManager.h"

// The exploration shop inside the menu's explore page: the currency cards, the hero buttons and
// one page of hero cards per hero (the swordsman's shown first).
void BuildExplorePage(engine::Scene& scene, engine::SceneObject& explorePage, engine::Ref<MenuPagesManager> menuPages);
