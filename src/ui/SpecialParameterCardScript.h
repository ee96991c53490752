#pragma once
#include <string>

#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"

// A special ability's card on the in-run parameters panel: its two values and its run level.
class SpecialParameterCardScript final : public engine::Component {
public:
    HeroType cardOfHeroType = HeroType::Swordsman;
    engine::Ref<engine::ui::Text> card_N1value_text;
    engine::Ref<engine::ui::Text> card_N2value_text;
    engine::Ref<engine::ui::Text> card_lvl_text;

    void UpdateParametersValue(const std::string& new_N1value, const std::string& new_N2value, int cur_lvl);

    void Inspect(engine::Inspector& in) const override {
        in.Field("cardOfHeroType", cardOfHeroType);
        in.Field("card_N1value_text", card_N1value_text);
        in.Field("card_N2value_text", card_N2value_text);
        in.Field("card_lvl_text", card_lvl_text);
    }
};
