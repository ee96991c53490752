#pragma once
// The silver price of one reroll of a wave's card offer; the n-th reroll costs the n-th entry.

struct RerollSettings {
    float price = 0;
};
