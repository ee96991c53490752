#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {

class Slider final : public Component {
public:
    float minValue = 0, maxValue = 1;
    float value = 0;
    Event<float> onValueChanged;
    void SetValue(float v) {
        value = v < minValue ? minValue : (v > maxValue ? maxValue : v);
        onValueChanged.Invoke(value);
    }
    void Inspect(Inspector& in) const override { in.Field("value", value); }
};

}  // namespace engine::ui
