// The pages that open over a run: each dims the field and shows a panel with a title and its
// buttons.
#include <initializer_list>

#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

namespace ui = engine::ui;

namespace {

struct PageButton {
    const char* name;
    ButtonLook look;
    float x, y;  // centre, from the panel's centre
};

// Dims the page, puts a panel of `size` at its centre with `title`, and places the buttons.
engine::SceneObject* Overlay(const UiKit& kit, const char* pageName, engine::Vector2 size, const char* title,
                             std::initializer_list<PageButton> buttons) {
    // A page missing from the scene yields nullptr and nothing is created, so a caller that adds
    // more to the page tests for it first.
    engine::SceneObject* page = kit.Find(pageName);
    if (!page) return nullptr;
    ui::Image& panel = kit.Image(*page, std::string(pageName) + "Panel", "UI/Panel", kWhite, true);
    kit.Pin(panel.gameObject(), kCenter, size);
    // Panel and shade are both put at sibling index 0, so the one made last lies lowest. The shade
    // has to follow the panel, or it would dim the panel as well.
    kit.Shade(*page);
    ui::Text& heading = kit.Label(*page, std::string(pageName) + "Title", title, 76, kGold);
    heading.bold = true;
    // y runs down from the centre, so on a 560 high panel the title sits at -280 + 100 = -180,
    // near the top edge.
    kit.Pin(heading.gameObject(), kCenter, {size.x - 80, 110}, {0, -size.y / 2 + 100});
    for (const PageButton& b : buttons) {
        engine::SceneObject* o = kit.Find(b.name);
        if (!o) continue;
        if (auto* button = o->GetComponent<ui::Button>()) kit.Style(*button, b.look, 60);
        kit.Pin(*o, kCenter, {380, 150}, {b.x, b.y});
        // Moved to the end, a button is drawn over the title and whatever else the page holds so
        // far; several buttons end up in list order.
        o->transform().SetAsLastSibling();
    }
    return page;
}

}  // namespace

void LayOutPausePage(const UiKit& kit) {
    engine::SceneObject* page =
        Overlay(kit, names::PausePage, {760, 560}, "Paused", {{names::ContinueButton, ButtonLook::Primary, 0, 90}});
    if (!page) return;
    // Pausing again is the way out of a run: say so, or a player never finds it.
    ui::Text& end = kit.Label(*page, "PauseEndHint", "Pause again to end the run", 38, kWhite);
    kit.Pin(end.gameObject(), kCenter, {680, 50}, {0, -95});
    // y grows downwards, so -40 lies below the -95 of the line above, and both stay over the
    // button, whose top edge is at 90 - 75 = 15.
    ui::Text& hint = kit.Label(*page, "PauseHint", "Space or Esc to continue", 34, kMuted);
    kit.Pin(hint.gameObject(), kCenter, {680, 50}, {0, -40});
}

void LayOutGameEndPage(const UiKit& kit) {
    // The buttons are 380 wide, so centres at -205 and 205 leave a gap of 30 and reach 395 to each
    // side, inside the panel's 450.
    engine::SceneObject* page = Overlay(kit, names::GameEndPage, {900, 900}, "The heroes have fallen",
                                        {{names::EndGameButton, ButtonLook::Secondary, -205, 330},
                                         {names::RestartButton, ButtonLook::Primary, 205, 330}});
    if (!page) return;
    ui::Image& skull = kit.Image(*page, "GameEndIcon", "UI/IconSkull");
    skull.preserveAspect = true;
    kit.Pin(skull.gameObject(), kCenter, {130, 130}, {0, -235});
    // With all five texts present the row centres are -120, -50, 20, 90 and 160, clear of the
    // buttons, whose top edge is at 330 - 75 = 255.
    kit.Rows({{"GameEndCurWaveText", nullptr},
              {"GameEndHighestWaveText", nullptr},
              {"GameEndEarnedGoldText", "UI/Gold"},
              {"GameEndEarnedDiamondsText", "UI/Diamond"},
              {"GameEndEarnedExperienceText", "UI/IconStar"}},
             0, -120, 70, 760, 40);
}

void LayOutStageCompletedPage(const UiKit& kit) {
    engine::SceneObject* page = Overlay(kit, names::StageCompletedPage, {900, 800}, "Stage completed!",
                                        {{names::StageCompletedMenuButton, ButtonLook::Primary, 0, 280}});
    if (!page) return;
    ui::Image& star = kit.Image(*page, "StageCompletedIcon", "UI/IconStar");
    star.preserveAspect = true;
    kit.Pin(star.gameObject(), kCenter, {150, 150}, {0, -180});
    kit.Rows({{"StageCompletedEarnedGoldText", "UI/Gold"},
              {"StageCompletedEarnedDiamondsText", "UI/Diamond"},
              {"StageCompletedEarnedExperienceText", "UI/IconStar"}},
             0, -40, 76, 760, 44);
}

void LayOutUpgradeCardsPanel(const UiKit& kit) {
    Overlay(kit, names::UpgradeCardsPanelPage, {1020, 1240}, "Choose an upgrade", {});
}

}  // namespace layout
