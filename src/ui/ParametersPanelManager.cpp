/*
 * Turns the numbers of the run upgrades into card texts. The single-card writers drop values of a
 * hero who is not selected, look the card up through CardOf and add the prefix its parameter calls
 * for. The full refresh reads current settings from TemporaryUpgradeManager and passes them
 * through these same writers, so a card looks alike whichever way it was updated. curHeroType is
 * the state they share.
 */
#include "ui/ParametersPanelManager.h"

#include "config/ParameterMembers.h"
#include "engine/Enum.h"
#include "engine/Format.h"
#include "upgrades/TemporaryUpgradeManager.h"

namespace {
// A special ability's values carry the icon of their kind before them.
constexpr const char* kSpecialValueFormat = "<sprite=0> {0}";
}  // namespace

// A null pointer from CurrencyMember becomes an empty reference, which the writers take as "no
// card".
engine::Ref<ParameterCardScript> ParametersPanelManager::CardOf(CurrencyChangableParameters parameter) const {
    const auto* card = CurrencyMember(*this, parameter);
    return card ? *card : engine::Ref<ParameterCardScript>();
}

engine::Ref<ParameterCardScript> ParametersPanelManager::CardOf(StandartChangableParameters parameter) const {
    const auto* card = StandartMember(*this, parameter);
    return card ? *card : engine::Ref<ParameterCardScript>();
}

engine::Ref<SpecialParameterCardScript> ParametersPanelManager::CardOf(SpecialChangableParameters parameter) const {
    switch (parameter) {
        case SpecialChangableParameters::AbsoluteDefendse: return AbsoluteDefense;
        case SpecialChangableParameters::ChangeStance: return ChangeStance;
        case SpecialChangableParameters::DoubleShot: return DoubleShot;
        case SpecialChangableParameters::RapidFire: return RapidFire;
        case SpecialChangableParameters::AoEDamagePercent: return AoEDamagePercent;
        case SpecialChangableParameters::FireballDamagePercent: return FireballDamagePercent;
        case SpecialChangableParameters::AllHealChance: return AllHealChance;
        case SpecialChangableParameters::ProtectiveCharm: return ProtectiveCharm;
        // None has no card and ends at the empty reference below. There is no default case, so a
        // new enumerator needs its own line here.
        case SpecialChangableParameters::None: break;
    }
    return {};
}

void ParametersPanelManager::UpdateTextFiald(CurrencyChangableParameters parameter, float new_value, int cur_lvl) {
    const engine::Ref<ParameterCardScript> card = CardOf(parameter);
    if (!card) return;
    // Modifiers are factors and get an "x", so 1.5 shows as "x1.5"; the other currency cards show
    // the bare number.
    const bool modifier = parameter == CurrencyChangableParameters::SilverModifier ||
                          parameter == CurrencyChangableParameters::GoldModifier;
    card->UpdateParametersValue(engine::Format(modifier ? "x{0}" : "{0}", new_value), cur_lvl);
}

void ParametersPanelManager::UpdateStandartTextFiald(HeroType heroType, StandartChangableParameters parameter,
                                                     float new_value, int cur_lvl) {
    // The change is dropped here, not queued: SwitchHeroCards reads the current settings again
    // when that hero is selected.
    if (heroType != curHeroType) return;
    const engine::Ref<ParameterCardScript> card = CardOf(parameter);
    if (!card) return;
    const char* format = "{0}";
    // A CritModifier of 2.5 shows as "x2.5" and a HealthRegenSpeed of 0.5 as "+0.5".
    if (parameter == StandartChangableParameters::CritModifier) format = "x{0}";
    if (parameter == StandartChangableParameters::HealthRegenSpeed) format = "+{0}";
    card->UpdateParametersValue(engine::Format(format, new_value), cur_lvl);
}

void ParametersPanelManager::UpdateSpecialTextFiald(SpecialChangableParameters parameter, float new_N1value,
                                                    float new_N2value, int cur_lvl) {
    // No hero is passed in, because a special parameter belongs to one hero and OwnerOf finds it.
    if (OwnerOf(parameter) != curHeroType) return;
    const engine::Ref<SpecialParameterCardScript> card = CardOf(parameter);
    if (!card) return;
    card->UpdateParametersValue(engine::Format(kSpecialValueFormat, new_N1value),
                                engine::Format(kSpecialValueFormat, new_N2value), cur_lvl);
}

void ParametersPanelManager::UpdateAllTheParamaters() {
    // Without a run manager the cards keep their texts, yet the event below is still raised.
    if (const auto run = TemporaryUpgradeManager::Instance) {
        for (int i = 0; i < static_cast<int>(engine::EnumCount<CurrencyChangableParameters>()); ++i) {
            // The counter is a position in the enumeration's list, not an enumerator's value, so
            // gaps between values do no harm.
            const auto parameter = engine::GetEnumValueByIndex<CurrencyChangableParameters>(i);
            // None stands for no parameter, so there are no settings to ask for.
            if (parameter == CurrencyChangableParameters::None) continue;
            const auto settings = run->GetCurParameterSettings(parameter);
            UpdateTextFiald(parameter, settings.cur_value, settings.cur_lvl);
        }
        for (int i = 0; i < static_cast<int>(engine::EnumCount<StandartChangableParameters>()); ++i) {
            const auto parameter = engine::GetEnumValueByIndex<StandartChangableParameters>(i);
            if (parameter == StandartChangableParameters::None) continue;
            const auto settings = run->GetCurStandartParameterSettings(curHeroType, parameter);
            UpdateStandartTextFiald(curHeroType, parameter, settings.cur_value, settings.cur_lvl);
        }
        // The selected hero's two special parameters are its characteristic and its skill, so both
        // pass the owner test in UpdateSpecialTextFiald.
        for (const auto parameter : {CharacteristicOf(curHeroType), SkillOf(curHeroType)}) {
            const auto settings = run->GetCurSpecialParameterSettings(curHeroType, parameter);
            UpdateSpecialTextFiald(parameter, settings.cur_N1value, settings.cur_N2value, settings.cur_lvl);
        }
    }
    // Comes after the card writes, so listeners find the cards already refreshed.
    OnAllParametersUpdate.Invoke();
}

void ParametersPanelManager::SwitchHeroCards(HeroType heroType) {
    // Must come before the refresh, which both reads settings for this hero and filters by it.
    curHeroType = heroType;
    UpdateAllTheParamaters();
}
