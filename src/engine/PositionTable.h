#pragma once
// Where transforms keep their local positions: side by side in chunks that never move, so that
// the physics grid reads thousands of positions without touching the objects around them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class PositionTable {
public:
    struct Slot {
        Vector3 local;
        // Set while the transform has a parent: its world position then needs the chain.
        std::uint32_t parented = 0;
    };

    PositionTable() = default;
    PositionTable(const PositionTable&) = delete;
    PositionTable& operator=(const PositionTable&) = delete;

    // A slot at the origin, without a parent; it stays where it is until released.
    Slot& Acquire();
    void Release(Slot& slot);

private:
    static constexpr std::size_t kChunk = 1024;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::size_t used_ = kChunk;  // slots handed out of the newest chunk
    std::vector<Slot*> free_;    // released slots, the latest first to go again
};

}  // namespace engine
