#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A value between minValue and maxValue, shown by stretching fillRect (a child element) from the
// slider's left edge to the value's share of its width.
class Slider final : public Component {
public:
    float minValue = 0, maxValue = 1;
    float value = 0;
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;
    void SetValue(float v) {
        value = v < minValue ? minValue : (v > maxValue ? maxValue : v);
        onValueChanged.Invoke(value);
    }
    // The value's share of the range, 0..1 (0 when the range is empty).
    float normalizedValue() const {
        if (!(maxValue > minValue)) return 0;
        const float share = (value - minValue) / (maxValue - minValue);
        return share > 0 ? (share < 1 ? share : 1) : 0;  // NaN reads as empty
    }
    void Inspect(Inspector& in) const override { in.Field("value", value); }
};

}  // namespace engine::ui
