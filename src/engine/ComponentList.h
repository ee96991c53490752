#pragma once
// A scene object's components, owned, in the order they were added. Up to four are held inside
// the list itself, so that an object with a few (a wave's enemies carry four each) costs no
// allocation of its own; more move to a slot of the slab.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

class Component;

class ComponentList {
public:
    using Item = std::unique_ptr<Component>;
    static constexpr std::uint32_t kInline = 4;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Item* begin() { return data(); }
    Item* end() { return data() + size_; }
    const Item* begin() const { return data(); }
    const Item* end() const { return data() + size_; }
    Item& operator[](std::size_t i) { return data()[i]; }
    const Item& operator[](std::size_t i) const { return data()[i]; }

    void push_back(Item item);
    // Destroys the components for which drop(const Item&) holds; the rest keep their order.
    template <class Drop>
    void EraseIf(Drop&& drop);

private:
    bool OnHeap() const { return capacity_ > kInline; }
    Item* data() { return OnHeap() ? storage_.heap : storage_.items; }
    const Item* data() const { return OnHeap() ? storage_.heap : storage_.items; }

    // The inline items are constructed as they are added and destroyed as they go.
    union Storage {
        Storage() {}
        ~Storage() {}
        Item items[kInline];
        Item* heap;  // capacity_ items, the first size_ of them constructed
    } storage_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
};

template <class Drop>
void ComponentList::EraseIf(Drop&& drop) {
    Item* const items = data();
    std::uint32_t w = 0;
    for (std::uint32_t r = 0; r < size_; ++r) {
        if (drop(std::as_const(items[r]))) {
            items[r].reset();
            continue;
        }
        if (w != r) items[w] = std::move(items[r]);
        ++w;
    }
    for (std::uint32_t i = w; i < size_; ++i) std::destroy_at(&items[i]);
    size_ = w;
}

}  // namespace engine
