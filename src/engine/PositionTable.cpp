#include "engine/PositionTable.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/Growth.h"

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

void PositionTable::GiveBackIdle() {
    // Fewer free places than a chunk holds free no chunk, and their order is not worth a sort.
    if (free_.size() < kChunk) return;
    byAddress_.clear();
    for (std::size_t c = 0; c < chunks_.size(); ++c) byAddress_.emplace_back(chunks_[c].get(), c);
    std::sort(byAddress_.begin(), byAddress_.end());
    // Each free place as its chunk's number and its index there, and how many each chunk has.
    std::vector<std::uint32_t> freeIn(chunks_.size(), 0);
    freeOrder_.clear();
    for (const Place& place : free_) {
        const auto* at = reinterpret_cast<const char*>(place.slot);
        auto it = std::upper_bound(byAddress_.begin(), byAddress_.end(), at, [](const char* a, const auto& entry) {
            return a < reinterpret_cast<const char*>(entry.first);
        });
        --it;
        const std::uint32_t chunk = it->second;
        const auto index = static_cast<std::uint64_t>(place.slot - it->first->slots);
        ++freeIn[chunk];
        freeOrder_.push_back(std::uint64_t{chunk} * kChunk + index);
    }
    std::size_t keep = chunks_.size();
    for (; keep > 0 && freeIn[keep - 1] == (keep == chunks_.size() ? used_ : kChunk); --keep) {
    }
    if (keep < chunks_.size()) {
        chunks_.resize(keep);
        used_ = kChunk;  // the chunk now newest has had every place handed out
        FitRoom(chunks_);
    }
    // The lowest last: the free list is taken from its back.
    std::sort(freeOrder_.begin(), freeOrder_.end(), std::greater<>());
    free_.clear();
    for (const std::uint64_t order : freeOrder_)
        if (order / kChunk < keep) free_.push_back({&chunks_[order / kChunk]->slots[order % kChunk]});
    FitRoom(free_);
    FitRoom(freeOrder_);
}

}  // namespace engine
