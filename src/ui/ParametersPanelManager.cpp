#include "ui/ParametersPanelManager.h"

#include "config/ParameterMembers.h"
#include "engine/Format.h"

namespace {
constexpr const char* kSpecialValuePrefix = "<sprite=0> ";
}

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
        case SpecialChangableParameters::None: break;
    }
    return {};
}

void ParametersPanelManager::UpdateTextFiald(CurrencyChangableParameters parameter, float new_value, int cur_lvl) {
    const engine::Ref<ParameterCardScript> card = CardOf(parameter);
    if (!card) return;
    const bool modifier =
        parameter == CurrencyChangableParameters::SilverModifier || parameter == CurrencyChangableParameters::GoldModifier;
    card->UpdateParametersValue(engine::Format(modifier ? "x{0}" : "{0}", new_value), cur_lvl);
}

void ParametersPanelManager::UpdateStandartTextFiald(StandartChangableParameters parameter, float new_value, int cur_lvl) {
    const engine::Ref<ParameterCardScript> card = CardOf(parameter);
    if (!card) return;
    const char* format = "{0}";
    if (parameter == StandartChangableParameters::CritModifier) format = "x{0}";
    if (parameter == StandartChangableParameters::HealthRegenSpeed) format = "+{0}";
    card->UpdateParametersValue(engine::Format(format, new_value), cur_lvl);
}

void ParametersPanelManager::UpdateSpecialTextFiald(SpecialChangableParameters parameter, float new_N1value,
                                                    float new_N2value, int cur_lvl) {
    const engine::Ref<SpecialParameterCardScript> card = CardOf(parameter);
    if (!card) return;
    card->UpdateParametersValue(kSpecialValuePrefix + engine::Format("{0}", new_N1value),
                                kSpecialValuePrefix + engine::Format("{0}", new_N2value), cur_lvl);
}
