/*
 * Fills a currency card from the permanent upgrade store and buys its next level. SetUpCard copies
 * the stored level, values and price into the card, and a purchase relies on those copies for what
 * to pay and which level to ask for.
 */
#include "progression/CurrencyExploreUpgradeCardScript.h"

#include "analytics/AM_Analytics.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "upgrades/ConstantUpgradeManager.h"

void CurrencyExploreUpgradeCardScript::SetUpCard() {
    auto* store = ConstantUpgradeManager::Instance.Get();
    // Without the store the card keeps what it showed before.
    if (!store) return;
    const ParameterSettings s = store->GetCurConstantParameterSettings(card_Parameter);
    cur_lvl = s.cur_lvl;
    cur_value = s.cur_value;
    new_value = s.new_value;
    price = s.price;
    engine::ui::SetText(
        _value_upgrade_text,
        s.isMaxLvl ? engine::Format("<color=#FFFFFF>{0}</color>", cur_value)
                   : engine::Format("<color=#FFFFFF>{0}</color> -> <color=#FFFFFF>{1}</color>", cur_value, new_value));
    ShowLevelAndPrice(s.isMaxLvl, "{0}");
}

void CurrencyExploreUpgradeCardScript::OnBuyButtonClick() {
    // Payment comes first: when the gold is short, no level is raised and no upgrade is reported.
    if (!PayGold()) return;
    if (ConstantUpgradeManager::Instance)
        ConstantUpgradeManager::Instance->UpgradeParameterLVL(card_Parameter, cur_lvl + 1);
    AM_Analytics::OnCurrencyCardUpgrade(card_Parameter, cur_lvl + 1);
    // Last, because it rereads cur_lvl; with cur_lvl at 3, both calls above pass 4.
    AfterPurchase();
}

void CurrencyExploreUpgradeCardScript::Inspect(engine::Inspector& in) const {
    in.Field("card_Parameter", card_Parameter);
    in.Field("cur_value", cur_value);
    in.Field("new_value", new_value);
    in.Field("_value_upgrade_text", _value_upgrade_text);
    ExploreUpgradeCardScript::Inspect(in);
}
