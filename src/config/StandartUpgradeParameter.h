#pragma once
// One entry of a standard parameter's level table: the value at that level and the gold price
// of the step that reaches it.

struct StandartUpgradeParameter {
    float level_parameter_value = 0;
    float time_gold = 0;
};
