#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/Growth.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/Prefs.h"
#include "engine/Slab.h"
#include "engine/SystemHeap.h"

namespace engine {

// A list whose holes close now and then, and the most it has held since the last trim: it only
// shrinks when its holes close, so its length just before then, and at the trim, is that most.
template <class Item>
struct HoledList {
    std::vector<Item>& items;
    std::size_t& holes;
    std::size_t& peak;
};

namespace {
// Live scenes in the order they were made. Never destroyed: a static scene may go after it.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*>& scenes = *new std::vector<Scene*>;
    return scenes;
}
constexpr double kStepSlack = 1e-6;
constexpr double kTrimSeconds = 10;  // between two looks for pooled copies and slab chunks left idle
constexpr std::size_t kPrefetchAhead = 8;
// Room kept in the list of components to start once it is empty: a frame's usual newcomers.
constexpr std::size_t kKeptStartRoom = 1024;

// Closes the holes of a list once they are a quarter of it (or whenever it has any, when
// `always`), keeping the order of what stays and telling each its new place.
template <class Item, class SetPlace>
void CloseHoles(HoledList<Item> list, SetPlace setPlace, bool always = false) {
    std::vector<Item>& items = list.items;
    list.peak = std::max(list.peak, items.size());
    if (list.holes == 0 || (!always && list.holes * 4 < items.size())) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
        if (!items[r]) continue;
        setPlace(*items[r], static_cast<std::uint32_t>(w));
        if (w != r) items[w] = std::move(items[r]);
        ++w;
    }
    items.resize(w);
    list.holes = 0;
}

// At a trim, after its holes closed: a list keeps the room for the most it held since the
// trim before, and what growing would add to that; the rest, which a burst left (a crowd's
// popups), goes back. A list that swings between lengths keeps the room of its longest.
template <class Item>
void KeepRoomOfPeak(HoledList<Item> list) {
    std::vector<Item>& items = list.items;
    const std::size_t peak = std::max(list.peak, items.size());
    list.peak = items.size();
    if (items.capacity() <= kSmallRoom || items.capacity() <= GrownRoom(peak)) return;
    std::vector<Item> kept;
    kept.reserve(peak);
    std::move(items.begin(), items.end(), std::back_inserter(kept));
    items.swap(kept);
}
}  // namespace

Scene::Scene() {
    SystemHeap::Configure();
    LiveScenes().push_back(this);
    Time::current_ = &time_;
}

Scene::~Scene() {
    // Sequences end first, while the components they run on are still there.
    scheduler_.Clear();
    objects_.clear();
    // What the scene's things held goes back to the system, beyond the few chunks kept.
    Slab::Trim();
    Slab::Trim();
    SystemHeap::GiveBackFree();
    std::vector<Scene*>& scenes = LiveScenes();
    std::erase(scenes, this);
    Time::current_ = scenes.empty() ? nullptr : &scenes.back()->time_;
}

Scene* Scene::Current() {
    const std::vector<Scene*>& scenes = LiveScenes();
    return scenes.empty() ? nullptr : scenes.back();
}

SceneObject& Scene::CreateObject(std::string_view name, Transform* parent) {
    RoomForOneMore(objects_);
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& o = *objects_.back();
    o.place_ = static_cast<std::uint32_t>(objects_.size() - 1);
    if (parent) {
        o.transform().SetParent(parent, false);
        // A child of an object on its way out goes with it.
        if (SceneObject& p = parent->gameObject(); p.destroying_) {
            if (removing_)
                Log::Error("\"{0}\" made under \"{1}\" while it is being removed: it is removed with it", o.name(),
                           p.name());
            MarkDestroying(o);
        }
    }
    return o;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->name() == name && !o->destroying_) return o.get();
    return nullptr;
}

SceneObject* Scene::FindObjectWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && o->CompareTag(tag) && o->activeInHierarchy() && !o->destroying_) return o.get();
    return nullptr;
}

std::vector<Component*>& Scene::ListOf(ListKind kind) {
    switch (kind) {
        case kFrame: return frame_;
        case kPhysicsStep: return physicsStep_;
        case kLate: return late_;
        default: return all_;
    }
}

void Scene::List(Component& c, ListKind kind) {
    std::vector<Component*>& list = ListOf(kind);
    c.listPlaces_[kind] = static_cast<std::uint32_t>(list.size());
    RoomForOneMore(list);
    list.push_back(&c);
}

void Scene::AddToLists(Component& c, bool frame, bool physics, bool late) {
    List(c, kAll);
    unstarted_.push_back(&c);
    if (frame) List(c, kFrame);
    if (physics) List(c, kPhysicsStep);
    if (late) List(c, kLate);
}

void Scene::ComponentAdded(Component& c) {
    // Added (from OnDestroyed, say) to an object whose removal has begun: it is never started
    // and goes with the object.
    if (removing_ && c.object_->destroying_) {
        Log::Error("{0} added to \"{1}\" while it is being removed: not added", c.TypeName(), c.object_->name());
        Destroy(c);
        return;
    }
    pendingCreated_.push_back(&c);
    if (constructionDepth_ == 0) FinishConstruction();
}

Scene::Construction::Construction(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
Scene::Construction::~Construction() {
    if (--scene_.constructionDepth_ == 0) scene_.FinishConstruction();
}

void Scene::FinishConstruction() {
    while (!pendingCreated_.empty()) {
        // Two lists take turns, each keeping its room: making an object allocates no list. A
        // batch made inside OnCreated finds the spare one taken and starts an empty one.
        std::vector<Component*> batch = std::move(spareBatch_);
        batch.clear();
        std::swap(batch, pendingCreated_);
        for (Component* c : batch) {
            if (c->destroying_) continue;
            c->created_ = true;
            c->OnCreated();
        }
        for (Component* c : batch)
            if (!c->destroying_) UpdateEnabledState(*c);
        batch.clear();
        spareBatch_ = std::move(batch);
    }
}

void Scene::UpdateEnabledState(Component& c) {
    if (!c.created_) return;
    const bool shouldBe = c.enabled_ && !c.destroying_ && c.object_->activeInHierarchy();
    if (shouldBe == c.enabledState_) return;
    c.enabledState_ = shouldBe;
    if (shouldBe && !c.started_ && !c.awaitingStart_) {
        c.awaitingStart_ = true;
        requeued_.push_back(&c);
    }
    if (shouldBe)
        c.OnEnabled();
    else
        c.OnDisabled();
}

void Scene::RegisterAgent(NavAgent& agent) {
    if (!agent.inList_) {
        agent.inList_ = true;
        agent.listPlace_ = static_cast<std::uint32_t>(agents_.size());
        RoomForOneMore(agents_);
        agents_.push_back(&agent);
    }
}
void Scene::UnregisterAgent(NavAgent& agent) {
    if (agent.inList_) {
        agent.inList_ = false;
        agents_[agent.listPlace_] = nullptr;
        ++agentHoles_;
        listsDirty_ = true;
    }
}

void Scene::MarkDestroying(SceneObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    destroyObjects_.push_back(&object);
    for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void Scene::Destroy(SceneObject& object) { MarkDestroying(object); }

void Scene::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    ++component.object_->componentsVersion_;
    destroyComponents_.push_back(&component);
}

Ref<SceneObject> Scene::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    // Read in place: a wave instantiates its templates thousands of times.
    static const std::string none;
    const auto kindField = source.data.find("kind");
    const std::string& kind =
        kindField != source.data.end() && kindField->is_string() ? kindField->get_ref<const std::string&>() : none;
    const Resources::Factory* factory = Resources::FindFactory(kind);
    if (!factory) throw ResourceError(source.path + ": no factory for kind '" + kind + "'");
    Construction batch(*this);
    SceneObject& o = (*factory)(*this, source);
    if (parent) o.transform().SetParent(parent, false);
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    return o;
}

void Scene::StartPending() {
    if (!requeued_.empty()) {
        const auto byCreation = [](const Component* a, const Component* b) {
            return a->listPlaces_[kAll] < b->listPlaces_[kAll];
        };
        std::sort(requeued_.begin(), requeued_.end(), byCreation);
        const auto middle = static_cast<std::ptrdiff_t>(unstarted_.size());
        unstarted_.insert(unstarted_.end(), requeued_.begin(), requeued_.end());
        std::inplace_merge(unstarted_.begin(), unstarted_.begin() + middle, unstarted_.end(), byCreation);
        requeued_.clear();
    }
    // Inactive components leave the list until they are enabled (the health bars of a wave's
    // enemies wait hidden by the thousand), so each frame looks only at those about to start.
    const std::size_t count = unstarted_.size();
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (!c || c->destroying_ || !c->created_) continue;
        unstarted_[i] = nullptr;
        any = true;
        c->awaitingStart_ = false;
        if (!c->enabledState_) continue;
        c->started_ = true;
        c->OnBeforeFirstFrame();
    }
    if (any) std::erase(unstarted_, nullptr);
    // A wave spawned at once leaves room for its whole crowd here, which no frame needs again
    // until the next such wave: eight bytes per component, held for nothing. The room goes once
    // it is twice what the recent frames have needed (a need fading by a sixty-fourth a frame,
    // to half in 44 frames): a fight that adds the same few thousand every frame keeps its room
    // instead of freeing and regrowing it.
    recentStarts_ = std::max(count, recentStarts_ - recentStarts_ / 64);
    const std::size_t keep = std::max(kKeptStartRoom, recentStarts_);
    if (unstarted_.empty() && unstarted_.capacity() > 2 * keep) std::vector<Component*>().swap(unstarted_);
}

template <class T>
void Scene::PrefetchAhead(const std::vector<T*>& list, std::size_t i) {
    // Thousands of components live apart in memory: ask for the next ones, the lines of their
    // first 128 bytes (three where a component does not start at a line), while this one runs.
    if (i + kPrefetchAhead >= list.size()) return;
    if (const T* c = list[i + kPrefetchAhead]) {
        const char* const first = reinterpret_cast<const char*>(c);
        __builtin_prefetch(first);
        __builtin_prefetch(first + 64);
        __builtin_prefetch(first + 127);
    }
}

template <class Items>
void Scene::PrefetchObjectsAhead(const Items& list, std::size_t i) const {
    // Releasing and freeing a crowd reads each object (its first components listed inside it)
    // and each of its components, all apart in memory: the walk asks for the objects a few steps
    // ahead and for their components a few steps after that, so that none is waited for.
    const auto at = [&](std::size_t k) -> const SceneObject* {
        if (k >= list.size()) return nullptr;
        if constexpr (std::is_same_v<typename Items::value_type, std::uint32_t>)
            return objects_[list[k]].get();
        else
            return list[k];
    };
    if (const SceneObject* o = at(i + kPrefetchAhead)) {
        __builtin_prefetch(o);
        __builtin_prefetch(reinterpret_cast<const char*>(o) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(o) + sizeof(SceneObject) - 1);
    }
    if (const SceneObject* o = at(i + kPrefetchAhead / 2))
        for (const auto& c : o->components_) {
            __builtin_prefetch(c.get());
            __builtin_prefetch(reinterpret_cast<const char*>(c.get()) + 64);
        }
}

void Scene::PrefetchAgentsAhead(std::size_t i) const {
    // An agent's walk reads the agent, then its place and its rotation in the table: each is
    // asked for a few steps after what holds its address, so that none is waited for.
    const std::size_t n = agents_.size();
    if (i + 2 * kPrefetchAhead < n)
        if (const NavAgent* a = agents_[i + 2 * kPrefetchAhead]) {
            __builtin_prefetch(a);
            __builtin_prefetch(reinterpret_cast<const char*>(a) + sizeof(NavAgent) - 1);
        }
    if (i + kPrefetchAhead < n)
        if (const NavAgent* a = agents_[i + kPrefetchAhead]; a && a->place_.slot) {
            __builtin_prefetch(a->place_.slot, 1);
            __builtin_prefetch(a->place_.rotation(), 1);
        }
}

void Scene::RunPhysicsStep() {
    physics_.SyncTransforms();
    for (std::size_t i = 0, n = physicsStep_.size(); i < n; ++i) {
        // Thousands of enemies live apart in memory: ask for the next ones while this one runs,
        // and for the walking agents at the same place in their list, which are mostly the
        // agents those steer (made with them, so listed in the same order).
        PrefetchAhead(physicsStep_, i);
        PrefetchAhead(agents_, i);
        Component* c = physicsStep_[i];
        if (c && IsLive(*c)) c->OnPhysicsStep();
    }
    scheduler_.ResumePhysicsWaiters();
    physics_.DetectContacts();
}

void Scene::Frame(float dt) {
    // 1. clocks
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledDeltaTime = dt;
    time_.time += static_cast<double>(time_.deltaTime);
    time_.realTime += static_cast<double>(dt);
    ++time_.frameCount;
    scheduler_.BeginFrame(time_.time, time_.realTime);

    // 2. first-frame hooks
    StartPending();

    // 3. physics steps
    while (time_.physicsTime + TimeState::kFixedDeltaTime <= time_.time + kStepSlack) {
        time_.physicsTime += TimeState::kFixedDeltaTime;
        RunPhysicsStep();
    }

    // 4. frame hooks
    for (std::size_t i = 0, n = frame_.size(); i < n; ++i) {
        Component* c = frame_[i];
        if (c && IsLive(*c)) c->OnFrame();
    }

    // 5. sequences
    scheduler_.ResumeFrameWaiters(time_.time, time_.realTime);

    // 6. tweens and walking agents
    tweens_.Advance(time_.deltaTime);
    for (std::size_t i = 0, n = agents_.size(); i < n; ++i) {
        PrefetchAgentsAhead(i);
        if (NavAgent* a = agents_[i]; a && a->enabledState_ && !a->destroying_) a->Advance(time_.deltaTime);
    }

    // 7. late hooks
    for (std::size_t i = 0, n = late_.size(); i < n; ++i) {
        Component* c = late_[i];
        if (c && IsLive(*c)) c->OnLateFrame();
    }

    // 8. removal. Memory a fight no longer needs goes back now and then, not as it is freed: a
    // crowd that swings between sizes would otherwise give it back and ask for it again every
    // frame. The pools' surplus goes with this frame's removal.
    const bool trim = time_.realTime >= nextTrim_;
    if (trim) {
        popupPool_.Trim();
    }
    RemoveDestroyed();
    Prefs::Tick(time_.realTime);
    if (trim) {
        ReleaseSpareRooms();
        Slab::Trim();
        // Every trim, not only after a fight gave back much: the lists a crowd grew leave their
        // old buffers free in the heap, which at a thousand enemies weigh a twentieth of it.
        SystemHeap::GiveBackFree();
        nextTrim_ = time_.realTime + kTrimSeconds;
    }
}

void Scene::Play(float dt) {
    if (!(dt > kLongestGameFrame)) {
        Frame(dt);
        return;
    }
    // A hair less than a whole number of parts is that many: 0.1 s is three parts, not four.
    // The count is bounded so that no length makes it overflow.
    constexpr double kMostParts = 1e9;
    const double parts = std::min(std::ceil(static_cast<double>(dt) / kLongestGameFrame - 1e-6), kMostParts);
    const auto count = static_cast<std::uint64_t>(parts);
    const auto part = static_cast<float>(static_cast<double>(dt) / parts);
    for (std::uint64_t i = 0; i < count; ++i) Frame(part);
}

void Scene::RunFor(float seconds, float dt) {
    const double end = time_.time + static_cast<double>(seconds);
    while (time_.time + kStepSlack < end) Frame(dt);
}

void Scene::ReleaseComponent(Component& c) {
    if (c.released_) return;
    c.released_ = true;
    c.destroying_ = true;
    ++c.object_->componentsVersion_;
    UpdateEnabledState(c);
    if (c.created_) c.OnDestroyed();
    c.StopAllSequences();
    for (std::size_t kind = 0; kind < kListKinds; ++kind) {
        std::uint32_t& place = c.listPlaces_[kind];
        if (place == Component::kUnlisted) continue;
        ListOf(static_cast<ListKind>(kind))[place] = nullptr;
        ++listHoles_[kind];
        place = Component::kUnlisted;
    }
    listsDirty_ = true;
}

void Scene::CompactLists() {
    // Runs before anything is freed, so every pointer in the lists can still be read.
    // The destroyed have left holes in the long lists already; the short ones are swept.
    const auto gone = [](const Component* c) { return c == nullptr || c->destroying_; };
    for (auto* list : {&unstarted_, &requeued_, &pendingCreated_}) std::erase_if(*list, gone);
    for (std::size_t kind = 0; kind < kListKinds; ++kind)
        CloseHoles(HeldList(static_cast<ListKind>(kind)),
                   [kind](Component& c, std::uint32_t place) { c.listPlaces_[kind] = place; });
    CloseHoles(HoledList<NavAgent*>{agents_, agentHoles_, agentsPeak_},
               [](NavAgent& a, std::uint32_t place) { a.listPlace_ = place; });
    physics_.Compact();
    listsDirty_ = false;
}

void Scene::RemoveDestroyed() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) {
        if (listsDirty_) CompactLists();
        return;
    }
    // First everything is released: OnDisabled and OnDestroyed may destroy more, add
    // components or make objects, so the lists are walked by index while they grow. Only then
    // is anything freed, when no hook can run any more.
    removing_ = true;
    std::size_t components = 0, objects = 0;
    while (components < destroyComponents_.size() || objects < destroyObjects_.size()) {
        while (components < destroyComponents_.size()) ReleaseComponent(*destroyComponents_[components++]);
        while (objects < destroyObjects_.size()) {
            PrefetchObjectsAhead(destroyObjects_, objects);
            SceneObject& o = *destroyObjects_[objects++];
            for (std::size_t i = 0; i < o.components_.size(); ++i) ReleaseComponent(*o.components_[i]);
        }
    }
    CompactLists();
    for (Component* c : destroyComponents_)
        c->object_->components_.EraseIf([c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    FreeInOrderMade();
    CloseHoles(HoledList<std::unique_ptr<SceneObject>>{objects_, objectHoles_, objectsPeak_},
               [](SceneObject& o, std::uint32_t place) { o.place_ = place; });
    destroyComponents_.clear();
    destroyObjects_.clear();
    removing_ = false;
}

void Scene::FreeInOrderMade() {
    // Freed in the order they were made, as a sweep of the whole list would. Each object's place
    // is read once, in the order they were destroyed; putting the places in order touches no
    // object: a bit per place when many go at once, else a sort of the numbers alone.
    std::vector<std::uint32_t>& places = destroyedPlaces_;
    places.clear();
    for (const SceneObject* o : destroyObjects_) places.push_back(o->place_);
    constexpr std::size_t kBits = 64;
    if (places.size() * kBits >= objects_.size()) {
        std::vector<std::uint64_t>& marks = placeMarks_;
        marks.assign((objects_.size() + kBits - 1) / kBits, 0);
        for (const std::uint32_t p : places) marks[p / kBits] |= std::uint64_t{1} << (p % kBits);
        places.clear();
        for (std::size_t w = 0; w < marks.size(); ++w)
            for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1)
                places.push_back(
                    static_cast<std::uint32_t>(w * kBits + static_cast<std::size_t>(__builtin_ctzll(bits))));
    } else {
        std::sort(places.begin(), places.end());
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        PrefetchObjectsAhead(places, i);
        objects_[places[i]].reset();
        ++objectHoles_;
    }
}

HoledList<Component*> Scene::HeldList(ListKind kind) { return {ListOf(kind), listHoles_[kind], listPeaks_[kind]}; }

void Scene::ReleaseSpareRooms() {
    // The long lists close whatever holes they have (the order of what stays is kept), then
    // give back the room past their longest since the last trim.
    for (std::size_t kind = 0; kind < kListKinds; ++kind) {
        CloseHoles(
            HeldList(static_cast<ListKind>(kind)),
            [kind](Component& c, std::uint32_t place) { c.listPlaces_[kind] = place; }, true);
        KeepRoomOfPeak(HeldList(static_cast<ListKind>(kind)));
    }
    const HoledList<NavAgent*> agents{agents_, agentHoles_, agentsPeak_};
    CloseHoles(
        agents, [](NavAgent& a, std::uint32_t place) { a.listPlace_ = place; }, true);
    KeepRoomOfPeak(agents);
    const HoledList<std::unique_ptr<SceneObject>> objects{objects_, objectHoles_, objectsPeak_};
    CloseHoles(
        objects, [](SceneObject& o, std::uint32_t place) { o.place_ = place; }, true);
    KeepRoomOfPeak(objects);
    for (std::vector<Component*>* list : {&requeued_, &destroyComponents_}) ReleaseSpareRoom(*list);
    ReleaseSpareRoom(destroyObjects_);
    ReleaseSpareRoom(destroyedPlaces_);
    ReleaseSpareRoom(placeMarks_);
    scheduler_.ReleaseSpareRoom();
    tweens_.ReleaseSpareRoom();
    positions_.GiveBackIdle();
    ObjectRegistry::GiveBackIdle();
}

void Scene::Quit() {
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (Component* c = all_[i]; c && !c->destroying_) c->OnQuitting();
    Prefs::Flush();
}

void Scene::SetFocus(bool focused) {
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (Component* c = all_[i]; c && !c->destroying_) c->OnFocusChanged(focused);
    if (!focused) Prefs::Flush();
}

}  // namespace engine
