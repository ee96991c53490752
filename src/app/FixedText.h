#pragma once
// A number with a fixed count of decimals, as the summaries, tables and progress lines print them.
#include <cstdio>
#include <string>

inline std::string FixedText(double v, int decimals = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}
