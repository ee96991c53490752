#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

// The page's contents come with the talent trees; until then it has its panel and title.
void LayOutTalentsTreePage(const UiKit& kit) {
    engine::SceneObject* page = kit.Find(names::TalentsTreePage);
    if (!page) return;
    engine::ui::Image& panel = kit.Image(*page, "TalentsPanel", "UI/Panel", kWhite, true);
    kit.Pin(panel.gameObject(), kTop, {1000, 1340}, {0, 320});
    engine::ui::Text& title = kit.Label(*page, "TalentsTitle", "Talents", 72, kCream);
    title.bold = true;
    kit.Pin(title.gameObject(), kTop, {900, 100}, {0, 200});
}

}  // namespace layout
