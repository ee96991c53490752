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
    ~Collider() override;

    const Vector3& center() const;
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

    // Sixteen bytes past the component's own: a wave holds one collider per enemy. A centre off
    // the object's origin is rare, so it is kept apart (see center()), the flag telling whether
    // there is one.
    float radius_ = 0.5f;
    // Creation order, the order queries answer in; contacts keep a pair of them in one word.
    std::uint32_t order_ = 0;
    std::uint8_t layer_ = 0;
    bool isTrigger_ = false;
    bool inPhysics_ = false;
    bool hasCenter_ = false;
};

}  // namespace engine
