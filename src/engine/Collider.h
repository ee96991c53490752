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
    // The layer sphere queries and contacts can be filtered by, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Vector3 WorldCenter() const;
    // The shape, trigger flag or layer, or the object's tag, changed: the physics takes it.
    void Reshape();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Physics;

    // Packed so that the flags fill what the shape leaves of its eight bytes: a wave holds one
    // collider per enemy.
    Vector3 center_;
    float radius_ = 0.5f;
    int layer_ = 0;
    bool isTrigger_ = false;
    bool inPhysics_ = false;
    // Creation order, the order queries answer in; contacts keep a pair of them in one word.
    std::uint32_t order_ = 0;
};

}  // namespace engine
