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

// A crowd that loses and gains members: the chunks its members leave empty are kept for the
// next to come; a trim gives back those that stayed empty since the trim before, keeping one for
// every sixteen in use, and one.
TEST(SlabTest, EmptyChunksAreKeptUntilATrimFindsThemUnused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build hands every request to the system";
#endif
    constexpr std::size_t kSize = 976;  // a size nothing else in the tests makes
    constexpr std::size_t kChunk = 64 * 1024;
    const std::size_t perChunk = (kChunk - 64) / kSize;  // slots a chunk holds past its header
    const std::size_t madeBefore = engine::Slab::ChunksMade();
    const auto allocate = [] { return engine::Slab::Allocate(kSize, engine::Slab::kApart); };
    std::vector<void*> crowd;
    for (std::size_t i = 0; i < 32 * perChunk; ++i) crowd.push_back(allocate());
    const std::size_t made = engine::Slab::ChunksMade() - madeBefore;
    ASSERT_GE(made, 32u);

    // Half the crowd goes, the latest first, and as many come back, again and again, with a
    // trim between the rounds: no chunk is asked of the system again.
    for (std::size_t round = 0; round < 4; ++round) {
        const std::size_t stay = crowd.size() / 2;
        for (std::size_t i = crowd.size(); i-- > stay;) engine::Slab::Free(crowd[i], kSize);
        crowd.resize(stay);
        while (crowd.size() < 32 * perChunk) crowd.push_back(allocate());
        engine::Slab::Trim();
        EXPECT_EQ(engine::Slab::ChunksMade() - madeBefore, made) << "round " << round;
    }

    // Everything goes: the first trim after keeps what was in use since the one before, the
    // second gives back all but one, none being in use.
    const std::size_t heldFull = engine::Slab::HeldBytes();
    for (void* p : crowd) engine::Slab::Free(p, kSize);
    EXPECT_EQ(engine::Slab::HeldBytes(), heldFull) << "nothing goes back before a trim";
    engine::Slab::Trim();
    EXPECT_EQ(engine::Slab::HeldBytes(), heldFull) << "the chunks were in use since the last trim";
    const std::size_t answered = engine::Slab::Trim();
    const std::size_t given = (heldFull - engine::Slab::HeldBytes()) / kChunk;
    EXPECT_EQ(given, made - 1);
    EXPECT_EQ(answered, given * kChunk) << "the trim tells what it gave back";
}

}  // namespace
