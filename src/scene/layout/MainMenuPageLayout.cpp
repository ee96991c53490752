/*
 * Arranges the main menu page: emblem and titles on its backdrop, then the stage and wave panels,
 * the chest button and the start button. The decorations are made here, while the panels and
 * buttons are looked up by name, and one that is not found is skipped without affecting the rest.
 * Positions are offsets from the edge named in each Pin call, so moving one block means checking
 * its neighbours by hand.
 */
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

namespace ui = engine::ui;

void LayOutMainMenuPage(const UiKit& kit) {
    engine::SceneObject* page = kit.Find(names::MainMenuPage);
    if (!page) return;
    ui::Image& emblem = kit.Image(kit.Backdrop(*page), "MainMenuEmblem", "UI/Emblem");
    emblem.preserveAspect = true;
    kit.Pin(emblem.gameObject(), kTop, {260, 260}, {0, 190});
    ui::Text& title = kit.Label(kit.Backdrop(*page), "MainMenuTitle", "HERO DEFENCE", 120, kGold);
    title.bold = true;
    kit.Pin(title.gameObject(), kTop, {1000, 150}, {0, 450});
    ui::Text& tagline =
        kit.Label(kit.Backdrop(*page), "MainMenuTagline", "Four heroes. One point to hold. Endless waves.", 40, kCream);
    kit.Pin(tagline.gameObject(), kTop, {1000, 60}, {0, 590});
    // The title and tagline read on the field through a dark band behind both.
    ui::Image& band = kit.ImageBehind(title.gameObject(), "MainMenuTitleBack", "UI/Bar", kBar);
    // From 440 to 660 the band covers the title, 450 to 600, and the tagline, 590 to 650, with 10
    // to spare at either end.
    kit.Pin(band.gameObject(), kTop, {1040, 220}, {0, 440});
    // Where the player is: the stage, and how far its waves have been held.
    if (engine::SceneObject* stage = kit.Find(names::CurrentStagePanel)) {
        // Ends at 830, leaving 20 before the wave panel at 850. Inside it the number takes 18 to
        // 68 and the name 70 to 134 of the 150 available.
        kit.Pin(*stage, kTop, {760, 150}, {0, 680});
        ui::Image& chip = kit.Image(*stage, "CurrentStagePanelBack", "UI/Bar", kBar, true);
        kit.Stretch(chip.gameObject());
        if (ui::Text* number = kit.TextOf("StageNumText")) {
            UiKit::Style(*number, 34, kGold, ui::TextAlignment::MiddleCenter, true);
            kit.Pin(number->gameObject(), kTop, {700, 50}, {0, 18});
        }
        if (ui::Text* name = kit.TextOf("StageNameText")) {
            UiKit::Style(*name, 48, kCream, ui::TextAlignment::MiddleCenter, true);
            kit.Pin(name->gameObject(), kTop, {700, 64}, {0, 70});
        }
    }
    if (engine::SceneObject* highest = kit.Find(names::HighestWavePanel)) {
        kit.Pin(*highest, kTop, {760, 120}, {0, 850});
        if (ui::Text* text = kit.TextOf("HighestWaveText")) {
            UiKit::Style(*text, 34, kCream, ui::TextAlignment::MiddleCenter);
            kit.Pin(text->gameObject(), kTop, {440, 46}, {0, 0});
            kit.Backing(*text);
        }
        // The marks start at 56, below the text that ends at 46, and end at 106 within the panel's
        // 120.
        if (engine::SceneObject* holder = kit.Find("WavePointsHolder")) {
            kit.Pin(*holder, kTop, {700, 50}, {0, 56});
            // The wave marks in a row, centred.
            const auto& points = holder->transform().children();
            // Five marks start at -112 and stand at -112, -56, 0, 56 and 112. The count becomes a
            // float before one is subtracted, since an unsigned zero would wrap round to a huge
            // number.
            const float step = 56, first = -step * (static_cast<float>(points.size()) - 1) / 2;
            for (std::size_t i = 0; i < points.size(); ++i) {
                engine::SceneObject& point = points[i]->gameObject();
                if (auto* image = point.GetComponent<ui::Image>()) image->preserveAspect = true;
                kit.Pin(point, kCenter, {44, 44}, {first + step * static_cast<float>(i), 0});
            }
        }
    }
    if (engine::SceneObject* chest = kit.Find(names::ChestOpenButton)) {
        // Negative offsets lift things from the bottom edge. At 470 the chest stays above the
        // start button, whose top is at 250 + 180 = 430.
        kit.Pin(*chest, kBottomLeft, {190, 190}, {40, -470});
        if (auto* image = chest->GetComponent<ui::Image>()) image->preserveAspect = true;
        ui::Text& label = kit.Label(*chest, "ChestOpenButtonCaption", "Chest", 32, kGold);
        label.bold = true;
        kit.Pin(label.gameObject(), kBottom, {150, 44}, {0, 30});
        kit.Backing(label);
    }
    if (engine::SceneObject* start = kit.Find(names::MenuStartButton))
        if (auto* button = start->GetComponent<ui::Button>()) {
            kit.Style(*button, ButtonLook::Primary, 84);
            kit.Pin(*start, kBottom, {600, 180}, {0, -250});
            // Last among its siblings, the button is drawn over the page's other contents.
            start->transform().SetAsLastSibling();
        }
}

}  // namespace layout
