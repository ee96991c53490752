/*
 * Holds what the shop cards share: wiring the buy button, paying, showing the level and price, and
 * marking whether the gold suffices. A click reaches the virtual OnBuyButtonClick, so a derived
 * card can raise its level between PayGold and AfterPurchase. SetUpCard is the hook through which
 * a derived card reads its state.
 */
#include "progression/ExploreUpgradeCardScript.h"

#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "progression/ExplorePanelManager.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// With no manager the gold counts as 0, so a card with a positive price shows as unaffordable.
float Gold() { return SilverGoldManager::Instance ? SilverGoldManager::Instance->GoldNumber : 0.0f; }
}  // namespace

void ExploreUpgradeCardScript::OnCreated() {
    if (!buyButton) return;
    const engine::Ref<ExploreUpgradeCardScript> self = *this;
    buyButton->onClick.Subscribe([self] {
        if (self) self->OnBuyButtonClick();
    });
}

void ExploreUpgradeCardScript::RefreshPriceAccesibility() {
    // Exactly enough gold will do: 100 gold covers a price of 100.
    const bool affordable = Gold() >= price;
    if (buyButton)
        if (auto* image = buyButton->gameObject().GetComponent<engine::ui::Image>())
            image->sprite = affordable ? buy_available_button_sprite : buy_unavailable_button_sprite;
    if (_price_text) _price_text->color = affordable ? kWhite : kRed;
}

bool ExploreUpgradeCardScript::PayGold() {
    if (Gold() < price) {
        engine::Log::Info("Not Enough Gold");
        return false;
    }
    SilverGoldManager::Instance->MinusGold(price);
    return true;
}

void ExploreUpgradeCardScript::AfterPurchase() {
    // The card rereads itself first, so that the panel's recheck compares the remaining gold with
    // the new price and not the one just paid.
    SetUpCard();
    if (ExplorePanelManager::Instance) ExplorePanelManager::Instance->UpdateCardsAccessebility();
}

void ExploreUpgradeCardScript::OnBuyButtonClick() {
    if (!PayGold()) return;
    AfterPurchase();
}

// The level and price come from the fields, not from arguments, so a card must set cur_lvl and
// price before calling this.
void ExploreUpgradeCardScript::ShowLevelAndPrice(bool isMaxLvl, const char* levelFormat) {
    // Levels count from 0 in the store and from 1 on the card.
    engine::ui::SetText(_lvl_text, engine::Format(levelFormat, cur_lvl + 1));
    if (isMaxLvl) {
        engine::ui::SetText(_price_text, "MAX");
        if (buyButton) buyButton->interactable = false;
    } else {
        engine::ui::SetText(_price_text, engine::Format("<sprite index=0>{0}", price));
    }
    // Comes after both branches, so the sprite and colour are refreshed at the top level too.
    RefreshPriceAccesibility();
}

// At the top level the next value is ignored.
std::string ExploreUpgradeCardScript::UpgradeValueText(bool isMaxLvl, float now, float next) {
    return isMaxLvl
               ? engine::Format("<color=#FFFFFF>{0}</color>", now)
               : engine::Format("<color=#FFFFFF>{0}</color> <sprite index=0> <color=#61AA29>{1}</color>", now, next);
}

void ExploreUpgradeCardScript::Inspect(engine::Inspector& in) const {
    in.Field("cur_lvl", cur_lvl);
    in.Field("price", price);
    in.Field("_lvl_text", _lvl_text);
    in.Field("_price_text", _price_text);
    // Green tells the two colours apart: it is 1 in white and 0 in red.
    if (_price_text) in.Field("priceColor", _price_text->color.g > 0 ? std::string("white") : std::string("red"));
    in.Field("buyButton", buyButton);
    if (buyButton)
        if (const auto* image = buyButton->gameObject().GetComponent<engine::ui::Image>())
            in.Field("buyButtonSprite", image->sprite);
}
