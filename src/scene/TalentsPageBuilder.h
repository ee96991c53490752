#pragma once
#include <memory>
#include <vector>

#include "config/TalentsTreeConfig.h"
#include "engine/Scene.h"
#include "ui/MenuPagesManager.h"

// The talent tree inside the menu's talent page: the level panel, one button and one page per
// hero (the swordsman's shown first), each page holding that hero's column of stages.
void BuildTalentsPage(engine::Scene& scene, engine::SceneObject& talentsPage,
                      const std::vector<std::shared_ptr<TalentsTreeConfig>>& trees,
                      engine::Ref<MenuPagesManager> menuPages);
