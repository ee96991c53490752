#pragma once
// Numbers typed by a person or a script: the whole text must be the number, a leading '+' is
// allowed, and nothing that is not a finite number gets through ("nan", "inf", "1e999", "0x10",
// "12abc", "" all fail).
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

inline std::string_view WithoutLeadingPlus(std::string_view text) {
    return text.size() > 1 && text.front() == '+' && text[1] != '-' ? text.substr(1) : text;
}

inline bool ParseFiniteNumber(std::string_view text, double& out) {
    text = WithoutLeadingPlus(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// A whole number that fits `Int`; "-1" is no unsigned number and "2147483648" no int.
template <class Int>
bool ParseWholeNumber(std::string_view text, Int& out) {
    text = WithoutLeadingPlus(text);
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace engine
