/*
 * Lays out what the menu shows around its pages: the top bar with its two counters, the header,
 * the music button, the navigation tabs and the chest window. Bars and counters go on the menu's
 * backdrop, while existing buttons and texts are found by name, restyled and given icons. Each
 * helper returns quietly when its object is missing. The chest window is raised at the very end,
 * because the earlier steps add and reorder things it has to cover.
 */
#include "engine/Sound.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextBacking.h"
#include "engine/ui/ToggleLook.h"
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"
#include "ui/MusicManager.h"

namespace layout {

namespace ui = engine::ui;

namespace {

void LayOutNavigation(const UiKit& kit, engine::SceneObject& menu) {
    ui::Image& bar = kit.Image(kit.Backdrop(menu), "MenuNavigationBar", "UI/Bar", kBar);
    kit.Pin(bar.gameObject(), kBottom, {1080, 210});
    const struct {
        const char* name;
        const char* icon;
        float x;
    } tabs[] = {{names::MenuMainButton, "UI/IconCastle", -350},
                {names::MenuExploreButton, "UI/IconMap", 0},
                {names::MenuTalentsButton, "UI/IconStar", 350}};
    for (const auto& tab : tabs) {
        engine::SceneObject* o = kit.Find(tab.name);
        if (!o) continue;
        o->transform().SetAsLastSibling();  // over the bar
        auto* button = o->GetComponent<ui::Button>();
        if (!button) continue;
        kit.Style(*button, ButtonLook::Tab, 38);
        kit.Pin(*o, kBottom, {330, 180}, {tab.x, -14});
        // Runs before the icon is added, so it meets only the children the tab came with: its
        // text, and the marker whose name ends in "Pressed".
        for (const engine::Transform* child : o->transform().children()) {
            engine::SceneObject& c = child->gameObject();
            if (c.GetComponent<ui::Text>())
                kit.Stretch(c, 10, 110, 10, 12);
            else if (c.name().ends_with("Pressed")) {
                // The current page's tab: lit behind its icon and label.
                c.transform().SetSiblingIndex(0);
                kit.Stretch(c);
                ui::Image& lit = c.AddComponent<ui::Image>();
                lit.sprite = "UI/TabSelected";
                lit.sliceBorder = 40;
            }
        }
        ui::Image& icon = kit.Image(*o, std::string(tab.name) + "Icon", tab.icon);
        icon.preserveAspect = true;
        // The icon takes 14 to 110 from the tab's top, which is why the label above is inset by
        // 110: it gets the 58 left between the icon and the 12 at the bottom.
        kit.Pin(icon.gameObject(), kTop, {96, 96}, {0, 14});
    }
}

void LayOutMusicButton(const UiKit& kit) {
    engine::SceneObject* o = kit.Find(names::MusicButton);
    if (!o) return;
    auto* button = o->GetComponent<ui::Button>();
    if (!button) return;
    kit.Style(*button, ButtonLook::Round);
    kit.Pin(*o, kTopRight, {120, 120}, {-40, 30});
    for (const engine::Transform* child : o->transform().children())
        if (auto* label = child->gameObject().GetComponent<ui::Text>()) label->text.clear();  // the icon says it
    ui::Image& icon = kit.Image(*o, "MusicButtonIcon", "UI/MusicOn");
    kit.Stretch(icon.gameObject(), 22, 22, 22, 26);
    ui::ToggleLook& look = o->AddComponent<ui::ToggleLook>();
    look.icon = icon;
    look.onSprite = "UI/MusicOn";
    look.offSprite = "UI/MusicOff";
    // Asked through a callback, so the icon follows the audio source's own mute flag and no second
    // copy of the state is kept. With no manager or no source the music counts as on.
    look.isOn = [] {
        return !(MusicManager::Instance && MusicManager::Instance->audioSource &&
                 MusicManager::Instance->audioSource->mute);
    };
}

// The open chest window dims the menu around it and keeps presses from reaching it: a shade
// reaching from the window's edges to the game's frame (the menu layer covers it), then the
// window's frame over it.
void LayOutChestWindowShade(const UiKit& kit) {
    engine::SceneObject* window = kit.Find(names::ChestWindow);
    if (!window) return;
    auto* own = window->GetComponent<ui::Image>();
    // A window without a picture has no frame to rebuild. This also stops a second run, since the
    // first one empties the sprite.
    if (!own || own->sprite.empty()) return;
    ui::Image& frame = kit.Image(*window, "ChestWindowFrame", own->sprite, own->color, true);
    frame.sliceBorder = 48;  // a thin rim at any size, clear of the title inside it
    kit.Stretch(frame.gameObject());
    // Emptied only after the frame has copied the sprite and colour. The window's own image would
    // otherwise still draw the old picture beneath its children, the shade included.
    own->sprite.clear();
    own->color = {0, 0, 0, 0};
    ui::Image& shade = kit.Image(*window, "ChestWindowShade", "", kShade, true);
    // Catches presses that land beside the window, which would otherwise go through to the menu.
    shade.raycastTarget = true;
    const engine::Rect frameRect{0, 0, ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight};
    const engine::Rect at = kit.Place(*window).PlaceIn(frameRect);
    // Negative insets push each edge outwards by its distance to the frame. In a frame 1080 wide,
    // a window at x 90 and 900 wide gets -90 on the left and -(1080 - 90 - 900) = -90 on the
    // right.
    kit.Stretch(shade.gameObject(), -at.x, -at.y, -(frameRect.width - at.x - at.width),
                -(frameRect.height - at.y - at.height));
}

}  // namespace

void LayOutMenuLayer(const UiKit& kit) {
    engine::SceneObject* menu = kit.Find(names::MenuLayer);
    if (!menu) return;
    engine::SceneObject& backdrop = kit.Backdrop(*menu);
    ui::Image& top = kit.Image(backdrop, "MenuTopBar", "UI/Bar", kBar);
    kit.Pin(top.gameObject(), kTop, {1040, 150}, {0, 18});
    // Each counter is 320 wide: gold spans 60 to 380 and diamonds 400 to 720, leaving the right of
    // the bar to the music button.
    kit.Counter(backdrop, "MenuGoldText", "Gold", "UI/Gold", kGold, {60, 34}, 320);
    kit.Counter(backdrop, "MenuDiamondsText", "Diamonds", "UI/Diamond", kDiamond, {400, 34}, 320);
    if (ui::Text* header = kit.TextOf(names::MenuHeaderText)) {
        UiKit::Style(*header, 72, kCream, ui::TextAlignment::MiddleCenter, true);
        kit.Pin(header->gameObject(), kTop, {440, 100}, {0, 200});
        // The main page has no header: no bar then.
        ui::TextBacking& backing = header->gameObject().AddComponent<ui::TextBacking>();
        backing.text = *header;
        backing.back = kit.Backing(*header);
    }
    LayOutMusicButton(kit);
    LayOutNavigation(kit, *menu);
    LayOutChestWindowShade(kit);
    // Has to follow LayOutNavigation, which makes the tabs the last siblings; raised earlier, the
    // window could end up behind them.
    kit.OnTop({names::ChestWindow});
}

}  // namespace layout
