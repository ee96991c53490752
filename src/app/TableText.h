#pragma once
// The pieces the text tables of the summaries are made of: columns padded to a width, and a
// game time as minutes and seconds.
#include <cmath>
#include <cstdio>
#include <string>

namespace table_text {

// Text padded on the left to `width`, so that columns of numbers line up.
inline std::string Right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

inline std::string Left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "5:03"
inline std::string Clock(double seconds) {
    const long long whole = std::llround(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", whole / 60, whole % 60);
    return buffer;
}

}  // namespace table_text
