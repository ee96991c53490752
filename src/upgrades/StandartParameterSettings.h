#pragma once

// What a card or the shop shows of a standard hero parameter (the same fields as a currency
// parameter's, kept a separate record as the two are never exchanged).
class StandartParameterSettings {
public:
    int cur_lvl = 0;
    float cur_value = 0;
    float new_value = 0;
    float price = 0;
    bool isMaxLvl = false;

    StandartParameterSettings() = default;
};
