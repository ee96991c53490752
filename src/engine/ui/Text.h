#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

// A string with the game's rich-text tags ("<color=#FFFFFF>", "<sprite index=0>") kept as they are.
class Text final : public Component {
public:
    std::string text;
    Color color;
    float fontSize = 24;
    std::string InspectValue() const { return text; }
    void Inspect(Inspector& in) const override { in.Field("text", text); }
};

// Shows `value` in a text field that the scene may or may not have set.
inline void SetText(const Ref<Text>& field, std::string value) {
    if (field) field->text = std::move(value);
}

}  // namespace engine::ui
