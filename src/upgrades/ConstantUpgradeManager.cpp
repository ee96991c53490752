#include "upgrades/ConstantUpgradeManager.h"

#include "core/PlainSingleton.h"
#include "engine/Inspector.h"

void ConstantUpgradeManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

int ConstantUpgradeManager::GetParameterCurLevel(CurrencyChangableParameters parameter) {
    return CurCurrencyConstParameterLevels.try_emplace(parameter, 0).first->second;
}

int ConstantUpgradeManager::GetStandartParameterCurLevel(HeroType heroType, StandartChangableParameters parameter) {
    return CurStandartHeroesConstParameterLevels[heroType].try_emplace(parameter, 0).first->second;
}

int ConstantUpgradeManager::GetSpecialParameterCurLevel(HeroType heroType, SpecialChangableParameters parameter) {
    return CurSpecialHeroesConstParameterLevels[heroType].try_emplace(parameter, 0).first->second;
}

void ConstantUpgradeManager::Inspect(engine::Inspector& in) const {
    in.Field("CurCurrencyConstParameterLevels", CurCurrencyConstParameterLevels);
    in.Field("CurStandartHeroesConstParameterLevels", CurStandartHeroesConstParameterLevels);
    in.Field("CurSpecialHeroesConstParameterLevels", CurSpecialHeroesConstParameterLevels);
}
