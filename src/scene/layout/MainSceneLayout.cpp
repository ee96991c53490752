/*
 * Runs every page's layout over an already built scene, adding the canvas component first if it is
 * missing. Without a "Canvas" object nothing is laid out; the debug page is added after all the
 * others.
 */
#include "engine/ui/Canvas.h"
#include "scene/layout/PageLayouts.h"

void LayOutMainScene(engine::Scene& scene) {
    const layout::UiKit kit(scene);
    engine::SceneObject* canvas = kit.Find("Canvas");
    if (!canvas) return;
    if (!canvas->GetComponent<engine::ui::Canvas>()) canvas->AddComponent<engine::ui::Canvas>();
    layout::LayOutMenuLayer(kit);
    layout::LayOutMainMenuPage(kit);
    layout::LayOutExplorePage(kit);
    layout::LayOutTalentsTreePage(kit);
    layout::LayOutRunHud(kit);
    layout::LayOutPausePage(kit);
    layout::LayOutGameEndPage(kit);
    layout::LayOutStageCompletedPage(kit);
    layout::LayOutUpgradeCardsPanel(kit);
    layout::BuildDebugOptionsPanel(kit);
}
