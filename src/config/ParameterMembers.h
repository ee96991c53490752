#pragma once
// Records that hold one member per parameter, named after it (the level tables, the parameters
// panel's cards), reach that member through these; `None` and unknown values give nullptr.
#include "config/Enumerations.h"

template <class Owner>
auto StandartMember(Owner& o, StandartChangableParameters parameter) -> decltype(&o.AttackDamage) {
    switch (parameter) {
        case StandartChangableParameters::AttackDamage: return &o.AttackDamage;
        case StandartChangableParameters::AttackSpeed: return &o.AttackSpeed;
        case StandartChangableParameters::CritChance: return &o.CritChance;
        case StandartChangableParameters::CritModifier: return &o.CritModifier;
        case StandartChangableParameters::Health: return &o.Health;
        case StandartChangableParameters::HealthRegenSpeed: return &o.HealthRegenSpeed;
        case StandartChangableParameters::DefensePercent: return &o.DefensePercent;
        case StandartChangableParameters::None: break;
    }
    return nullptr;
}

template <class Owner>
auto CurrencyMember(Owner& o, CurrencyChangableParameters parameter) -> decltype(&o.SilverModifier) {
    switch (parameter) {
        case CurrencyChangableParameters::SilverModifier: return &o.SilverModifier;
        case CurrencyChangableParameters::GoldModifier: return &o.GoldModifier;
        case CurrencyChangableParameters::SilverPerWave: return &o.SilverPerWave;
        case CurrencyChangableParameters::GoldPerWave: return &o.GoldPerWave;
        case CurrencyChangableParameters::None: break;
    }
    return nullptr;
}
