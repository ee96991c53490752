#pragma once
// Where transforms keep their local positions and rotations: side by side in chunks that never
// move, so that the physics grid reads thousands of positions, and walking agents turn thousands
// of rotations, without touching the objects around them. Positions and rotations lie in arrays
// of their own, so that a pass over positions reads no rotation.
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
    // A transform's position slot; its rotation lies at the same index of the same chunk, a
    // fixed distance away, so that a place is one pointer (a crowd keeps one per enemy, twice).
    struct Place {
        Slot* slot;
        Quaternion* rotation() const;
    };

    PositionTable() = default;
    PositionTable(const PositionTable&) = delete;
    PositionTable& operator=(const PositionTable&) = delete;

    // A place at the origin, without a parent or a turn; it stays where it is until released.
    Place Acquire();
    void Release(Place place);

private:
    static constexpr std::size_t kChunk = 1024;
    struct Chunk {
        Slot slots[kChunk];
        Quaternion rotations[kChunk];
    };
    static_assert(sizeof(Slot) == sizeof(Quaternion), "a rotation is as far from its slot at every index");

public:
    // How far a rotation lies past its slot, in bytes.
    static constexpr std::size_t kRotationOffset = kChunk * sizeof(Slot);

private:
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t used_ = kChunk;  // places handed out of the newest chunk
    std::vector<Place> free_;    // released places, the latest first to go again
};

inline Quaternion* PositionTable::Place::rotation() const {
    return reinterpret_cast<Quaternion*>(reinterpret_cast<char*>(slot) + kRotationOffset);
}

}  // namespace engine
