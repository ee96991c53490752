/*
 * Fills a card with one hero's special parameter and carries out its purchase. SetUpCard stores
 * the hero, parameter and values before it touches the widgets, and a later click buys whatever
 * was stored last. The levels themselves live in the run's upgrade manager, which is asked whether
 * an upgrade is possible and told when one is bought.
 */
#include "upgrades/SpecialUpdateCardObjScript.h"

#include "analytics/AM_Analytics.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "engine/SceneObject.h"
#include "upgrades/TemporaryUpgradeManager.h"

namespace {
// Rich text for a change of value: {0} is the value now, {1} the value after the upgrade, with a
// sprite between them.
constexpr const char* kValueChange = "<color=#FFFFFF>{0}</color>   <sprite index=0>   <color=#61AA29>{1}</color>";
}

std::string SpecialUpdateCardObjScript::GetSpecialParameterName(SpecialChangableParameters p) {
    // The line breaks are part of the label. None and values without a case give an empty label.
    switch (p) {
        case SpecialChangableParameters::AbsoluteDefendse: return "Absolute\nDefense";
        case SpecialChangableParameters::ChangeStance: return "Fight\nDefense\nStence";
        case SpecialChangableParameters::DoubleShot: return "Double\nShot";
        case SpecialChangableParameters::RapidFire: return "High\nSpeed\nShooting";
        case SpecialChangableParameters::AoEDamagePercent: return "Area Of\nDamage";
        case SpecialChangableParameters::FireballDamagePercent: return "Icy\nRain";
        case SpecialChangableParameters::AllHealChance: return "Heal\nEveryone\nChance";
        case SpecialChangableParameters::ProtectiveCharm: return "Protective\nCharm";
        default: return "";
    }
}

void SpecialUpdateCardObjScript::SetUpCard(HeroType hero, SpecialChangableParameters p, int lvl, float oldN1,
                                           float newN1, float oldN2, float newN2, float cost) {
    heroType = hero;
    specialParameter = p;
    old_N1value = oldN1;
    new_N1value = newN1;
    old_N2value = oldN2;
    new_N2value = newN2;
    StoreLevelPriceAndIcon(lvl, cost, engine::EnumText(p));

    // Reads the members stored above, so it must follow them. Without a run manager the button is
    // refreshed as not upgradable.
    auto* run = TemporaryUpgradeManager::Instance.Get();
    RefreshButton(run && run->CheckIsSpecialParameterCanBeUpgraded(heroType, specialParameter));
    ShowHeroIcon();
    // A missing icon leaves the one shown before.
    if (card_icon && !new_card_icon.empty()) card_icon->sprite = new_card_icon;
    engine::ui::SetText(card_value_name_text, GetSpecialParameterName(p));
    ShowLevel(cur_lvl);
    engine::ui::SetText(card_N1value_change_text, engine::Format(kValueChange, old_N1value, new_N1value));
    engine::ui::SetText(card_N2value_change_text, engine::Format(kValueChange, old_N2value, new_N2value));
    // The second line is hidden when both of its values are 0, and a change from 0 to 5 still
    // shows it. The flag is set both ways, so a reused card gets its line back.
    if (card_N2value_change_text)
        card_N2value_change_text->gameObject().SetActive(old_N2value != 0 || new_N2value != 0);
    ShowPrice();
    CheckIsSilverEnoughForCard();
}

void SpecialUpdateCardObjScript::OnClickUpdateButton() {
    // Payment comes first: when it fails, no level rises and no purchase is reported to analytics.
    if (!PaySilver()) return;
    if (auto* run = TemporaryUpgradeManager::Instance.Get()) run->UpdateSpecialParameter(heroType, specialParameter);
    FinishPurchase();
    AM_Analytics::OnInGameSpecialCardBought(specialParameter);
}

void SpecialUpdateCardObjScript::Inspect(engine::Inspector& in) const {
    in.Field("specialParameter", specialParameter);
    in.Field("old_N1value", old_N1value);
    in.Field("new_N1value", new_N1value);
    in.Field("old_N2value", old_N2value);
    in.Field("new_N2value", new_N2value);
    in.Field("card_N1value_change_text", card_N1value_change_text);
    in.Field("card_N2value_change_text", card_N2value_change_text);
    if (card_N2value_change_text) in.Field("N2Shown", card_N2value_change_text->gameObject().activeSelf());
    InspectCommon(in);
}
