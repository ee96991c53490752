#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace engine {

class NavAgent;
template <class Item>
struct HoledList;

// Owns every scene object and runs the frame:
//  1. game and real time advance by dt;
//  2. OnBeforeFirstFrame of components not yet started, in creation order;
//  3. physics steps of 0.02 s while game time allows: OnPhysicsStep, sequences waiting for a
//     physics step, then trigger contacts;
//  4. OnFrame, in creation order;
//  5. sequences whose wait is over, in the order they began waiting;
//  6. tweens and walking agents advance;
//  7. OnLateFrame;
//  8. objects destroyed during the frame are removed (OnDisabled, OnDestroyed) and their
//     sequences end.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene most recently created and still alive, whatever order scenes go in.
    static Scene* Current();

    SceneObject& CreateObject(std::string_view name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object's children go with it.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (Component* c : all_)
            if (c && !c->destroying_)
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : all_)
            if (c && !c->destroying_)
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                    out.push_back(t);
        return out;
    }
    SceneObject* FindObject(std::string_view name) const;
    // The first object active in hierarchy that carries `tag`, or nullptr.
    SceneObject* FindObjectWithTag(std::string_view tag) const;
    const std::vector<Component*>& AllComponents() const { return all_; }
    std::size_t ObjectCount() const { return objects_.size() - objectHoles_; }

    // Builds a copy of a template through the factory its "kind" names.
    Ref<SceneObject> Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);

    // One frame of dt seconds, however long (dt finite and not below 0).
    void Frame(float dt);
    // The longest frame the game's per-frame motion is made for: a projectile moves on by its
    // speed times the frame's length, and one that steps past its aim by more than its reach
    // never touches it.
    static constexpr float kLongestGameFrame = 1.0f / 30.0f;
    // What a front end runs for each of its frames: one frame, or, when dt is longer than
    // kLongestGameFrame (a stalled window, a slow machine, a low frame rate), frames of equal length
    // no longer than it that add up to dt. So a long frame plays, and costs, what the same time
    // in short frames does.
    void Play(float dt);
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    void Quit();
    void SetFocus(bool focused);

    const TimeState& time() const { return time_; }
    Scheduler& sequences() { return scheduler_; }
    Physics& physics() { return physics_; }
    Tweens& tweens() { return tweens_; }
    // Copies of templates for things that come and go by the hundred (projectiles, effects).
    ObjectPool& pool() { return pool_; }
    // Copies of the parts objects show now and then (the effect where an enemy fell): kept
    // apart from the projectiles' pool so that each can be measured.
    ObjectPool& partsPool() { return partsPool_; }
    // Copies of the rising numbers of hits, heals and rewards, which only show: the one pool
    // whose idle copies go once the fight no longer needs them (a copy made again stands
    // elsewhere in the scene's lists than the one that went, which changes nothing a number
    // does, where it would change the order in which projectiles hit).
    ObjectPool& popupPool() { return popupPool_; }
    // The pool a copy came from (the projectiles' pool for an object that came from none: it
    // destroys what is not its own).
    ObjectPool& PoolOf(const SceneObject& object) {
        if (object.pool_ == partsPool_.Id()) return partsPool_;
        return object.pool_ == popupPool_.Id() ? popupPool_ : pool_;
    }

    // While one is alive, new components wait with OnCreated until the last one ends, so that
    // a factory or the scene builder can set their fields first.
    class Construction {
    public:
        explicit Construction(Scene& scene);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        Scene& scene_;
    };

    // Called by SceneObject and Component.
    void AddToLists(Component& c, bool frame, bool physics, bool late);
    void ComponentAdded(Component& c);
    void UpdateEnabledState(Component& c);
    void RegisterAgent(NavAgent& agent);
    void UnregisterAgent(NavAgent& agent);

private:
    friend class SceneObject;  // its transform takes a position slot
    void FinishConstruction();
    void StartPending();
    void RunPhysicsStep();
    template <class T>
    static void PrefetchAhead(const std::vector<T*>& list, std::size_t i);
    void PrefetchAgentsAhead(std::size_t i) const;
    // `list` holds objects, or their places in objects_.
    template <class Items>
    void PrefetchObjectsAhead(const Items& list, std::size_t i) const;
    // Started, enabled and active in hierarchy, and not being destroyed: read from the
    // component's own flags, which the scene keeps up to date, not by walking its parents.
    static bool IsLive(const Component& c) { return c.started_ && c.enabledState_ && !c.destroying_; }
    void RemoveDestroyed();
    void MarkDestroying(SceneObject& object);
    void ReleaseComponent(Component& c);
    void CompactLists();
    void FreeInOrderMade();
    // Gives back the room of lists a burst left mostly empty (see ReleaseSpareRoom).
    void ReleaseSpareRooms();
    // The component lists in the order of Component::listPlaces_.
    enum ListKind : std::size_t { kAll, kFrame, kPhysicsStep, kLate, kListKinds };
    std::vector<Component*>& ListOf(ListKind kind);
    HoledList<Component*> HeldList(ListKind kind);
    void List(Component& c, ListKind kind);

    TimeState time_;
    Physics physics_;
    Tweens tweens_;
    ObjectPool pool_{*this, 1};
    ObjectPool partsPool_{*this, 2};
    ObjectPool popupPool_{*this, 3};
    PositionTable positions_;  // before objects_: their transforms give their slots back
    // Objects and components that go leave holes in these lists, closed in one pass once they
    // are a quarter of a list: destroying one of many costs the same whatever the crowd.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t objectHoles_ = 0;
    Scheduler scheduler_;  // after objects_: sequences end before the components they run on
    std::vector<Component*> all_, frame_, physicsStep_, late_, unstarted_;
    std::size_t recentStarts_ = 0;  // how long unstarted_ has been at its longest of late
    double nextTrim_ = 0;           // the real time of the next Slab::Trim
    std::size_t listHoles_[kListKinds] = {};
    // The most each list held since the last trim (see KeepRoomOfPeak).
    std::size_t listPeaks_[kListKinds] = {}, objectsPeak_ = 0, agentsPeak_ = 0;
    // Components that were inactive when their start came and have been enabled since; they go
    // back into unstarted_ at the next frame's start.
    std::vector<Component*> requeued_;
    std::vector<NavAgent*> agents_;
    std::size_t agentHoles_ = 0;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::uint32_t> destroyedPlaces_;  // FreeInOrderMade's, kept for their room
    std::vector<std::uint64_t> placeMarks_;
    std::vector<Component*> pendingCreated_, spareBatch_;
    int constructionDepth_ = 0;
    bool listsDirty_ = false;
    bool removing_ = false;  // inside RemoveDestroyed
};

namespace detail {
template <class T, class F>
constexpr bool Overrides(F Component::*) {
    return false;
}
template <class T, class F, class C>
constexpr bool Overrides(F C::*) {
    return true;
}
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    c.object_ = this;
    components_.push_back(std::move(owned));
    ++componentsVersion_;
    scene_->AddToLists(c, detail::Overrides<T>(&T::OnFrame), detail::Overrides<T>(&T::OnPhysicsStep),
                       detail::Overrides<T>(&T::OnLateFrame));
    scene_->ComponentAdded(c);
    return c;
}

}  // namespace engine
