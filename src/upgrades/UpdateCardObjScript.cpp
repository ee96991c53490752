/*
 * Fills a standard card slot with either a currency parameter or one hero's parameter, and buys it
 * on a click. Each SetUpCard overload stores its kind and sets the other kind to None, and that
 * pair later tells OnClickUpdateButton which upgrade to apply. Both overloads then follow one
 * order: store the values, reset the button, choose the hero-type image, and let ShowValueChange
 * write the texts. The slot is reused between deals, so a set-up has to overwrite what the last
 * one left.
 */
#include "upgrades/UpdateCardObjScript.h"

#include "analytics/AM_Analytics.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "upgrades/TemporaryUpgradeManager.h"

// The line breaks are part of the label and split it over two lines on the card. None falls to the
// default and gives an empty name.
std::string UpdateCardObjScript::GetParameterName(CurrencyChangableParameters p) {
    switch (p) {
        case CurrencyChangableParameters::SilverModifier: return "Silver\nModifier";
        case CurrencyChangableParameters::GoldModifier: return "Gold\nModifier";
        case CurrencyChangableParameters::SilverPerWave: return "Silver\nPer Wave";
        case CurrencyChangableParameters::GoldPerWave: return "Gold\nPer Wave";
        default: return "";
    }
}

std::string UpdateCardObjScript::GetStandartParameterName(StandartChangableParameters p, HeroType hero) {
    const bool healer = hero == HeroType::Healer;
    switch (p) {
        case StandartChangableParameters::AttackDamage: return healer ? "Heal" : "Attack\nDamage";
        case StandartChangableParameters::AttackSpeed: return healer ? "Heal\nSpeed" : "Attack\nSpeed";
        case StandartChangableParameters::CritChance: return "Crit\nChance";
        case StandartChangableParameters::CritModifier: return "Crit\nModifier";
        case StandartChangableParameters::Health: return "Health";
        case StandartChangableParameters::HealthRegenSpeed: return "Regen\neration";
        case StandartChangableParameters::DefensePercent: return "Defence\nPercent";
        default: return "";
    }
}

void UpdateCardObjScript::SetUpCard(CurrencyChangableParameters p, int lvl, float oldValue, float newValue,
                                    float cost) {
    parameter = p;
    // Without this, a slot that held a hero card in an earlier deal would also upgrade that hero's
    // parameter on a click, since the click handler tests the two fields independently.
    standartParameter = StandartChangableParameters::None;
    old_value = oldValue;
    new_value = newValue;
    // Has to come before RefreshButton and ShowValueChange, which read the stored price, level and
    // icon instead of taking them as arguments. The icon name is the enumerator's text.
    StoreLevelPriceAndIcon(lvl, cost, engine::EnumText(p));

    auto* run = TemporaryUpgradeManager::Instance.Get();
    // With no upgrade manager the parameter counts as not upgradable, and the card is shown
    // dimmed.
    RefreshButton(run && run->CheckIsCurrencyParameterCanBeUpgraded(parameter));
    // A currency card has no hero, so the hero-type image carries a gold or silver icon instead.
    // `heroType` keeps its earlier value, which the click does not use while `standartParameter`
    // is None.
    if (heroTypeImage) {
        const bool gold =
            p == CurrencyChangableParameters::GoldModifier || p == CurrencyChangableParameters::GoldPerWave;
        const bool silver =
            p == CurrencyChangableParameters::SilverModifier || p == CurrencyChangableParameters::SilverPerWave;
        if (gold) heroTypeImage->sprite = LoadSprite("UpdateCardIcons/CurrencyBigGoldIcon");
        if (silver) heroTypeImage->sprite = LoadSprite("UpdateCardIcons/CurrencyBigSilverIcon");
    }
    ShowValueChange(GetParameterName(p));
}

void UpdateCardObjScript::SetUpCard(HeroType hero, StandartChangableParameters p, int lvl, float oldValue,
                                    float newValue, float cost) {
    heroType = hero;
    standartParameter = p;
    parameter = CurrencyChangableParameters::None;
    old_value = oldValue;
    new_value = newValue;
    StoreLevelPriceAndIcon(lvl, cost, engine::EnumText(p));

    auto* run = TemporaryUpgradeManager::Instance.Get();
    RefreshButton(run && run->CheckIsStandartParameterCanBeUpgraded(heroType, standartParameter));
    // Replaces the currency icon that an earlier currency card may have left in the same image.
    ShowHeroIcon();
    ShowValueChange(GetStandartParameterName(p, hero));
}

void UpdateCardObjScript::ShowValueChange(const std::string& name) {
    if (card_icon) card_icon->sprite = new_card_icon;
    engine::ui::SetText(card_value_name_text, name);
    ShowLevel(cur_lvl);
    engine::ui::SetText(card_value_change_text,
                        engine::Format("<color=#FFFFFF>{0}</color>  <sprite index=0>  <color=#61AA29>{1}</color>",
                                       old_value, new_value));
    ShowPrice();
    // Comes last to set the price colour and the button sprite from the price just shown.
    CheckIsSilverEnoughForCard();
}

void UpdateCardObjScript::OnClickUpdateButton() {
    // Payment comes first: when the silver is short nothing is upgraded or reported, and the card
    // stays as it was.
    if (!PaySilver()) return;
    // The upgrade goes before FinishPurchase because the third purchase of an offer makes the
    // panel resume the game from inside that call.
    if (auto* run = TemporaryUpgradeManager::Instance.Get()) {
        if (parameter != CurrencyChangableParameters::None) {
            run->UpdateParameter(parameter);
            AM_Analytics::OnInGameCurrencyCardBought(parameter);
        }
        if (standartParameter != StandartChangableParameters::None) {
            run->UpdateStandartParameter(heroType, standartParameter);
            AM_Analytics::OnInGameStandartCardBought(standartParameter);
        }
    }
    FinishPurchase();
}

void UpdateCardObjScript::Inspect(engine::Inspector& in) const {
    in.Field("parameter", parameter);
    in.Field("standartParameter", standartParameter);
    in.Field("old_value", old_value);
    in.Field("new_value", new_value);
    in.Field("card_value_change_text", card_value_change_text);
    InspectCommon(in);
}
