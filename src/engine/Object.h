#pragma once
// Every scene-owned thing (scene objects, their transforms, components) has a slot in one
// registry. A handle remembers the slot and its generation; once the thing is destroyed the
// generation moves on and every handle to it reads as gone instead of dangling.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class ObjectRegistry {
public:
    struct Id {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };
    static Id Acquire(void* object);
    static void Release(Id id);
    // Gives back the slots past the last one in use (those a burst of objects left behind), and
    // hands the free ones out lowest first from then on, so that the slots in use gather at the
    // front and a later call can give back what lies past them. Now and then, not per frame.
    static void GiveBackIdle();
    // For measuring and tests: the slots there are, free or in use.
    static std::size_t SlotCount() { return view_.size; }
    static bool Alive(Id id) {
        return id.slot < view_.size && view_.generations[id.slot] == id.generation && id.generation != 0;
    }

private:
    // Even generation: slot free; odd: in use. Generation 0 is never handed out.
    // Never destroyed: objects held by other statics may go away after it at exit.
    static std::vector<std::uint32_t>& Slots();
    // Where the generations of slots made again after GiveBackIdle start: past every one the
    // slots given back had, so that no handle to an object gone before reads as alive.
    static std::uint32_t generationFloor_;
    // Where the slots are now, kept beside them whenever they change: every existence test of a
    // handle reads it (a crowd's frame makes several per member), and as a constant-initialised
    // pair it needs no first-use check.
    struct View {
        const std::uint32_t* generations = nullptr;
        std::size_t size = 0;
    };
    static View view_;
};
constinit inline ObjectRegistry::View ObjectRegistry::view_{};
constinit inline std::uint32_t ObjectRegistry::generationFloor_ = 0;

class Object {
public:
    Object() : id_(ObjectRegistry::Acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Release(id_); }

    ObjectRegistry::Id ObjectId() const { return id_; }

protected:
    // A part that lives and dies with its owner (a scene object's transform) takes the owner's
    // slot instead of one of its own: whichever of the two goes first releases it, and handles
    // to either read as gone from then on.
    explicit Object(ObjectRegistry::Id ownersSlot) : id_(ownersSlot) {}

private:
    ObjectRegistry::Id id_;
};

// Reaching through a handle whose target is gone (or that never had one) is a fault of the
// caller: it stops the program, naming the handle's type, instead of reading freed memory.
[[noreturn]] void ReportGoneTarget(const std::type_info& type);

// Non-owning handle to a scene-owned Object. `if (ref)` is the existence test; `->` and `*`
// stop the program when the target is gone, so test first where it may be.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : ptr_(&target), id_(static_cast<const Object&>(target).ObjectId()) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) {
        if (other) *this = Ref(*other.Get());
    }

    explicit operator bool() const { return ptr_ != nullptr && ObjectRegistry::Alive(id_); }
    // The target, or nullptr once it is gone.
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return &Target(); }
    T& operator*() const { return Target(); }

    // Same target (gone targets compare by identity too). The slot counts as well as the
    // address: an object made where a gone one was can take another slot of the same generation.
    bool operator==(const Ref& o) const {
        return ptr_ == o.ptr_ && id_.slot == o.id_.slot && id_.generation == o.id_.generation;
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool Is(const T* p) const { return ptr_ == p && *this; }

    // The raw address even when gone; only for identity comparisons and lookups.
    const void* Address() const { return ptr_; }

private:
    T& Target() const {
        if (!*this) [[unlikely]]
            ReportGoneTarget(typeid(T));
        return *ptr_;
    }

    T* ptr_ = nullptr;
    ObjectRegistry::Id id_{};
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    if (!r) return {};
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
