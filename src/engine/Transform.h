#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PositionTable.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform final : public Object {
public:
    Transform(SceneObject& owner, PositionTable::Place place);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    const Vector3& localPosition() const { return slot_->local; }
    Vector3& localPosition() { return slot_->local; }
    void SetLocalPosition(const Vector3& local) { slot_->local = local; }
    // Where the position is kept (the physics grid reads it there).
    const PositionTable::Slot& positionSlot() const { return *slot_; }
    // The position slot and the rotation, which stay where they are for the transform's life:
    // a walker of thousands keeps them and reads and writes them directly while the slot says
    // there is no parent (local and world are then the same).
    PositionTable::Place place() const { return {slot_}; }
    // Kept in the scene's table beside the position: walking agents turn every frame.
    const Quaternion& localRotation() const { return *place().rotation(); }
    void SetLocalRotation(const Quaternion& local) { *place().rotation() = local; }

    Vector3 position() const { return parent_ ? parent_->TransformPoint(slot_->local) : slot_->local; }
    void SetPosition(const Vector3& world);
    // SetPosition for a transform with a parent whose world position and rotation the caller
    // already worked out (placing many children of one parent): the same floats, without walking
    // up for them again.
    void SetPositionUnder(const Vector3& world, const Vector3& parentPosition, const Quaternion& parentRotation);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    void LookAt(const Vector3& worldTarget);

    Vector3 TransformPoint(const Vector3& local) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

private:
    friend class SceneObject;
    // Unlinks from the parent and the children without any hook: the object is going away.
    void DetachForDestruction();
    void LinkParent(Transform* parent);
    bool Plain(const Vector3& local) const;
    std::vector<Transform*>& OwnChildren();
    Transform* parent_ = nullptr;
    PositionTable::Slot* slot_;  // its rotation beside it in the table: see PositionTable::Place
    SceneObject* owner_;
    // Made at the first child: most objects (a wave's enemies) have none.
    std::unique_ptr<std::vector<Transform*>> children_;

public:
    // Last, so that its object's next field can fill the four bytes after it.
    Vector3 localScale = Vector3::One();
};

}  // namespace engine
