#include "engine/SceneObject.h"

#include <unordered_set>

#include "engine/Collider.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// The one copy of each name and tag ever given. Never destroyed: objects held by statics may
// read theirs at exit.
const std::string& SharedText(std::string text) {
    static std::unordered_set<std::string>& texts = *new std::unordered_set<std::string>;
    return *texts.insert(std::move(text)).first;
}
const std::string& Untagged() {
    static const std::string& untagged = SharedText("Untagged");
    return untagged;
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : transform_(*this, scene.positions_.Acquire()),
      scene_(&scene),
      tag_(&Untagged()),
      name_(&SharedText(std::move(name))) {}

SceneObject::~SceneObject() {
    transform_.DetachForDestruction();
    scene_->positions_.Release(transform_.place());
}

void SceneObject::SetName(std::string name) { name_ = &SharedText(std::move(name)); }

void SceneObject::SetTag(std::string tag) {
    tag_ = &SharedText(std::move(tag));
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
