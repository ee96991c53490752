/*
 * Writes a value its caller has already formatted, and the level as plain digits.
 */
#include "ui/ParameterCardScript.h"

#include "engine/Format.h"

void ParameterCardScript::UpdateParametersValue(const std::string& new_value, int cur_lvl) {
    engine::ui::SetText(card_value_text, new_value);
    engine::ui::SetText(card_lvl_text, engine::Format("{0}", cur_lvl));
}
