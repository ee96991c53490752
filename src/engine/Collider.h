#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A sphere on a scene object. Triggers report contacts; every enabled collider is found by
// sphere queries. The shape is kept here and, while enabled, in the physics grid's own table,
// which the setters keep up to date.
class Collider final : public Component {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    Vector3 WorldCenter() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Physics;
    void Reshape();

    Vector3 center_;
    float radius_ = 0.5f;
    bool isTrigger_ = false;
    bool inPhysics_ = false;
    std::uint64_t order_ = 0;  // creation order, the order queries answer in
};

}  // namespace engine
