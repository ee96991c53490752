#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Growth.h"

namespace {

// A list grown one entry at a time keeps its entries, holds at most a quarter of them spare
// (and a few) and moves them a bounded number of times: growing by a fixed step instead would
// copy a crowd's list once per entry.
TEST(GrowthTest, OneMoreAtATimeKeepsTheEntriesWithLittleRoomAndFewMoves) {
    std::vector<std::uint32_t> list;
    int moves = 0;
    const std::uint32_t* storage = nullptr;
    for (std::uint32_t i = 0; i < 200'000; ++i) {
        engine::RoomForOneMore(list);
        list.push_back(i);
        if (list.data() != storage) {
            ++moves;
            storage = list.data();
        }
        ASSERT_LE(list.capacity(), list.size() + list.size() / 4 + 16) << i;
    }
    for (std::uint32_t i = 0; i < 200'000; i += 997) ASSERT_EQ(list[i], i);
    EXPECT_LE(moves, 60);
}

}  // namespace
