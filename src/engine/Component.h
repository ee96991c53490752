#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Inspector.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Slab.h"

namespace engine {

// A class's name without namespace, as the game and the driver spell it ("GamePlayManager").
std::string_view TypeNameOf(const std::type_info& type);

class Scene;
class SceneObject;
class Transform;
class Collider;

// A unit of behaviour on a scene object. The scene calls the hooks below; every hook is called
// on the main thread, never re-entrantly for the same component.
class Component : public Object {
public:
    ~Component() override;

    // Components of one kind sit side by side, in the order they were made (see Slab).
    static void* operator new(std::size_t size) { return Slab::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Slab::Free(p, size); }

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling calls OnEnabled / OnDisabled when the effective state changes.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return destroying_; }

    // Starts a timed sequence on this component; it runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    // The same for a sequence that also works on `alsoOn` (one of its member sequences, say):
    // it ends when either component goes, and does not start when `alsoOn` is going already.
    SequenceHandle StartSequence(Sequence sequence, Component& alsoOn);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;

    // The class name, as the driver's `get Class.field` spells it.
    std::string_view TypeName() const;
    // Lists the fields the driver may read; see Inspector.
    virtual void Inspect(Inspector&) const {}

    // Hooks: called only by the scene. They are public so that the scene can tell at compile
    // time which hooks a class overrides and call only those.
    // Right after the component and its object's other components are created (after a whole
    // template or scene is built), before OnEnabled. Scene-set fields are already set.
    virtual void OnCreated() {}
    // Each time the component becomes enabled and its object active in hierarchy.
    virtual void OnEnabled() {}
    // Each time it stops being so, and before OnDestroyed.
    virtual void OnDisabled() {}
    // Once, at the start of the first frame in which the component is enabled.
    virtual void OnBeforeFirstFrame() {}
    // Every frame, after the physics steps, in creation order.
    virtual void OnFrame() {}
    // Every frame after every OnFrame and the frame's sequences.
    virtual void OnLateFrame() {}
    // Every physics step of 0.02 s of game time.
    virtual void OnPhysicsStep() {}
    // When a trigger contact with `other` begins (once per overlapping pair).
    virtual void OnTriggerContact(Collider& /*other*/) {}
    // When the application gains (true) or loses (false) focus.
    virtual void OnFocusChanged(bool /*focused*/) {}
    // When the application is about to quit.
    virtual void OnQuitting() {}
    // At the end of the frame in which the component or its object was destroyed.
    virtual void OnDestroyed() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class Scheduler;
    SequenceHandle StartSequenceOn(Sequence sequence, Component* alsoOn);

    SceneObject* object_ = nullptr;
    // Where the component stands in the scene's lists of all components and of those with a
    // frame, physics-step and late hook; kUnlisted where it is not in one. The list of all
    // components keeps creation order, so its place also orders components by creation.
    static constexpr std::uint32_t kUnlisted = 0xffffffffu;
    std::uint32_t listPlaces_[4] = {kUnlisted, kUnlisted, kUnlisted, kUnlisted};
    // Flags packed into one byte: a wave holds several components per enemy by the hundred
    // thousand.
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledState_ : 1 = false;  // OnEnabled was called and OnDisabled not since
    bool awaitingStart_ : 1 = true;  // in the scene's list of components to start
    bool destroying_ : 1 = false;
    bool released_ : 1 = false;  // the removal pass has run its hooks: once, however it was destroyed
    // The newest of the sequences running on this component, linked through the scheduler's
    // records; kNoSequence when none runs.
    static constexpr std::uint32_t kNoSequence = 0xffffffffu;
    std::uint32_t sequences_ = kNoSequence;
};

}  // namespace engine
