#pragma once
#include <nlohmann/json.hpp>

#include "engine/Inspector.h"

// The two numbers of a special parameter; each hero gives them their meaning. Also carries the
// summed talent bonus pair of a special parameter.
class SpecialParameterN1N2Values {
public:
    float N1_value = 0;
    float N2_value = 0;

    SpecialParameterN1N2Values() = default;
    SpecialParameterN1N2Values(float new_N1value, float new_N2value) : N1_value(new_N1value), N2_value(new_N2value) {}

    bool operator==(const SpecialParameterN1N2Values&) const = default;

    nlohmann::json InspectValue() const {
        return {{"N1_value", engine::InspectFloat(N1_value)}, {"N2_value", engine::InspectFloat(N2_value)}};
    }
};
