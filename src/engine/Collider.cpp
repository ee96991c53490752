#include "engine/Collider.h"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// The centres of the colliders that have one off their object's origin. Never destroyed: a
// collider held by a static may go at exit after it would be.
std::unordered_map<const Collider*, Vector3>& Centres() {
    static auto& centres = *new std::unordered_map<const Collider*, Vector3>;
    return centres;
}
bool IsOrigin(const Vector3& v) {
    return std::bit_cast<std::uint32_t>(v.x) == 0 && std::bit_cast<std::uint32_t>(v.y) == 0 &&
           std::bit_cast<std::uint32_t>(v.z) == 0;
}
}  // namespace

Collider::~Collider() {
    if (hasCenter_) Centres().erase(this);
}

const Vector3& Collider::center() const {
    static const Vector3 origin{};
    return hasCenter_ ? Centres().find(this)->second : origin;
}

Vector3 Collider::WorldCenter() const { return transform().position() + center(); }

void Collider::OnEnabled() { scene().physics().Add(*this); }
void Collider::OnDisabled() { scene().physics().Remove(*this); }

void Collider::SetCenter(const Vector3& center) {
    // Kept bit for bit: a centre of -0 reads back as -0.
    hasCenter_ = !IsOrigin(center);
    if (hasCenter_)
        Centres()[this] = center;
    else
        Centres().erase(this);
    Reshape();
}

void Collider::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

void Collider::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    Reshape();
}

void Collider::SetLayer(int layer) {
    if (layer < 0 || layer >= QueryFilter::kLayerCount)
        throw std::invalid_argument("collider on \"" + gameObject().name() + "\": layer " + std::to_string(layer) +
                                    " is outside 0 to " + std::to_string(QueryFilter::kLayerCount - 1));
    layer_ = static_cast<std::uint8_t>(layer);
    Reshape();
}

void Collider::Reshape() {
    if (inPhysics_) scene().physics().Reshape(*this);
}

}  // namespace engine
