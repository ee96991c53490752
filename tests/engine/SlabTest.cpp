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

// A crowd that loses and gains members: the chunks its last members leave empty are kept for the
// next to come, a few of them, and the rest go back to the system.
TEST(SlabTest, AFewEmptyChunksAreKeptForTheNextAndTheRestGoBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build hands every request to the system";
#endif
    constexpr std::size_t kSize = 976;  // a size nothing else in the tests makes
    constexpr std::size_t kChunk = 64 * 1024;
    const std::size_t perChunk = (kChunk - 64) / kSize;  // slots a chunk holds past its header
    const std::size_t heldBefore = engine::Slab::HeldBytes();
    const std::size_t madeBefore = engine::Slab::ChunksMade();
    std::vector<void*> crowd;
    for (std::size_t i = 0; i < 32 * perChunk; ++i)
        crowd.push_back(engine::Slab::Allocate(kSize, engine::Slab::kApart));
    const std::size_t made = engine::Slab::ChunksMade() - madeBefore;
    ASSERT_GE(made, 32u);

    // Two chunks' worth of the latest go and as many come back, again and again: no chunk is
    // asked of the system again.
    for (std::size_t round = 0; round < 5; ++round) {
        const std::size_t stay = crowd.size() - 2 * perChunk;
        for (std::size_t i = crowd.size(); i-- > stay;) engine::Slab::Free(crowd[i], kSize);
        crowd.resize(stay);
        while (crowd.size() < 32 * perChunk) crowd.push_back(engine::Slab::Allocate(kSize, engine::Slab::kApart));
        EXPECT_EQ(engine::Slab::ChunksMade() - madeBefore, made) << "round " << round;
    }

    // Everything goes: what stays held is the few kept empty, one in sixteen of the chunks and one.
    for (void* p : crowd) engine::Slab::Free(p, kSize);
    const std::size_t chunksNow = engine::Slab::ChunksMade() - madeBefore;
    const std::size_t kept = (engine::Slab::HeldBytes() - heldBefore) / kChunk;
    EXPECT_GE(kept, 1u);
    EXPECT_LE(kept, 1 + chunksNow / 16 + 1);
    EXPECT_LT(kept, chunksNow / 4) << "most chunks go back to the system";
}

}  // namespace
