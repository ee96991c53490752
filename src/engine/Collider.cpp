#include "engine/Collider.h"

#include <stdexcept>
#include <string>

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Vector3 Collider::WorldCenter() const { return transform().position() + center_; }

void Collider::OnEnabled() { scene().physics().Add(*this); }
void Collider::OnDisabled() { scene().physics().Remove(*this); }

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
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
    layer_ = layer;
    Reshape();
}

void Collider::Reshape() {
    if (inPhysics_) scene().physics().Reshape(*this);
}

}  // namespace engine
