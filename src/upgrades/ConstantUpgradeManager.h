#pragma once
#include <map>

#include "config/Enumerations.h"
#include "engine/Component.h"

// The permanent level of every parameter: one per currency parameter and one per standard and
// special parameter of every hero. A level never stored reads as 0, and reading stores the 0 so
// that the next save writes it.
class ConstantUpgradeManager final : public engine::Component {
public:
    static inline engine::Ref<ConstantUpgradeManager> Instance;

    std::map<CurrencyChangableParameters, int> CurCurrencyConstParameterLevels;
    std::map<HeroType, std::map<StandartChangableParameters, int>> CurStandartHeroesConstParameterLevels;
    std::map<HeroType, std::map<SpecialChangableParameters, int>> CurSpecialHeroesConstParameterLevels;

    int GetParameterCurLevel(CurrencyChangableParameters parameter);
    int GetStandartParameterCurLevel(HeroType heroType, StandartChangableParameters parameter);
    int GetSpecialParameterCurLevel(HeroType heroType, SpecialChangableParameters parameter);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override;
};
