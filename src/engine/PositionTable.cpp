#include "engine/PositionTable.h"

#include <cstddef>

namespace engine {

PositionTable::Place PositionTable::Acquire() {
    if (!free_.empty()) {
        const Place place = free_.back();
        free_.pop_back();
        *place.slot = Slot{};
        *place.rotation() = Quaternion{};
        return place;
    }
    if (used_ == kChunk) {
        chunks_.push_back(std::make_unique<Chunk>());
        used_ = 0;
    }
    Chunk& chunk = *chunks_.back();
    const std::size_t i = used_++;
    static_assert(offsetof(Chunk, rotations) == kRotationOffset);
    return {&chunk.slots[i]};
}

void PositionTable::Release(Place place) { free_.push_back(place); }

}  // namespace engine
