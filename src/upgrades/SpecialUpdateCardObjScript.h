/*
 * Holds what one special card offers, from the moment it is set up until it is clicked. SetUpCard
 * must run before OnClickUpdateButton, which takes no arguments and buys the stored hero and
 * parameter.
 */
#pragma once
#include <string>

#include "upgrades/ColorPreset.h"
#include "upgrades/UpdateCardObjBase.h"

// A special card slot of the offer: a hero's special parameter with its two values.
class SpecialUpdateCardObjScript final : public UpdateCardObjBase {
public:
    engine::Ref<engine::ui::Text> card_N1value_change_text;
    engine::Ref<engine::ui::Text> card_N2value_change_text;
    ColorPreset _special_color;

    // Stays None until the first SetUpCard, and None has an empty display name.
    SpecialChangableParameters specialParameter = SpecialChangableParameters::None;
    float old_N1value = 0, new_N1value = 0;
    float old_N2value = 0, new_N2value = 0;

    void SetUpCard(HeroType heroType, SpecialChangableParameters parameter, int cur_lvl, float old_N1value,
                   float new_N1value, float old_N2value, float new_N2value, float price);
    void OnClickUpdateButton();

    static std::string GetSpecialParameterName(SpecialChangableParameters parameter);

    void Inspect(engine::Inspector& in) const override;
};
