#include "engine/Transform.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {
namespace {
Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Unscale(const Vector3& a, const Vector3& b) {
    const auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}
}  // namespace

Transform::Transform(SceneObject& owner, PositionTable::Place place) : slot_(place.slot), owner_(&owner) {}

const std::vector<Transform*>& Transform::children() const {
    static const std::vector<Transform*> none;
    return children_ ? *children_ : none;
}

std::vector<Transform*>& Transform::OwnChildren() {
    if (!children_) children_ = std::make_unique<std::vector<Transform*>>();
    return *children_;
}

void Transform::LinkParent(Transform* parent) {
    parent_ = parent;
    slot_->parented = parent != nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 p = *place().rotation() * Scale(local, localScale) + slot_->local;
    return parent_ ? parent_->TransformPoint(p) : p;
}

void Transform::SetPosition(const Vector3& world) {
    if (!parent_) {
        slot_->local = world;
        return;
    }
    const Vector3 inParent = world - parent_->position();
    slot_->local = Unscale(Inverse(parent_->rotation()) * inParent, parent_->localScale);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * *place().rotation() : *place().rotation();
}

void Transform::SetRotation(const Quaternion& world) {
    *place().rotation() = parent_ ? Inverse(parent_->rotation()) * world : world;
}

void Transform::LookAt(const Vector3& worldTarget) { SetRotation(Quaternion::LookRotation(worldTarget - position())); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const bool wasActive = gameObject().activeInHierarchy();
    if (parent_) std::erase(parent_->OwnChildren(), this);
    LinkParent(newParent);
    if (parent_) parent_->OwnChildren().push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // Moved under an inactive parent (or out from under one): its components are disabled or
    // enabled like after SetActive.
    if (gameObject().activeInHierarchy() != wasActive) gameObject().PropagateActive();
}

void Transform::DetachForDestruction() {
    if (parent_) std::erase(parent_->OwnChildren(), this);
    LinkParent(nullptr);
    for (Transform* child : children()) child->LinkParent(nullptr);
    children_.reset();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& c = parent_->children();
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->OwnChildren();
    std::erase(c, this);
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
