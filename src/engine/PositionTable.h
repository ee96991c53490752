#pragma once
// Where transforms keep their local positions and rotations: side by side in chunks that never
// move, so that the physics grid reads thousands of positions, and walking agents turn thousands
// of rotations, without touching the objects around them. Positions and rotations lie in arrays
// of their own, so that a pass over positions reads no rotation.
#include <cstdint>
#include <memory>
#include <utility>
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
    // Gives back the chunks past the last place in use (those a burst of objects left behind),
    // and hands the free places out from the first chunk on from then on, so that the places in
    // use gather at the front and a later call can give back what lies past them. Now and then,
    // not per frame.
    void GiveBackIdle();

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
    std::vector<Place> free_;    // released places, the back first to go again
    // GiveBackIdle's: a chunk's place in chunks_ by its address, and the free places by chunk and
    // index, kept for their room.
    std::vector<std::pair<const Chunk*, std::uint32_t>> byAddress_;
    std::vector<std::uint64_t> freeOrder_;
};

inline Quaternion* PositionTable::Place::rotation() const {
    return reinterpret_cast<Quaternion*>(reinterpret_cast<char*>(slot) + kRotationOffset);
}

}  // namespace engine
