#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Format.h"
#include "engine/Math.h"

namespace engine::ui {

// A sprite (by resource name) with a fill amount, e.g. a health bar.
class Image final : public Component {
public:
    std::string sprite;
    float fillAmount = 1;
    Color color;
    std::string InspectValue() const { return sprite + " " + FloatText(fillAmount); }
    void Inspect(Inspector& in) const override {
        in.Field("sprite", sprite);
        in.Field("fillAmount", fillAmount);
    }
};

}  // namespace engine::ui
