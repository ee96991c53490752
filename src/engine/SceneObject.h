#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Object.h"
#include "engine/Slab.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// A named thing in the scene: a transform, a tag, an active flag and components.
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string_view name);
    ~SceneObject() override;

    // Side by side with the other objects, in the order they were made (see Slab).
    static void* operator new(std::size_t size) { return Slab::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Slab::Free(p, size); }

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return Text(name_); }
    void SetName(std::string_view name);
    const std::string& tag() const { return Text(tag_); }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return Text(tag_) == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Survives scene changes; the game has one scene, so this is only remembered.
    void MarkPersistent() { persistent_ = true; }
    bool persistent() const { return persistent_; }
    bool IsBeingDestroyed() const { return destroying_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // This object's and its descendants' components, depth first in sibling order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    // Moves on whenever a component is added or marked for destruction, so that a GetComponent
    // answer kept from before is known to be still the answer while it reads the same.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

private:
    friend class Scene;
    friend class ObjectPool;  // keeps its membership on the object: no table to look it up in
    friend class Transform;   // a new parent can change whether the object is active in hierarchy
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (const Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void PropagateActive();
    // Names and tags are a few texts shared by many objects (a wave's enemies are all called
    // after their template): each object keeps the number of the one copy.
    static const std::string& Text(std::uint32_t number);

    // The transform first: the walk of a crowd reads its position slot through it. The place in
    // the scene's list fills what the transform leaves of its last eight bytes, and the flags
    // are bits: a wave holds a hundred thousand objects.
    [[no_unique_address]] Transform transform_;
    std::uint32_t place_ = 0;  // in the scene's list of objects
    Scene* scene_;
    std::uint32_t tag_;
    std::uint32_t name_;
    ComponentList components_;
    std::uint32_t componentsVersion_ = 0;
    bool activeSelf_ : 1 = true;
    bool persistent_ : 1 = false;
    bool destroying_ : 1 = false;
    bool poolOut_ : 1 = false;    // handed out by its pool and not given back yet
    std::uint8_t pool_ = 0;       // which of its scene's pools made it
    std::uint16_t poolKind_ = 0;  // 1 + that pool's kind of the template it is a copy of; 0: not pooled
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
