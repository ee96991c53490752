#pragma once
#include "config/Enumerations.h"
#include "progression/HeroExploreUpgradeCardScript.h"

// A shop card for one hero's special parameter with its two values.
class SpecialExploreUpgradeCardScript final : public HeroExploreUpgradeCardScript {
public:
    SpecialChangableParameters card_Parameter = SpecialChangableParameters::None;
    engine::Ref<engine::ui::Text> _value1_upgrade_text;
    engine::Ref<engine::ui::Text> _value2_upgrade_text;
    float cur_N1value = 0, new_N1value = 0;
    float cur_N2value = 0, new_N2value = 0;
    void SetUpCard() override;
    void OnBuyButtonClick() override;
    void Inspect(engine::Inspector& in) const override;
};
