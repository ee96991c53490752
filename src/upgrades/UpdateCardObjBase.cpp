/*
 * Gives both kinds of upgrade card their shared look and purchase steps. A set-up stores level,
 * price and icon first, then RefreshButton clears what the previous offer left on the card and
 * dims it if it cannot be bought. A click runs PaySilver, the derived card applies its upgrade,
 * and FinishPurchase shows the result and tells the panel. Silver is read from SilverGoldManager
 * at each check, so the look is only as fresh as the last call.
 */
#include "upgrades/UpdateCardObjBase.h"

#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "ui/CanvasGroupFade.h"
#include "upgrades/UpdateCardsPanelManager.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

void SetGroup(engine::ui::CanvasGroup* group, float alpha, bool on) {
    if (!group) return;
    group->alpha = alpha;
    group->interactable = on;
    group->blocksRaycasts = on;
}

void SetButtonShown(const engine::Ref<engine::ui::Image>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// The extension serves only the existence check; the returned sprite name stays without ".png".
std::string UpdateCardObjBase::LoadSprite(const std::string& path) {
    return engine::Resources::Exists(path, ".png") ? path : std::string();
}

std::string UpdateCardObjBase::LoadCardIcon(std::string_view parameterName) {
    return LoadSprite("UpdateCardIcons/" + std::string(parameterName));
}

// A missing silver manager counts as too little silver, so PaySilver can use Instance after this
// returns true. A balance equal to the amount is enough.
bool UpdateCardObjBase::SilverCovers(float amount) {
    return SilverGoldManager::Instance && SilverGoldManager::Instance->CurrentSilverNumber >= amount;
}

// Reads `price`, so the set-up must store it first. The overlays of an earlier purchase or of a
// turned-off card are hidden here, because card slots are reused from deal to deal.
void UpdateCardObjBase::RefreshButton(bool canBeUpgraded) {
    SetGroup(canvas_group.Get(), 1, true);
    SetGroup(bought_panel_canvas_group.Get(), 0, false);
    SetGroup(max_lvl_panel_canvas_group.Get(), 0, false);
    SetButtonShown(buy_button_image, true);
    if ((!SilverCovers(price) || !canBeUpgraded) && canvas_group) {
        canvas_group->alpha = 0.5f;
        canvas_group->interactable = false;
    }
}

void UpdateCardObjBase::ShowHeroIcon() {
    if (!heroTypeImage) return;
    heroTypeImage->gameObject().SetActive(true);
    heroTypeImage->sprite = LoadSprite("UpdateCardHeroIcon/" + std::string(engine::EnumText(heroType)));
}

void UpdateCardObjBase::ShowLevel(int level) {
    engine::ui::SetText(card_LVL_change_text, engine::Format("Level {0}", level));
}

void UpdateCardObjBase::ShowPrice() { engine::ui::SetText(price_text, engine::Format("<sprite index=0>{0}", price)); }

// Changes the look only and leaves `interactable` alone, so a card that became too expensive after
// another purchase is stopped by the check in PaySilver.
void UpdateCardObjBase::CheckIsSilverEnoughForCard() {
    const bool enough = SilverCovers(price);
    if (buy_button_image)
        buy_button_image->sprite = enough ? buy_available_button_sprite : buy_unavailable_button_sprite;
    if (price_text) price_text->color = enough ? kWhite : kRed;
}

// The buy button is hidden for either value of `turn`; RefreshButton is what shows it again.
void UpdateCardObjBase::TurnCard(bool turn) {
    SetGroup(canvas_group.Get(), 1, turn);
    SetGroup(max_lvl_panel_canvas_group.Get(), turn ? 0.0f : 1.0f, !turn);
    SetButtonShown(buy_button_image, false);
    engine::ui::SetText(card_LVL_change_text, "1");
}

bool UpdateCardObjBase::PaySilver() {
    if (!SilverCovers(price)) {
        engine::Log::Info("Not Enough Silver!");
        return false;
    }
    engine::Log::Info("SilverGoldManager.Instance.CurrentSilverNumber: {0}",
                      SilverGoldManager::Instance->CurrentSilverNumber);
    // Runs after the log line, so the logged number is the balance before the payment.
    SilverGoldManager::Instance->MinusSilver(price);
    return true;
}

void UpdateCardObjBase::FinishPurchase() {
    if (bought_panel_canvas_group) StartSequence(FadeCanvasGroup(true, bought_panel_canvas_group, kBoughtFadeDuration));
    // The panel rechecks the standard cards' silver here, and on the third purchase it also closes
    // the offer, so the upgrade has to be applied before this method is called.
    if (UpdateCardsPanelManager::Instance) UpdateCardsPanelManager::Instance->OnUpdateCardBought();
    SetButtonShown(buy_button_image, false);
    // `cur_lvl` itself keeps the level from before the purchase: a card set up at level 2 now
    // reads "Level 3" while the field stays 2.
    ShowLevel(cur_lvl + 1);
    if (canvas_group) canvas_group->interactable = false;
}

// Values behind an unset scene part are left out, so the set of fields can differ between cards.
void UpdateCardObjBase::InspectCommon(engine::Inspector& in) const {
    in.Field("heroType", heroType);
    in.Field("cur_lvl", cur_lvl);
    in.Field("price", price);
    in.Field("new_card_icon", new_card_icon);
    in.Field("card_value_name_text", card_value_name_text);
    in.Field("card_LVL_change_text", card_LVL_change_text);
    in.Field("price_text", price_text);
    if (canvas_group) {
        in.Field("alpha", canvas_group->alpha);
        in.Field("interactable", canvas_group->interactable);
    }
    if (buy_button_image) {
        in.Field("buyButtonShown", buy_button_image->gameObject().activeSelf());
        in.Field("buyButtonSprite", buy_button_image->sprite);
    }
    if (max_lvl_panel_canvas_group) in.Field("turnedOff", max_lvl_panel_canvas_group->alpha > 0);
    if (bought_panel_canvas_group) in.Field("boughtAlpha", bought_panel_canvas_group->alpha);
}
