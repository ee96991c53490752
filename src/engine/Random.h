#pragma once
// The game's random numbers: one seeded generator of our own (xoshiro128**), so a seed gives the
// same sequence on every platform and compiler.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform in [a, b), b excluded; a when b <= a.
    static int Range(int a, int b);
    static std::uint32_t NextUInt();
    // How Value() maps one generator output to [0, 1]: the lowest output gives exactly 0, the
    // highest exactly 1.
    static float ToUnit(std::uint32_t bits);
};

}  // namespace engine
