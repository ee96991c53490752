#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

namespace ui = engine::ui;

void LayOutMainMenuPage(const UiKit& kit) {
    engine::SceneObject* page = kit.Find(names::MainMenuPage);
    if (!page) return;
    ui::Image& emblem = kit.Image(*page, "MainMenuEmblem", "UI/Emblem", kWhite, true);
    emblem.preserveAspect = true;
    kit.Pin(emblem.gameObject(), kTop, {260, 260}, {0, 190});
    ui::Text& title = kit.Label(*page, "MainMenuTitle", "HERO DEFENCE", 120, kGold);
    title.bold = true;
    kit.Pin(title.gameObject(), kTop, {1000, 150}, {0, 450});
    ui::Text& tagline = kit.Label(*page, "MainMenuTagline", "Four heroes. One point to hold. Endless waves.", 40, kCream);
    kit.Pin(tagline.gameObject(), kTop, {1000, 60}, {0, 590});
    if (engine::SceneObject* start = kit.Find(names::MenuStartButton))
        if (auto* button = start->GetComponent<ui::Button>()) {
            kit.Style(*button, ButtonLook::Primary, 84);
            kit.Pin(*start, kBottom, {600, 180}, {0, -250});
            start->transform().SetAsLastSibling();
        }
}

}  // namespace layout
