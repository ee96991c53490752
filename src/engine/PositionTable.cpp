#include "engine/PositionTable.h"

namespace engine {

PositionTable::Slot& PositionTable::Acquire() {
    if (!free_.empty()) {
        Slot& slot = *free_.back();
        free_.pop_back();
        slot = Slot{};
        return slot;
    }
    if (used_ == kChunk) {
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        used_ = 0;
    }
    return chunks_.back()[used_++];
}

void PositionTable::Release(Slot& slot) { free_.push_back(&slot); }

}  // namespace engine
