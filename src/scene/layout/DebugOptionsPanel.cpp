/*
 * Adds a hidden page of debug buttons under the canvas, each running one action of
 * CustomSRDebugOptions. Without a canvas nothing is built. A local table pairs each button's
 * object name with its label and action, and one loop turns the rows into a column of buttons.
 */
#include <functional>
#include <string>

#include "core/CustomSRDebugOptions.h"
#include "engine/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

namespace ui = engine::ui;

void BuildDebugOptionsPanel(const UiKit& kit) {
    engine::SceneObject* canvas = kit.Find("Canvas");
    if (!canvas) return;
    engine::SceneObject& page = kit.Element(*canvas, names::DebugOptionsPage);
    kit.Stretch(page);
    auto& group = page.AddComponent<ui::CanvasGroup>();
    // All three settings are needed to put the page away: alpha alone would hide it yet let it go
    // on taking presses.
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    ui::Image& panel = kit.Image(page, "DebugOptionsPanel", "UI/Panel");
    panel.raycastTarget = true;
    kit.Pin(panel.gameObject(), kTop, {760, 620}, {0, 420});
    ui::Text& title = kit.Label(page, "DebugOptionsTitle", "Debug options (F1)", 52, kGold);
    kit.Pin(title.gameObject(), kTop, {700, 90}, {0, 450});

    // The actions fetch the options instance when pressed, not while the page is being built.
    const struct {
        const char* name;
        std::string label;
        std::function<void()> action;
    } options[] = {
        {"DebugAddGoldButton", engine::Format("+{0} gold", CustomSRDebugOptions::kGold),
         [] { CustomSRDebugOptions::Instance().AddGold(); }},
        {"DebugAddDiamondsButton", engine::Format("+{0} diamonds", CustomSRDebugOptions::kDiamonds),
         [] { CustomSRDebugOptions::Instance().AddDiamonds(); }},
        {"DebugAddExperienceButton", engine::Format("+{0} experience", CustomSRDebugOptions::kExperience),
         [] { CustomSRDebugOptions::Instance().AddExperience(); }},
    };
    // Buttons are 120 high at steps of 150: tops at 570, 720 and 870, the last ending at 990,
    // within the panel that reaches 1040.
    float y = 570;
    for (const auto& option : options) {
        engine::SceneObject& o = kit.Element(page, option.name);
        auto& button = o.AddComponent<ui::Button>();
        button.onClick.Subscribe(option.action);
        kit.Label(o, std::string(option.name) + "Label", option.label, 44);
        kit.Style(button, ButtonLook::Secondary, 44);
        kit.Pin(o, kTop, {560, 120}, {0, y});
        y += 150;
    }
}

}  // namespace layout
