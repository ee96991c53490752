#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

// Where the lines sit in the text's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A string with the game's rich-text tags ("<color=#FFFFFF>", "<sprite index=0>") kept as they
// are. The sprite tag <sprite index=N> draws the icon spriteAsset[N] names ("UI/Silver"): whoever
// owns the text sets its sprite asset; an index it does not have draws nothing. fontSize is in reference pixels; a line
// too wide for the rectangle is drawn smaller.
class Text final : public Component {
public:
    std::string text;
    Color color;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool shadow = false;  // a dark copy behind, for a text whose colour is near its background's
    std::vector<std::string> spriteAsset;
    std::string InspectValue() const { return text; }
    void Inspect(Inspector& in) const override { in.Field("text", text); }
};

// Shows `value` in a text field that the scene may or may not have set.
inline void SetText(const Ref<Text>& field, std::string value) {
    if (field) field->text = std::move(value);
}

}  // namespace engine::ui
