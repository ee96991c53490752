#include "scene/TalentTemplates.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TalentCardScript.h"
#include "progression/TalentStagePanelScript.h"
#include "scene/TemplateFields.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

ui::Image& AddImage(engine::Scene& scene, const std::string& name, SceneObject& parent, std::string sprite = {}) {
    ui::Image& image = scene.CreateObject(name, &parent.transform()).AddComponent<ui::Image>();
    image.sprite = std::move(sprite);
    return image;
}

ui::Text& AddText(engine::Scene& scene, const std::string& name, SceneObject& parent) {
    return scene.CreateObject(name, &parent.transform()).AddComponent<ui::Text>();
}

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

ColorPreset PresetField(const engine::Template& t, const char* preset) {
    return {ColorField(t, preset, "card_bottom_panel", {}), ColorField(t, preset, "card_corner", {}),
            ColorField(t, preset, "card_gradient", {})};
}

engine::Ref<TalentCardScript> BuildCard(engine::Scene& scene, const engine::Template& t, SceneObject& stage,
                                        TalentCardType slot) {
    SceneObject& o = scene.CreateObject(std::string(engine::EnumName(slot)) + "Card", &stage.transform());
    auto& card = o.AddComponent<TalentCardScript>();
    card.talentCardType = slot;
    card.canvas_group = o.AddComponent<ui::CanvasGroup>();
    card.card_background = AddImage(scene, "Background", o, Field<std::string>(t, "backgroundSprite", ""));
    card.card_gradient = AddImage(scene, "Gradient", o, Field<std::string>(t, "gradientSprite", ""));
    card.card_glow = AddImage(scene, "Glow", o, Field<std::string>(t, "glowSprite", ""));
    card.card_corner = AddImage(scene, "Corner", o, Field<std::string>(t, "cornerSprite", ""));
    card.card_bottom_panel = AddImage(scene, "BottomPanel", o, Field<std::string>(t, "bottomPanelSprite", ""));
    card.card_icon = AddImage(scene, "Icon", o);
    card.card_value_name_text = AddText(scene, "NameText", o);
    card.card_N1_value_change_text = AddText(scene, "ValueText", o);
    card.buy_available_button_sprite = Field<std::string>(t, "buyAvailableSprite", "");
    card.buy_unavailable_button_sprite = Field<std::string>(t, "buyUnavailableSprite", "");
    ui::Image& buy = AddImage(scene, "BuyButton", o, card.buy_unavailable_button_sprite);
    card.buy_button_image = buy;
    card.price_text = AddText(scene, "PriceText", buy.gameObject());
    auto& button = buy.gameObject().AddComponent<ui::Button>();
    button.onClick.Subscribe([ref = engine::Ref<TalentCardScript>(card)] {
        if (ref) ref->OnClickUpdateButton();
    });
    SceneObject& bought = scene.CreateObject("BoughtPanel", &o.transform());
    AddImage(scene, "BoughtMark", bought, Field<std::string>(t, "boughtSprite", ""));
    bought.SetActive(false);
    card.button_bought_panel = bought;
    card.card_bought_image = AddImage(scene, "UnavailableOverlay", o, Field<std::string>(t, "unavailableSprite", ""));
    card._attack_color = PresetField(t, "attackColor");
    card._defence_color = PresetField(t, "defenceColor");
    card._economic_color = PresetField(t, "economicColor");
    return card;
}

}  // namespace

engine::SceneObject& BuildTalentStage(engine::Scene& scene, const engine::Template& t) {
    SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "TalentStage"));
    auto& stage = o.AddComponent<TalentStagePanelScript>();
    stage.level_number_text = AddText(scene, "LevelNumberText", o);
    stage.first_main_talents = BuildCard(scene, t, o, TalentCardType::FirstMain);
    stage.second_main_talents = BuildCard(scene, t, o, TalentCardType::SecondMain);
    stage.first_minor_talents = BuildCard(scene, t, o, TalentCardType::FirstMinor);
    stage.second_minor_talents = BuildCard(scene, t, o, TalentCardType::SecondMinor);
    return o;
}
