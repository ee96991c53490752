#pragma once
#include "config/Enumerations.h"
#include "progression/ExploreUpgradeCardScript.h"

// A shop card for a currency parameter; it reads itself afresh every time it is enabled.
class CurrencyExploreUpgradeCardScript final : public ExploreUpgradeCardScript {
public:
    CurrencyChangableParameters card_Parameter = CurrencyChangableParameters::None;
    engine::Ref<engine::ui::Text> _header_text;  // set by the scene, never written
    engine::Ref<engine::ui::Text> _value_upgrade_text;
    float cur_value = 0;
    float new_value = 0;

    void SetUpCard() override;
    void OnBuyButtonClick() override;
    void Inspect(engine::Inspector& in) const override;
};
