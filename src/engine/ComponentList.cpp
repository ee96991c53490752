#include "engine/ComponentList.h"

#include "engine/Component.h"
#include "engine/Slab.h"

namespace engine {

namespace {
// Spilled lists come from the slab: an enemy that gets a fifth component at its death (its
// sound) would otherwise cost an allocation from the system every time one dies.
ComponentList::Item* AllocateItems(std::uint32_t count) {
    return static_cast<ComponentList::Item*>(Slab::Allocate(count * sizeof(ComponentList::Item)));
}
void FreeItems(ComponentList::Item* items, std::uint32_t count) {
    Slab::Free(items, count * sizeof(ComponentList::Item));
}
}  // namespace

ComponentList::~ComponentList() {
    Item* const items = data();
    for (std::uint32_t i = 0; i < size_; ++i) std::destroy_at(&items[i]);
    if (OnHeap()) FreeItems(storage_.heap, capacity_);
}

void ComponentList::push_back(Item item) {
    if (size_ == capacity_) {
        const std::uint32_t capacity = capacity_ * 2;
        Item* const moved = AllocateItems(capacity);
        Item* const items = data();
        for (std::uint32_t i = 0; i < size_; ++i) {
            std::construct_at(&moved[i], std::move(items[i]));
            std::destroy_at(&items[i]);
        }
        if (OnHeap()) FreeItems(storage_.heap, capacity_);
        storage_.heap = moved;
        capacity_ = capacity;
    }
    std::construct_at(&data()[size_], std::move(item));
    ++size_;
}

}  // namespace engine
