#pragma once
// The standard-parameter part of a talent: which parameter, by what fraction, for how many diamonds.
#include "config/Enumerations.h"

struct StandartTalentParameters {
    StandartChangableParameters StandartParameter = StandartChangableParameters::None;
    float value_change = 0;
    float price = 0;
};
