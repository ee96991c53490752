#pragma once
// One layout per page or panel of the main scene. Each finds the objects the scene builders made
// by their names, places them in the reference layout, gives them their look and adds what only
// the screen needs (backgrounds, captions, icons). A page that is not in the scene is skipped.
#include "scene/layout/UiKit.h"

namespace layout {

void LayOutMenuLayer(const UiKit& kit);
void LayOutMainMenuPage(const UiKit& kit);
void LayOutExplorePage(const UiKit& kit);
void LayOutTalentsTreePage(const UiKit& kit);
void LayOutRunHud(const UiKit& kit);
void LayOutPausePage(const UiKit& kit);
void LayOutGameEndPage(const UiKit& kit);
void LayOutStageCompletedPage(const UiKit& kit);
void LayOutUpgradeCardsPanel(const UiKit& kit);
// The developer's panel (add gold, diamonds, experience), hidden until F1 opens it.
void BuildDebugOptionsPanel(const UiKit& kit);

}  // namespace layout

// Lays out every page of the main scene; called once the builders have made its objects.
void LayOutMainScene(engine::Scene& scene);
