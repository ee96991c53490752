#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

// The page's contents come with the exploration shop; the menu header names it.
void LayOutExplorePage(const UiKit& kit) {
    engine::SceneObject* page = kit.Find(names::ExplorePage);
    if (!page) return;
    engine::ui::Image& panel = kit.Image(*page, "ExplorePanel", "UI/Panel", kWhite, true);
    kit.Pin(panel.gameObject(), kTop, {1000, 1340}, {0, 320});
}

}  // namespace layout
