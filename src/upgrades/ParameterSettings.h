#pragma once

// What a card or the shop shows of a currency parameter: the level shown, the value now and
// after one more upgrade, the price of that upgrade, and whether the level is the last one.
class ParameterSettings {
public:
    int cur_lvl = 0;
    float cur_value = 0;
    float new_value = 0;
    float price = 0;
    bool isMaxLvl = false;

    ParameterSettings() = default;
};
