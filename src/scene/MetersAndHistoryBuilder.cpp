/*
 * Builds the meters tables and the run history window. One function lays out a table of heroes by
 * columns and is used twice: hidden in the run layer, with a button that toggles it, and shown on
 * the game end page. The history window starts with an empty history and inactive bars, and its
 * open button sits on the main menu page. The panel and page components keep references to the
 * parts made for them, and the button callbacks test theirs before use. Layers and pages are found
 * by name, so they must be built before this runs.
 */
#include "scene/MetersAndHistoryBuilder.h"

#include <string>

#include "analytics/HeroMeters.h"
#include "engine/Enum.h"
#include "engine/SceneObject.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"
#include "scene/layout/UiKit.h"
#include "ui/HeroMetersPanel.h"
#include "ui/RunHistoryPage.h"

namespace ui = engine::ui;
using layout::UiKit;

namespace {

constexpr float kNameWidth = 200, kCellWidth = 118, kRowHeight = 42, kTableTop = 52;
// The extra 40 is a margin of 20 on each side, and the rows start below a header strip of 52. Four
// rows, for example, would give a height of 52 + 4 * 42 + 12 = 232.
constexpr engine::Vector2 kTableSize{kNameWidth + HeroMetersPanel::kColumns * kCellWidth + 40,
                                     kTableTop + HeroMetersPanel::kHeroes* kRowHeight + 12};

// A table of the meters under `parent`, hidden or shown, with its header and hero names.
HeroMetersPanel& MetersTable(const UiKit& kit, const std::string& name, engine::SceneObject& parent, bool shown) {
    engine::Scene& scene = kit.scene();
    engine::SceneObject& o = pageparts::Panel(scene, name, parent, {0, 0, kTableSize.x, kTableSize.y}, shown);
    auto& panel = o.AddComponent<HeroMetersPanel>();
    // Looked up while the table is built: a HeroMeters added to the scene later is not linked
    // here, and with none the reference stays empty.
    panel.meters = scene.FindFirst<HeroMeters>(true) ? engine::Ref<HeroMeters>(*scene.FindFirst<HeroMeters>(true))
                                                     : engine::Ref<HeroMeters>();
    panel.group = *o.GetComponent<ui::CanvasGroup>();
    panel.group->blocksRaycasts = false;
    // Opaque: what lies under the table (the hero cards at the game's end) does not show through.
    ui::Image& back = kit.Image(o, name + "Back", "UI/Bar", layout::kPanelBack, true);
    back.sliceBorder = 30;
    kit.Stretch(back.gameObject());

    // Positions count from the table's top-left corner, y downwards, so row 2 is at 52 + 2 * 42 =
    // 136.
    const auto cell = [&](const std::string& cellName, const std::string& text, float x, float y, float width,
                          float size, engine::Color color, ui::TextAlignment alignment) -> ui::Text& {
        ui::Text& t = kit.Label(o, cellName, text, size, color, alignment);
        kit.Pin(t.gameObject(), layout::kTopLeft, {width, kRowHeight}, {x, y});
        return t;
    };
    const float left = 20;
    for (int c = 0; c < HeroMetersPanel::kColumns; ++c)
        cell(name + "Header" + std::to_string(c), HeroMetersPanel::kColumnNames[c], left + kNameWidth + c * kCellWidth,
             6, kCellWidth, 24, layout::kMuted, ui::TextAlignment::MiddleRight);
    // Row numbers are cast to HeroType, so the heroes' values must run from 0 without gaps. The
    // table's name starts each cell's name, which keeps the cells of the two tables apart.
    for (int h = 0; h < HeroMetersPanel::kHeroes; ++h) {
        const float y = kTableTop + h * kRowHeight;
        const std::string hero(engine::EnumText(static_cast<HeroType>(h)));
        cell(name + hero, hero, left, y, kNameWidth, 28, layout::kCream, ui::TextAlignment::MiddleLeft);
        for (int c = 0; c < HeroMetersPanel::kColumns; ++c)
            panel.cells[static_cast<std::size_t>(h)][static_cast<std::size_t>(c)] =
                cell(name + hero + std::to_string(c), "0", left + kNameWidth + c * kCellWidth, y, kCellWidth, 28,
                     c == 0 ? layout::kGold : layout::kCream, ui::TextAlignment::MiddleRight);
    }
    return panel;
}

// The pages are raised in the last step, once the table and its button are in the layer, so that
// neither covers an open page.
void BuildRunMeters(const UiKit& kit, engine::SceneObject& runLayer) {
    HeroMetersPanel& panel = MetersTable(kit, names::HeroMetersPanel, runLayer, false);
    // Over the field below the statistics and the parameters column, just above the heroes'
    // health bar and cards.
    kit.Pin(panel.gameObject(), layout::kTop, kTableSize, {0, 1302});
    ui::Button& button = pageparts::Button(kit.scene(), names::MetersButton, runLayer, {0, 0, 120, 120}, "Meters");
    kit.Style(button, layout::ButtonLook::Round, 30);
    kit.Pin(button.gameObject(), layout::kTopRight, {120, 120}, {-304, 34});
    const engine::Ref<HeroMetersPanel> shown = panel;
    button.onClick.Subscribe([shown] {
        if (shown) shown->Toggle();
    });
    // The pages that open over the run stay over the table.
    kit.OnTop({names::PausePage, names::UpgradeCardsPanelPage, names::GameEndPage, names::StageCompletedPage});
}

void BuildGameEndMeters(const UiKit& kit, engine::SceneObject& gameEndPage) {
    HeroMetersPanel& panel = MetersTable(kit, names::GameEndMetersPanel, gameEndPage, true);
    panel.page = *gameEndPage.GetComponent<ui::CanvasGroup>();
    // Below the page's own panel.
    kit.Pin(panel.gameObject(), layout::kCenter, kTableSize, {0, 640});
}

void BuildHistoryPage(const UiKit& kit, engine::SceneObject& menuLayer, engine::SceneObject& mainMenuPage) {
    engine::Scene& scene = kit.scene();
    engine::SceneObject& window = pageparts::Panel(scene, names::HistoryWindow, menuLayer, {0, 0, 1000, 900}, false);
    kit.Pin(window, layout::kCenter, {1000, 900});
    ui::Image& back = kit.Image(window, "HistoryWindowBack", "UI/Bar", {0.1f, 0.12f, 0.19f, 0.96f}, true);
    back.sliceBorder = 30;
    kit.Stretch(back.gameObject());
    auto& page = window.AddComponent<RunHistoryPage>();
    page.group = *window.GetComponent<ui::CanvasGroup>();
    page.titleText = kit.Label(window, "HistoryTitleText", "", 44, layout::kCream);
    // In a window 1000 wide the title spans 130 to 870, and the close button starts at 880.
    kit.Pin(page.titleText->gameObject(), layout::kTop, {740, 70}, {0, 40});  // clear of the close button
    page.latestText = kit.Label(window, "HistoryLatestText", "", 28, layout::kMuted);
    kit.Pin(page.latestText->gameObject(), layout::kBottom, {900, 60}, {0, -50});

    for (int t = 0; t < RunHistoryPage::kTicks; ++t) {
        // Tick 0 lies at the chart's bottom and the last tick at its top, since y grows downwards.
        // With five ticks, tick 1 would be at 150 plus 0.75 of the chart height. kTicks must be at
        // least 2, or the division is by zero.
        const float y = 150 + RunHistoryPage::kChartHeight * (1 - static_cast<float>(t) / (RunHistoryPage::kTicks - 1));
        ui::Image& line = kit.Image(window, "HistoryTickLine" + std::to_string(t), "UI/Bar", {0.3f, 0.34f, 0.45f, 1});
        kit.Pin(line.gameObject(), layout::kTopLeft, {RunHistoryPage::kChartWidth, 2}, {140, y});
        page.tickTexts[static_cast<std::size_t>(t)] = kit.Label(window, "HistoryTick" + std::to_string(t), "", 26,
                                                                layout::kMuted, ui::TextAlignment::MiddleRight);
        // The label is 40 high, so y - 20 centres it on its line. Its right edge, at 24 + 100 =
        // 124, stays 16 clear of the chart's left edge at 140.
        kit.Pin(page.tickTexts[static_cast<std::size_t>(t)]->gameObject(), layout::kTopLeft, {100, 40}, {24, y - 20});
    }
    engine::SceneObject& area = kit.Element(window, "HistoryChartArea");
    kit.Pin(area, layout::kTopLeft, {RunHistoryPage::kChartWidth, RunHistoryPage::kChartHeight}, {140, 150});
    page.chartArea = area;
    // One bar is made for each slot of page.bars, inactive, so that a chart without runs shows
    // none.
    for (std::size_t i = 0; i < page.bars.size(); ++i) {
        ui::Image& bar = kit.Image(area, "HistoryBar" + std::to_string(i), "UI/Bar", layout::kGold);
        bar.gameObject().SetActive(false);
        page.bars[i] = bar;
    }
    // Called after the texts, ticks, chart area and bars are linked, so the page takes its empty
    // state with its parts in place.
    page.SetHistory({}, "");

    ui::Button& close = pageparts::Button(scene, names::HistoryCloseButton, window, {0, 0, 100, 100}, "X");
    kit.Style(close, layout::ButtonLook::Danger, 44);
    kit.Pin(close.gameObject(), layout::kTopRight, {100, 100}, {-20, 20});
    ui::Button& open = pageparts::Button(scene, names::MenuHistoryButton, mainMenuPage, {0, 0, 240, 100}, "History");
    kit.Style(open, layout::ButtonLook::Secondary, 40);
    // On the right, across from the chest.
    kit.Pin(open.gameObject(), layout::kTopRight, {240, 100}, {-40, 1290});

    const engine::Ref<RunHistoryPage> shown = page;
    open.onClick.Subscribe([shown] {
        if (shown) shown->Show(true);
    });
    close.onClick.Subscribe([shown] {
        if (shown) shown->Show(false);
    });
}

}  // namespace

void BuildMetersAndHistory(engine::Scene& scene) {
    const UiKit kit(scene);
    if (engine::SceneObject* run = scene.FindObject(names::GamePlayLayer)) BuildRunMeters(kit, *run);
    if (engine::SceneObject* end = scene.FindObject(names::GameEndPage)) BuildGameEndMeters(kit, *end);
    engine::SceneObject* menu = scene.FindObject(names::MenuLayer);
    engine::SceneObject* main = scene.FindObject(names::MainMenuPage);
    // The window goes into one and its open button into the other, so the history is built only
    // when both exist.
    if (menu && main) BuildHistoryPage(kit, *menu, *main);
}
