/*
 * Writes a special ability's two values, already formatted by the caller, and its level as plain
 * digits.
 */
#include "ui/SpecialParameterCardScript.h"

#include "engine/Format.h"

void SpecialParameterCardScript::UpdateParametersValue(const std::string& new_N1value, const std::string& new_N2value,
                                                       int cur_lvl) {
    engine::ui::SetText(card_N1value_text, new_N1value);
    engine::ui::SetText(card_N2value_text, new_N2value);
    engine::ui::SetText(card_lvl_text, engine::Format("{0}", cur_lvl));
}
