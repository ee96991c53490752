/*
 * Builds one stage of the talent tree from a template: a level number followed by a row of four
 * cards. BuildTalentStage makes the stage object and calls BuildCard once per slot, keeping each
 * card in the stage script. BuildCard creates the card's layers, texts and buy button, and takes
 * sprites and colour presets from the template's data. Prices, names and bonuses are left empty
 * for the card's script, and the finished stage is returned without a parent.
 */
#include "scene/TalentTemplates.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TalentCardScript.h"
#include "progression/TalentStagePanelScript.h"
#include "scene/LayoutRect.h"
#include "scene/PageParts.h"
#include "scene/TemplateFields.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// A card is 215 x 100 reference pixels; a stage is a row of four of them after its level.
constexpr float kCardWidth = 215, kCardHeight = 100;
// Placed from the card's own centre, it spans -107.5 to 107.5 across and -50 to 50 down. The
// layers that cover the card share it.
constexpr engine::Rect kWholeCard = FromTop(-kCardWidth / 2, -kCardHeight / 2, kCardWidth, kCardHeight);

ui::Image& AddImage(engine::Scene& scene, const std::string& name, SceneObject& parent, engine::Rect rect,
                    std::string sprite = {}) {
    return pageparts::Image(scene, name, parent, rect, sprite);
}

ui::Text& AddText(engine::Scene& scene, const std::string& name, SceneObject& parent, engine::Rect rect, float size) {
    return pageparts::Text(scene, name, parent, rect, {}, size);
}

// Reads one colour out of a preset object in the template. A missing preset, one that is not an
// object, or a missing part quietly gives the fallback. A part that is there but malformed stops
// the build: [1, 0, 0] has no fourth number, so the conversion throws and is reported again with
// the file, preset and part named.
engine::Color ColorField(const engine::Template& t, const char* preset, const char* part, engine::Color fallback) {
    const auto presetIt = t.data.find(preset);
    if (presetIt == t.data.end() || !presetIt->is_object()) return fallback;
    const auto it = presetIt->find(part);
    if (it == presetIt->end()) return fallback;
    try {
        const auto rgba = it->get<std::array<float, 4>>();
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    } catch (const nlohmann::json::exception&) {
        throw ConfigError(engine::Resources::PathOf(t.path, ".json").string() + ": " + preset + "." + part +
                          ": expected four numbers (red, green, blue, alpha)");
    }
}

// The colours are passed by position, so this order has to match the fields of ColorPreset. A part
// the template leaves out gets a default Color.
ColorPreset PresetField(const engine::Template& t, const char* preset) {
    return {ColorField(t, preset, "card_bottom_panel", {}), ColorField(t, preset, "card_corner", {}),
            ColorField(t, preset, "card_gradient", {})};
}

engine::Ref<TalentCardScript> BuildCard(engine::Scene& scene, const engine::Template& t, SceneObject& stage,
                                        TalentCardType slot) {
    // The slot's numeric value is its column, with a step of 215 + 5 = 220. Value 2 starts at -395
    // + 440 = 45, and value 3 ends at 265 + 215 = 480. Reordering TalentCardType would move the
    // cards in the row.
    const float x = -395 + static_cast<float>(static_cast<int>(slot)) * (kCardWidth + 5);
    SceneObject& o = pageparts::Element(scene, std::string(engine::EnumName(slot)) + "Card", stage,
                                        FromTop(x, -kCardHeight / 2, kCardWidth, kCardHeight));
    auto& card = o.AddComponent<TalentCardScript>();
    card.talentCardType = slot;
    card.canvas_group = o.AddComponent<ui::CanvasGroup>();
    card.card_background = AddImage(scene, "Background", o, kWholeCard, Field<std::string>(t, "backgroundSprite", ""));
    card.card_gradient = AddImage(scene, "Gradient", o, kWholeCard, Field<std::string>(t, "gradientSprite", ""));
    card.card_glow = AddImage(scene, "Glow", o, kWholeCard, Field<std::string>(t, "glowSprite", ""));
    card.card_corner =
        AddImage(scene, "Corner", o, FromTop(-107, -50, 30, 30), Field<std::string>(t, "cornerSprite", ""));
    card.card_bottom_panel =
        AddImage(scene, "BottomPanel", o, FromTop(-107, 18, 215, 32), Field<std::string>(t, "bottomPanelSprite", ""));
    // The caption has up to three lines of its own: it takes the card's height beside the icon,
    // and the bonus goes under the icon, so that both read at half the reference size.
    card.card_icon = AddImage(scene, "Icon", o, FromTop(-100, -46, 40, 40));
    card.card_value_name_text = AddText(scene, "NameText", o, FromTop(-56, -50, 150, 64), 20);
    // The icon ends at -46 + 40 = -6, where this text begins, and the text ends at 18, where the
    // bottom panel begins. Making either taller causes an overlap.
    card.card_N1_value_change_text = AddText(scene, "ValueText", o, FromTop(-106, -6, 70, 24), 20);
    card.buy_available_button_sprite = Field<std::string>(t, "buyAvailableSprite", "");
    card.buy_unavailable_button_sprite = Field<std::string>(t, "buyUnavailableSprite", "");
    // The button starts with the unavailable look. The image and the Button component share one
    // object, so hiding that object removes both the look and the press.
    ui::Image& buy = AddImage(scene, "BuyButton", o, FromTop(-95, 20, 190, 28), card.buy_unavailable_button_sprite);
    card.buy_button_image = buy;
    // Beside the buy button, not in it: an owned card hides the button and reads "BOUGHT" here.
    card.price_text = AddText(scene, "PriceText", o, FromTop(-95, 20, 190, 28), 22);
    card.price_text->shadow = true;  // a red price on the red cards' panel
    auto& button = buy.gameObject().AddComponent<ui::Button>();
    // The handler holds a Ref, not the local reference, and a press does nothing once that Ref
    // tests empty.
    button.onClick.Subscribe([ref = engine::Ref<TalentCardScript>(card)] {
        if (ref) ref->OnClickUpdateButton();
    });
    // The mark is a child of this panel, so switching the panel alone shows or hides it. It starts
    // inactive, as a new card is not yet owned.
    SceneObject& bought = pageparts::Element(scene, "BoughtPanel", o, kWholeCard);
    AddImage(scene, "BoughtMark", bought, FromTop(70, 19, 30, 30), Field<std::string>(t, "boughtSprite", ""));
    bought.SetActive(false);
    card.button_bought_panel = bought;
    card.card_bought_image =
        AddImage(scene, "UnavailableOverlay", o, kWholeCard, Field<std::string>(t, "unavailableSprite", ""));
    // All three presets are stored on each card, and none is applied here.
    card._attack_color = PresetField(t, "attackColor");
    card._defence_color = PresetField(t, "defenceColor");
    card._economic_color = PresetField(t, "economicColor");
    return card;
}

}  // namespace

// The caller has to put the returned object into the tree. Inside it, the level number spans -500
// to -400 and the first card starts at -395.
engine::SceneObject& BuildTalentStage(engine::Scene& scene, const engine::Template& t) {
    // The stage itself has no placement: the row of the column it is put in places it.
    SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "TalentStage"));
    auto& stage = o.AddComponent<TalentStagePanelScript>();
    stage.level_number_text = AddText(scene, "LevelNumberText", o, FromTop(-500, -25, 100, 50), 24);
    // The slot passed here must match the field it is stored in, as it also sets the card's type,
    // its place in the row and its object name.
    stage.first_main_talents = BuildCard(scene, t, o, TalentCardType::FirstMain);
    stage.second_main_talents = BuildCard(scene, t, o, TalentCardType::SecondMain);
    stage.first_minor_talents = BuildCard(scene, t, o, TalentCardType::FirstMinor);
    stage.second_minor_talents = BuildCard(scene, t, o, TalentCardType::SecondMinor);
    return o;
}
