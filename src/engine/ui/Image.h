#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Format.h"
#include "engine/Math.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite (by resource name, "UI/Silver") tinted by a colour; no sprite draws the colour as a
// plain rectangle. With a fill method only fillAmount of it shows: from the left (Horizontal),
// from the bottom (Vertical) or clockwise from the top (Radial360), e.g. a bar or a cooldown.
// A slice border (reference pixels) keeps the sprite's corners unstretched on a panel.
class Image final : public Component {
public:
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    Color color;
    float sliceBorder = 0;
    bool preserveAspect = false;
    // Catches pointer presses so that nothing beneath it is pressed (a panel's background).
    bool raycastTarget = false;

    std::string InspectValue() const { return sprite + " " + FloatText(fillAmount); }
    void Inspect(Inspector& in) const override {
        in.Field("sprite", sprite);
        in.Field("fillAmount", fillAmount);
    }
};

}  // namespace engine::ui
