#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Slab.h"

namespace {

// Things of one size made in turns in the two lanes: each lane's lie side by side in the order
// they were made, as if the other lane's were not made at all, and a slot given back goes to the
// next thing of its lane.
TEST(SlabTest, ThingsMadeInTurnsInTwoLanesLieSideBySideInEach) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build hands every request to the system";
#endif
    constexpr std::size_t kSize = 1008;  // a size nothing else in the tests makes
    std::vector<char*> shared, apart;
    for (int i = 0; i < 40; ++i) {
        shared.push_back(static_cast<char*>(engine::Slab::Allocate(kSize)));
        apart.push_back(static_cast<char*>(engine::Slab::Allocate(kSize, engine::Slab::kApart)));
    }
    const auto chunkOf = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p) >> 16; };
    for (std::size_t i = 1; i < shared.size(); ++i) {
        EXPECT_EQ(shared[i] - shared[i - 1], static_cast<std::ptrdiff_t>(kSize)) << i;
        EXPECT_EQ(apart[i] - apart[i - 1], static_cast<std::ptrdiff_t>(kSize)) << i;
    }
    for (const char* a : apart)
        for (const char* s : shared) ASSERT_NE(chunkOf(a), chunkOf(s)) << "the lanes share no chunk";

    char* const given = apart[7];
    engine::Slab::Free(given, kSize);
    char* const next = static_cast<char*>(engine::Slab::Allocate(kSize));
    EXPECT_NE(next, given) << "a slot of one lane is not handed out in the other";
    char* const again = static_cast<char*>(engine::Slab::Allocate(kSize, engine::Slab::kApart));
    EXPECT_EQ(again, given);
    apart[7] = again;
    shared.push_back(next);
    for (char* p : shared) engine::Slab::Free(p, kSize);
    for (char* p : apart) engine::Slab::Free(p, kSize);
}

}  // namespace
