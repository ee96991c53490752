#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

// One parameter's card on the in-run parameters panel: its value and its run level.
class ParameterCardScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> card_value_text;
    engine::Ref<engine::ui::Text> card_lvl_text;

    void UpdateParametersValue(const std::string& new_value, int cur_lvl);

    void Inspect(engine::Inspector& in) const override {
        in.Field("card_value_text", card_value_text);
        in.Field("card_lvl_text", card_lvl_text);
    }
};
