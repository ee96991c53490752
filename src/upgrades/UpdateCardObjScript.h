#pragma once
#include <string>

#include "upgrades/ColorPreset.h"
#include "upgrades/UpdateCardObjBase.h"

// A standard card slot of the offer: a currency parameter, or a standard parameter of one hero.
class UpdateCardObjScript final : public UpdateCardObjBase {
public:
    engine::Ref<engine::ui::Text> card_value_change_text;
    ColorPreset _defence_color, _attack_color, _economic_color;

    CurrencyChangableParameters parameter = CurrencyChangableParameters::None;
    StandartChangableParameters standartParameter = StandartChangableParameters::None;
    float old_value = 0;
    float new_value = 0;

    // A currency card.
    void SetUpCard(CurrencyChangableParameters parameter, int cur_lvl, float old_value, float new_value, float price);
    // A hero card.
    void SetUpCard(HeroType heroType, StandartChangableParameters parameter, int cur_lvl, float old_value,
                   float new_value, float price);
    void OnClickUpdateButton();

    static std::string GetParameterName(CurrencyChangableParameters parameter);
    // "Heal" and "Heal\nSpeed" stand for the attack parameters on the healer's cards.
    static std::string GetStandartParameterName(StandartChangableParameters parameter, HeroType heroType);

    void Inspect(engine::Inspector& in) const override;

private:
    void ShowValueChange(const std::string& name);
};
