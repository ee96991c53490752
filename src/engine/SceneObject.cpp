#include "engine/SceneObject.h"

#include <unordered_map>

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/TextHash.h"

namespace engine {

namespace {
// The one copy of each name and tag ever given, by number, and the number of each. Never
// destroyed: objects held by statics may read theirs at exit.
struct SharedTexts {
    // Looked up by view: a name given again (every enemy of a template has its name) is found
    // without making a string of it.
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> numbers;
    std::vector<const std::string*> texts;
};
SharedTexts& Shared() {
    static SharedTexts& shared = *new SharedTexts;
    return shared;
}
std::uint32_t SharedText(std::string_view text) {
    SharedTexts& shared = Shared();
    if (const auto it = shared.numbers.find(text); it != shared.numbers.end()) return it->second;
    const auto it = shared.numbers.emplace(std::string(text), static_cast<std::uint32_t>(shared.texts.size())).first;
    shared.texts.push_back(&it->first);
    return it->second;
}
std::uint32_t Untagged() {
    static const std::uint32_t untagged = SharedText("Untagged");
    return untagged;
}
}  // namespace

const std::string& SceneObject::Text(std::uint32_t number) { return *Shared().texts[number]; }

SceneObject::SceneObject(Scene& scene, std::string_view name)
    : transform_(*this, scene.positions_.Acquire()), scene_(&scene), tag_(Untagged()), name_(SharedText(name)) {}

SceneObject::~SceneObject() {
    transform_.DetachForDestruction();
    scene_->positions_.Release(transform_.place());
}

void SceneObject::SetName(std::string_view name) { name_ = SharedText(name); }

void SceneObject::SetTag(std::string_view tag) {
    tag_ = SharedText(tag);
    // Queries filtered by tag read it from the physics' own table.
    for (Collider* c : GetComponents<Collider>()) c->Reshape();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActive();
}

void SceneObject::PropagateActive() {
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->UpdateEnabledState(*components_[i]);
    // By place, not by a copy of the list: a projectile's effect child would cost an allocation
    // each time the projectile is shown or hidden.
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().PropagateActive();
}

std::string ObjectNameOf(const Object& object) {
    if (const auto* c = dynamic_cast<const Component*>(&object)) return c->gameObject().name();
    if (const auto* o = dynamic_cast<const SceneObject*>(&object)) return o->name();
    if (const auto* t = dynamic_cast<const Transform*>(&object)) return t->gameObject().name();
    return {};
}

}  // namespace engine
