#include "engine/Random.h"

#include <algorithm>

namespace engine {
namespace {
std::uint32_t gState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    gState[0] = static_cast<std::uint32_t>(a);
    gState[1] = static_cast<std::uint32_t>(a >> 32);
    gState[2] = static_cast<std::uint32_t>(b);
    gState[3] = static_cast<std::uint32_t>(b >> 32);
    if ((gState[0] | gState[1] | gState[2] | gState[3]) == 0) gState[0] = 1;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(gState[1] * 5, 7) * 9;
    const std::uint32_t t = gState[1] << 9;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 11);
    return result;
}

float Random::ToUnit(std::uint32_t bits) {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact in a float.
    // Dividing (not multiplying by a rounded reciprocal) makes the top output exactly 1.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::Value() { return ToUnit(NextUInt()); }

float Random::Range(float a, float b) {
    const float t = Value();
    // The ends come out exactly, and rounding never steps outside them.
    if (t >= 1.0f) return b;
    const float v = a + (b - a) * t;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every integer equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t r;
    do r = NextUInt();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + r % span);
}

}  // namespace engine
