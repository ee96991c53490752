/*
 * Runs one card of a talent stage: its look, whether it can be bought, the purchase and the bonus
 * it gives a hero. The stage fills the card through one of two set-up methods, for a standard or a
 * special parameter, and both end in ShowView by way of UpdateCardView. ShowView looks up the
 * stored ownership, hands an owned card's bonus to the talents manager and works out availability
 * from the parent card and the reached level. A click relies on that availability, pays, stores
 * the ownership and tells the stage.
 */
#include "progression/TalentCardScript.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "progression/TalentStagePanelScript.h"
#include "progression/TalentsManager.h"

namespace {

constexpr const char* kBought = "BOUGHT";

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActiveOf(const engine::Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

// The line breaks are part of the caption and split it over the card's lines; None gives an empty
// text.
std::string TalentCardScript::GetParameterName(StandartChangableParameters parameter) {
    switch (parameter) {
        case StandartChangableParameters::AttackDamage: return "Attack\nDamage";
        case StandartChangableParameters::AttackSpeed: return "Attack\nSpeed";
        case StandartChangableParameters::CritChance: return "Crit\nChance";
        case StandartChangableParameters::CritModifier: return "Crit\nModifier";
        case StandartChangableParameters::Health: return "Health";
        case StandartChangableParameters::HealthRegenSpeed: return "Regen\neration";
        case StandartChangableParameters::DefensePercent: return "Defence\nPercent";
        case StandartChangableParameters::None: break;
    }
    return {};
}

std::string TalentCardScript::GetSpecialParameterName(SpecialChangableParameters parameter) {
    switch (parameter) {
        case SpecialChangableParameters::AbsoluteDefendse: return "Absolute\nDefense";
        case SpecialChangableParameters::ChangeStance: return "Fight\nDefense\nStence";
        case SpecialChangableParameters::DoubleShot: return "Double\nShot";
        case SpecialChangableParameters::RapidFire: return "High\nSpeed\nShooting";
        case SpecialChangableParameters::AoEDamagePercent: return "Area Of\nEffect";
        case SpecialChangableParameters::FireballDamagePercent: return "FireBall";
        case SpecialChangableParameters::AllHealChance: return "Area Of\nHeal";
        case SpecialChangableParameters::ProtectiveCharm: return "Protective\nCharm";
        case SpecialChangableParameters::None: break;
    }
    return {};
}

void TalentCardScript::LoadIcon(const std::string& parameterName) {
    const std::string path = "UpdateCardIcons/" + parameterName;
    // The path is kept without its extension. When neither kind of picture exists, the icon set
    // before stays.
    if (engine::Resources::Exists(path, ".png") || engine::Resources::Exists(path, ".svg")) new_card_icon = path;
}

void TalentCardScript::Paint(const ColorPreset& preset) {
    if (card_gradient) card_gradient->color = preset.card_gradient;
    // The glow shares the gradient's colour; the preset's card_gradient serves both.
    if (card_glow) card_glow->color = preset.card_gradient;
    if (card_corner) card_corner->color = preset.card_corner;
    if (card_bottom_panel) card_bottom_panel->color = preset.card_bottom_panel;
}

void TalentCardScript::SetUpCard(TalentStagePanelScript& stage, StandartChangableParameters standart, float new_value,
                                 float cost) {
    // Stage, parameter, value and price must all be in place before UpdateCardView, which reads
    // them for the texts, the ownership and the bonus.
    talent_stage_manager = stage;
    parameter = standart;
    new_N1_value = new_value;
    price = cost;
    LoadIcon(std::string(engine::EnumName(standart)));
    UpdateCardView();
    const auto value = static_cast<int>(standart);
    // The colour follows the enum's numeric values, 1 to 4 for attack and 5 to 7 for defence, so
    // reordering the enum would recolour cards.
    if (value >= 1 && value <= 4)
        Paint(_attack_color);
    else if (value >= 5 && value <= 7)
        Paint(_defence_color);
    else
        engine::Log::Warning("Parameter {0} is not defined!", standart);
}

void TalentCardScript::SetUpSpecialCard(TalentStagePanelScript& stage, SpecialChangableParameters special, float n1,
                                        float n2, float cost) {
    talent_stage_manager = stage;
    special_parameter = special;
    new_N1_value = n1;
    // The second value is not shown on the card; it only goes along with the bonus.
    new_N2_value = n2;
    price = cost;
    LoadIcon(std::string(engine::EnumName(special)));
    UpdateCardView();
    Paint(_economic_color);
}

void TalentCardScript::UpdateCardView() {
    // The standard parameter wins when both are set, so a special card needs `parameter` left at
    // None to show its own caption.
    if (parameter != StandartChangableParameters::None)
        ShowView(GetParameterName(parameter));
    else if (special_parameter != SpecialChangableParameters::None)
        ShowView(GetSpecialParameterName(special_parameter));
    else
        engine::Log::Info("Parameters of card aren't set up");
}

void TalentCardScript::ShowView(const std::string& caption) {
    // Sets the card back to its open state first, because ShowOwned below switches parts of it off
    // again; in the other order an owned card would take input.
    TurnCard(true);
    SetActiveOf(buy_button_image, true);
    if (!new_card_icon.empty() && card_icon) card_icon->sprite = new_card_icon;
    engine::ui::SetText(card_value_name_text, caption);
    // Values are fractions: 0.25 is shown as 25 percent.
    engine::ui::SetText(card_N1_value_change_text, engine::Format("+{0}%", new_N1_value * 100.0f));

    const bool owned = CheckIsCardAlreadyBought();
    if (owned) {
        ShowOwned();
        // An owned card brings its bonus in when it is shown, not only when it is bought, so
        // talents from earlier sessions count again.
        if (talent_stage_manager) AddExtraValueToParameter(talent_stage_manager->heroType);
    } else {
        engine::ui::SetText(price_text, engine::Format("<sprite index=0>{0}", price));
    }

    // Has to run before the lines below, which read the flag it sets.
    CheckIsButtonAvailable();
    // Despite its name, this image appears when the card is not available, whether or not it has
    // been bought.
    SetActiveOf(card_bought_image, !isButtonAvailable);
    // Skipped for an owned card, whose buy image ShowOwned has just hidden and which may still
    // count as available.
    if (!owned) SetActiveOf(buy_button_image, isButtonAvailable);

    // A missing manager counts as too few diamonds. This only picks the sprite and the price
    // colour; the click checks the balance again.
    const bool affordable = TalentsManager::Instance && TalentsManager::Instance->DiamondNumber >= price;
    if (buy_button_image)
        buy_button_image->sprite = affordable ? buy_available_button_sprite : buy_unavailable_button_sprite;
    if (price_text) price_text->color = affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}

void TalentCardScript::ShowOwned() {
    SetActive(button_bought_panel, true);
    SetActiveOf(buy_button_image, false);
    engine::ui::SetText(price_text, kBought);
    if (canvas_group) canvas_group->interactable = false;
    // Cards that have this one as their parent read this flag to decide whether they can be
    // bought.
    isButtonBough = true;
}

void TalentCardScript::AddExtraValueToParameter(HeroType heroType) {
    // The flag keeps repeated views from adding the bonus twice. It is set only once the manager
    // is there, so a call that came too early can be made up for later.
    if (isExtraValueAlreadyAdded || !TalentsManager::Instance) return;
    isExtraValueAlreadyAdded = true;
    if (parameter != StandartChangableParameters::None)
        TalentsManager::Instance->AddExtraValueToParameter(heroType, parameter, new_N1_value);
    else
        TalentsManager::Instance->AddExtraSpecialValueToParameter(heroType, special_parameter, new_N1_value,
                                                                  new_N2_value);
}

void TalentCardScript::CheckIsButtonAvailable() {
    isButtonAvailable = false;
    if (!talent_stage_manager || !TalentsManager::Instance) return;
    const engine::Ref<TalentCardScript> parent = talent_stage_manager->GetParentTalentCardForCardType(talentCardType);
    // A card that is its own parent has nothing to wait for; any other needs its parent bought
    // first.
    const bool parentOwned = parent && (parent.Is(this) || parent->isButtonBough);
    // The reached level may be one behind the stage: a card of stage 3 needs level 2.
    isButtonAvailable = parentOwned && TalentsManager::Instance->GetCurrentReachedTalentLevel() >=
                                           talent_stage_manager->level_num() - 1;
}

void TalentCardScript::OnClickUpdateButton() {
    TalentsManager* talents = TalentsManager::Instance.Get();
    // An unavailable card is turned away here too, with the same log text as a lack of diamonds.
    if (!talents || talents->DiamondNumber < price || !isButtonAvailable) {
        engine::Log::Info("Not Enough Diamonds!");
        return;
    }
    engine::Log::Info("SilverGoldManager.Instance.DiamondNumber: {0}", talents->DiamondNumber);
    talents->MinusDiamonds(price);
    ShowOwned();
    if (talent_stage_manager) {
        AddExtraValueToParameter(talent_stage_manager->heroType);
        TalentsManager::MarkTalentOwned(talent_stage_manager->heroType, talent_stage_manager->level_num(),
                                        talentCardType);
        // Comes last, when the payment, the bonus and the stored ownership are all done, so the
        // stage finds the purchase complete.
        talent_stage_manager->OnCardBought();
    }
}

void TalentCardScript::TurnCard(bool turn) {
    if (!canvas_group) return;
    // The card stays fully visible either way; `turn` only decides whether it takes input.
    canvas_group->alpha = 1;
    canvas_group->interactable = turn;
    canvas_group->blocksRaycasts = turn;
}

std::string TalentCardScript::GetPlayerPrefsName() const {
    if (!talent_stage_manager) return {};
    return TalentsManager::TalentOwnershipKey(talent_stage_manager->heroType, talent_stage_manager->level_num(),
                                              talentCardType);
}

// Asks the stored ownership and not isButtonBough, which is only set once ShowOwned has run. A
// card without a stage counts as not bought.
bool TalentCardScript::CheckIsCardAlreadyBought() const {
    return talent_stage_manager && TalentsManager::IsTalentOwned(talent_stage_manager->heroType,
                                                                 talent_stage_manager->level_num(), talentCardType);
}

void TalentCardScript::Inspect(engine::Inspector& in) const {
    in.Field("talentCardType", talentCardType);
    in.Field("isButtonAvailable", isButtonAvailable);
    in.Field("isButtonBough", isButtonBough);
    in.Field("parameter", parameter);
    in.Field("special_parameter", special_parameter);
    in.Field("price", price);
    in.Field("card_value_name_text", card_value_name_text);
    in.Field("card_N1_value_change_text", card_N1_value_change_text);
    in.Field("price_text", price_text);
    in.Field("buyButtonShown", buy_button_image && buy_button_image->gameObject().activeSelf());
    in.Field("unavailableShown", card_bought_image && card_bought_image->gameObject().activeSelf());
}
