#pragma once

// What a card or the shop shows of a special hero parameter: both of its values now and after
// one more upgrade.
class SpecialParameterSettings {
public:
    int cur_lvl = 0;
    float cur_N1value = 0;
    float new_N1value = 0;
    float cur_N2value = 0;
    float new_N2value = 0;
    float price = 0;
    bool isMaxLvl = false;

    SpecialParameterSettings() = default;
};
