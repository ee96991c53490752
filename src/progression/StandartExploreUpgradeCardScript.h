#pragma once
#include "config/Enumerations.h"
#include "progression/HeroExploreUpgradeCardScript.h"

// A shop card for one hero's standard parameter.
class StandartExploreUpgradeCardScript final : public HeroExploreUpgradeCardScript {
public:
    StandartChangableParameters card_Parameter = StandartChangableParameters::None;
    engine::Ref<engine::ui::Text> _header_text;  // set by the scene, never written
    engine::Ref<engine::ui::Text> _value_upgrade_text;
    float cur_value = 0;
    float new_value = 0;
    void SetUpCard() override;
    void OnBuyButtonClick() override;
    void Inspect(engine::Inspector& in) const override;
};
