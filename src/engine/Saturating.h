#pragma once
// Arithmetic on amounts that come from stored files, configuration or typed commands: it holds
// at the ends of the range instead of wrapping (undefined for signed ints) or running to
// infinity, so one huge amount cannot break everything computed from it.
#include <cmath>
#include <limits>

namespace engine {

inline int SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A double rounded toward zero into an int; NaN gives 0.
inline int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// a + b held within the finite floats (a NaN operand gives a).
inline float SaturatingAdd(float a, float b) {
    float sum = a + b;
    if (std::isnan(sum)) sum = std::isnan(a) ? 0.0f : a;
    constexpr float kMax = std::numeric_limits<float>::max();
    return sum > kMax ? kMax : sum < -kMax ? -kMax : sum;
}

}  // namespace engine
