#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform final : public Object {
    // First, next to localPosition: the physics grid reads both for every collider.
    Transform* parent_ = nullptr;

public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& gameObject() const { return *owner_; }

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    void LookAt(const Vector3& worldTarget);

    Vector3 TransformPoint(const Vector3& local) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

private:
    friend class SceneObject;
    // Unlinks from the parent and the children without any hook: the object is going away.
    void DetachForDestruction();
    SceneObject* owner_;
    std::vector<Transform*> children_;
};

}  // namespace engine
