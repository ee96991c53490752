#pragma once
// One entry of a special parameter's level table: its two numbers (meaning given by the hero)
// and the gold price of the step that reaches it.

struct SpecialUpgradeParameter {
    float N1_level_parameter_value = 0;
    float N2_level_parameter_value = 0;
    float time_gold = 0;
};
