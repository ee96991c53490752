/*
 * Checks that the random generator repeats itself for a given seed and stays within its
 * documented-by-test bounds for integers, floats and the unit interval. Its state is shared
 * through static calls, so tests whose draws matter set a fixed seed first, which makes their
 * outcome repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/Random.h"

namespace {

using engine::Random;

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    const auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 100; ++i) out.push_back(Random::NextUInt());
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, IntRangeReachesTheLowerBoundAndNeverTheUpper) {
    Random::InitState(7);
    const struct { int a, b; } cases[] = {{0, 2}, {-3, 3}, {5, 6}, {-10, -7}, {0, 100}};
    // The set proves coverage as well as bounds: {-3, 3} must yield exactly the six values -3 to
    // 2. With at most 100 values, 20000 draws leave practically no chance of missing one.
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << c.a << ".." << c.b;
    }
}

// Bounds in the wrong order are not swapped: {5, 1} gives 5.
TEST(RandomTest, IntRangeWithoutRoomGivesTheLowerBound) {
    const struct { int a, b; } cases[] = {{4, 4}, {5, 1}, {0, -1}};
    for (const auto& c : cases)
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(c.a, c.b), c.a);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(99);
    const struct { float a, b; } cases[] = {{0.1f, 0.7f}, {-5.5f, 2.25f}, {3.0f, 3.0f}, {1e-3f, 1e6f}, {2.0f, -1.0f}};
    for (const auto& c : cases) {
        // Float ranges, unlike integer ones, accept reversed ends, so {2, -1} is checked against
        // -1 to 2.
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(RandomTest, ValueStaysInTheUnitInterval) {
    Random::InitState(5);
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, ExtremeGeneratorOutputsMapToExactlyZeroAndOne) {
    EXPECT_EQ(Random::ToUnit(0u), 0.0f);
    EXPECT_EQ(Random::ToUnit(0xFFu), 0.0f);  // bits below the 24 used
    EXPECT_EQ(Random::ToUnit(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::ToUnit(0xFFFFFF00u), 1.0f);
    // Its upper 24 bits are 0xFFFFFE, one step below the top.
    EXPECT_LT(Random::ToUnit(0xFFFFFEFFu), 1.0f);
    EXPECT_GT(Random::ToUnit(0x100u), 0.0f);
    // Monotonic across the whole range, so no output lands outside [0, 1].
    float previous = -1.0f;
    // The counter is 64 bits wide because a 32-bit one would wrap and never end the loop. The odd
    // step of 65533 varies the low bits too, and the last input is 0xFFFFFFF7.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 0x10000ull - 3) {
        const float v = Random::ToUnit(static_cast<std::uint32_t>(bits));
        ASSERT_GE(v, previous);
        previous = v;
    }
}

}  // namespace
