#include "engine/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/SceneObject.h"

namespace engine {
namespace {
Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Unscale(const Vector3& a, const Vector3& b) {
    const auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

bool IsIdentity(const Quaternion& q) {
    return std::bit_cast<std::uint32_t>(q.x) == 0 && std::bit_cast<std::uint32_t>(q.y) == 0 &&
           std::bit_cast<std::uint32_t>(q.z) == 0 && q.w == 1.0f;
}
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What turning a finite v by the inverse of the identity, (-0, -0, -0, 1), gives, float for float:
// v itself, but for its zeros, whose sign follows from the signs of the other two components
// (the turn adds the zeros its products make). A test holds it to the full turn.
Vector3 TurnedByInverseIdentity(const Vector3& v) {
    const auto minus = [](float f) { return std::signbit(f); };
    const auto zero = [&](float f, bool negative) { return f != 0 ? f : (negative ? -0.0f : 0.0f); };
    return {zero(v.x, minus(v.x) && !minus(v.z) && minus(v.y)), zero(v.y, minus(v.y) && !minus(v.x) && minus(v.z)),
            zero(v.z, minus(v.z) && !minus(v.y) && minus(v.x))};
}

// Lists of children given back by transforms that went, for the next ones that get a child: a
// fight that goes on gives each new enemy a health bar under it, and would otherwise allocate a
// list (and its room) for every one. Like a pool, it keeps as many as were ever in use at once
// (only small ones: a list that held many children goes); never destroyed, as transforms held
// by statics may go after it at exit.
using ChildList = std::vector<Transform*>;
std::vector<std::unique_ptr<ChildList>>& SpareChildLists() {
    static auto& spare = *new std::vector<std::unique_ptr<ChildList>>;
    return spare;
}
constexpr std::size_t kLargestSpareChildList = 64;
}  // namespace

Transform::Transform(SceneObject& owner, PositionTable::Place place)
    : Object(owner.ObjectId()), slot_(place.slot), owner_(&owner) {}

const std::vector<Transform*>& Transform::children() const {
    static const std::vector<Transform*> none;
    return children_ ? *children_ : none;
}

std::vector<Transform*>& Transform::OwnChildren() {
    if (!children_) {
        auto& spare = SpareChildLists();
        if (spare.empty()) {
            children_ = std::make_unique<ChildList>();
        } else {
            children_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    return *children_;
}

void Transform::LinkParent(Transform* parent) {
    parent_ = parent;
    slot_->parented = parent != nullptr;
}

// Unturned and unscaled, as most of the interface's holders are. Turning a point by the
// identity gives the point back, but for its zeros, which come out as +0: adding +0 does the
// same. An infinite point turns into NaN, so it takes the full path.
bool Transform::Plain(const Vector3& local) const {
    return IsIdentity(*place().rotation()) && localScale == Vector3::One() && IsFinite(local);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 p = Plain(local) ? Vector3{local.x + 0.0f, local.y + 0.0f, local.z + 0.0f} + slot_->local
                                   : *place().rotation() * Scale(local, localScale) + slot_->local;
    return parent_ ? parent_->TransformPoint(p) : p;
}

void Transform::SetPosition(const Vector3& world) {
    if (!parent_) {
        slot_->local = world;
        return;
    }
    SetPositionUnder(world, parent_->position(), parent_->rotation());
}

void Transform::SetPositionUnder(const Vector3& world, const Vector3& parentPosition, const Quaternion& turn) {
    const Vector3 inParent = world - parentPosition;
    // Under an unturned, unscaled parent (the interface's holders) the turn and the division by
    // a scale of one are left out; the result is the same floats.
    if (IsIdentity(turn) && parent_->localScale == Vector3::One() && IsFinite(inParent)) {
        slot_->local = TurnedByInverseIdentity(inParent);
        return;
    }
    slot_->local = Unscale(Inverse(turn) * inParent, parent_->localScale);
}

Quaternion Transform::rotation() const {
    if (!parent_) return *place().rotation();
    const Quaternion up = parent_->rotation();
    // The identity times the identity is the identity, bit for bit.
    if (IsIdentity(up) && IsIdentity(*place().rotation())) return up;
    return up * *place().rotation();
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
    if (!children_) return;
    auto& spare = SpareChildLists();
    if (children_->capacity() <= kLargestSpareChildList) {
        children_->clear();
        spare.push_back(std::move(children_));
    }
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
