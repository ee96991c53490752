#include "engine/PositionTable.h"

namespace engine {

PositionTable::Place PositionTable::Acquire() {
    if (!free_.empty()) {
        const Place place = free_.back();
        free_.pop_back();
        *place.slot = Slot{};
        *place.rotation = Quaternion{};
        return place;
    }
    if (used_ == kChunk) {
        chunks_.push_back(std::make_unique<Chunk>());
        used_ = 0;
    }
    Chunk& chunk = *chunks_.back();
    const std::size_t i = used_++;
    return {&chunk.slots[i], &chunk.rotations[i]};
}

void PositionTable::Release(Place place) { free_.push_back(place); }

}  // namespace engine
