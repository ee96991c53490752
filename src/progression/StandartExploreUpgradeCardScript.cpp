/*
 * Fills a shop card with the level, price and single value pair of one hero's standard parameter,
 * and buys its next level for gold. The purchase relies on the level that SetUpCard last copied
 * from the store.
 */
#include "progression/StandartExploreUpgradeCardScript.h"

#include "analytics/AM_Analytics.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "upgrades/ConstantUpgradeManager.h"

void StandartExploreUpgradeCardScript::SetUpCard() {
    auto* store = ConstantUpgradeManager::Instance.Get();
    if (!store) return;
    const StandartParameterSettings s = store->GetCurStandartConstantParameterSettings(heroType, card_Parameter);
    cur_lvl = s.cur_lvl;
    cur_value = s.cur_value;
    new_value = s.new_value;
    // Copied together with the level, so that the price on the card belongs to the level on offer.
    price = s.price;
    engine::ui::SetText(_value_upgrade_text, UpgradeValueText(s.isMaxLvl, cur_value, new_value));
    ShowLevelAndPrice(s.isMaxLvl, "Level {0}");
}

void StandartExploreUpgradeCardScript::OnBuyButtonClick() {
    // A refused payment ends the purchase before anything is upgraded or reported.
    if (!PayGold()) return;
    if (ConstantUpgradeManager::Instance)
        ConstantUpgradeManager::Instance->UpgradeStandartParameterLVL(heroType, card_Parameter, cur_lvl + 1);
    // cur_lvl is still the level before the purchase here, so the report names the level just
    // bought.
    AM_Analytics::OnStandartCardUpgrade(card_Parameter, cur_lvl + 1);
    AfterPurchase();
}

void StandartExploreUpgradeCardScript::Inspect(engine::Inspector& in) const {
    in.Field("heroType", heroType);
    in.Field("card_Parameter", card_Parameter);
    in.Field("cur_value", cur_value);
    in.Field("new_value", new_value);
    in.Field("_value_upgrade_text", _value_upgrade_text);
    ExploreUpgradeCardScript::Inspect(in);
}
