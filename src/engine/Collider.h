#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A sphere on a scene object. Triggers report contacts; every enabled collider is found by
// sphere queries.
class Collider final : public Component {
private:
    friend class Physics;
    // Beside the fields the grid reads, so that a rebuild touches as little memory as it can.
    const Transform* transform_ = nullptr;

public:
    Vector3 center;
    float radius = 0.5f;
    bool isTrigger = false;

    Vector3 WorldCenter() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::uint64_t order_ = 0;  // creation order, the order queries answer in
};

}  // namespace engine
