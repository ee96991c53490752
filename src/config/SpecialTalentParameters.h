#pragma once
// The special-parameter part of a talent: which parameter, the fractions for its two numbers and
// the diamond price.
#include "config/Enumerations.h"

struct SpecialTalentParameters {
    SpecialChangableParameters SpecialParameter = SpecialChangableParameters::None;
    float N1_value_change = 0;
    float N2_value_change = 0;
    float price = 0;
};
