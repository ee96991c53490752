#include "engine/ComponentList.h"

#include "engine/Component.h"

namespace engine {

ComponentList::~ComponentList() {
    Item* const items = data();
    for (std::uint32_t i = 0; i < size_; ++i) std::destroy_at(&items[i]);
    if (OnHeap()) std::allocator<Item>().deallocate(storage_.heap, capacity_);
}

void ComponentList::push_back(Item item) {
    if (size_ == capacity_) {
        const std::uint32_t capacity = capacity_ * 2;
        Item* const moved = std::allocator<Item>().allocate(capacity);
        Item* const items = data();
        for (std::uint32_t i = 0; i < size_; ++i) {
            std::construct_at(&moved[i], std::move(items[i]));
            std::destroy_at(&items[i]);
        }
        if (OnHeap()) std::allocator<Item>().deallocate(storage_.heap, capacity_);
        storage_.heap = moved;
        capacity_ = capacity;
    }
    std::construct_at(&data()[size_], std::move(item));
    ++size_;
}

}  // namespace engine
