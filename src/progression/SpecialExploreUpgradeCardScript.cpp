/*
 * Fills a shop card with the level, price and two value pairs of one hero's special parameter, and
 * buys its next level for gold. SetUpCard copies the settings from the upgrade store into the
 * card, and a purchase works from those copies.
 */
#include "progression/SpecialExploreUpgradeCardScript.h"

#include "analytics/AM_Analytics.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "upgrades/ConstantUpgradeManager.h"

void SpecialExploreUpgradeCardScript::SetUpCard() {
    auto* store = ConstantUpgradeManager::Instance.Get();
    // Without the store the card keeps the figures and texts it had.
    if (!store) return;
    const SpecialParameterSettings s = store->GetCurSpecialConstantParameterSettings(heroType, card_Parameter);
    cur_lvl = s.cur_lvl;
    cur_N1value = s.cur_N1value;
    new_N1value = s.new_N1value;
    cur_N2value = s.cur_N2value;
    new_N2value = s.new_N2value;
    price = s.price;
    engine::ui::SetText(_value1_upgrade_text, UpgradeValueText(s.isMaxLvl, cur_N1value, new_N1value));
    engine::ui::SetText(_value2_upgrade_text, UpgradeValueText(s.isMaxLvl, cur_N2value, new_N2value));
    ShowLevelAndPrice(s.isMaxLvl, "Level {0}");
}

void SpecialExploreUpgradeCardScript::OnBuyButtonClick() {
    // Payment comes first: when it is refused, neither the level nor the analytics is touched.
    if (!PayGold()) return;
    if (ConstantUpgradeManager::Instance)
        ConstantUpgradeManager::Instance->UpgradeSpecialParameterLVL(heroType, card_Parameter, cur_lvl + 1);
    // Takes the same cur_lvl as the upgrade above, so a card at level 4 reports 5 as well;
    // refreshing the card between the two calls would report 6.
    AM_Analytics::OnSpecialCardUpgrade(card_Parameter, cur_lvl + 1);
    AfterPurchase();
}

void SpecialExploreUpgradeCardScript::Inspect(engine::Inspector& in) const {
    in.Field("heroType", heroType);
    in.Field("card_Parameter", card_Parameter);
    in.Field("cur_N1value", cur_N1value);
    in.Field("new_N1value", new_N1value);
    in.Field("cur_N2value", cur_N2value);
    in.Field("new_N2value", new_N2value);
    in.Field("_value1_upgrade_text", _value1_upgrade_text);
    in.Field("_value2_upgrade_text", _value2_upgrade_text);
    ExploreUpgradeCardScript::Inspect(in);
}
