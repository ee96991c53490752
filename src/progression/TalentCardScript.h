#pragma once
#include <string>

#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TalentCardType.h"
#include "upgrades/ColorPreset.h"

class TalentStagePanelScript;

// One talent of a hero's tree: its parameter, bonus and diamond price, whether it can be bought
// yet, and the purchase. Owned talents give their bonus to the talents manager once per run of
// the program, when their card is first shown.
class TalentCardScript final : public engine::Component {
public:
    bool isButtonAvailable = false;
    bool isButtonBough = false;
    TalentCardType talentCardType = TalentCardType::None;
    engine::Ref<engine::ui::CanvasGroup> canvas_group;
    engine::Ref<engine::ui::Image> card_icon, card_background, card_bottom_panel, card_corner, card_gradient, card_glow;
    engine::Ref<engine::ui::Text> card_value_name_text, card_N1_value_change_text, price_text;
    engine::Ref<engine::ui::Image> buy_button_image;
    engine::Ref<engine::SceneObject> button_bought_panel;
    engine::Ref<engine::ui::Image> card_bought_image;
    ColorPreset _defence_color, _attack_color, _economic_color;
    std::string buy_available_button_sprite, buy_unavailable_button_sprite;
    engine::Ref<TalentStagePanelScript> talent_stage_manager;
    std::string new_card_icon;
    StandartChangableParameters parameter = StandartChangableParameters::None;
    SpecialChangableParameters special_parameter = SpecialChangableParameters::None;
    float new_N1_value = 0, new_N2_value = 0;
    float price = 0;
    bool isExtraValueAlreadyAdded = false;

    void SetUpCard(TalentStagePanelScript& stage, StandartChangableParameters parameter, float new_value, float price);
    void SetUpSpecialCard(TalentStagePanelScript& stage, SpecialChangableParameters parameter, float new_N1_value,
                          float new_N2_value, float price);
    void UpdateCardView();
    // The buy button: spends the diamonds, keeps the ownership and opens the cards that follow.
    void OnClickUpdateButton();
    void TurnCard(bool turn);
    void CheckIsButtonAvailable();
    std::string GetPlayerPrefsName() const;
    bool CheckIsCardAlreadyBought() const;

    static std::string GetParameterName(StandartChangableParameters parameter);
    static std::string GetSpecialParameterName(SpecialChangableParameters parameter);

    void Inspect(engine::Inspector& in) const override;

private:
    void ShowView(const std::string& caption);
    void ShowOwned();
    void AddExtraValueToParameter(HeroType heroType);
    void Paint(const ColorPreset& preset);
    void LoadIcon(const std::string& parameterName);
};
