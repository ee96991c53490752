#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PositionTable.h"

namespace engine {

// Walks its object straight towards the destination at `speed` units per game second over the
// flat ground, turning to face where it goes.
class NavAgent final : public Component {
public:
    float speed = 3.5f;
    // The flags after the destination, beside the private ones: a wave holds one agent per enemy.
    Vector3 destination;
    bool isOnNavMesh = true;
    bool hasDestination = false;

    void SetDestination(const Vector3& target) {
        destination = target;
        hasDestination = true;
    }
    void ResetPath() { hasDestination = false; }

    void Advance(float dt);

    void OnEnabled() override;
    void OnDisabled() override;
    void Inspect(Inspector& in) const override {
        in.Field("speed", speed);
        in.Field("destination", destination);
        in.Field("enabled", enabled());
    }

private:
    friend class Scene;
    bool inList_ = false;  // enabled, in the scene's list of walking agents at listPlace_
    std::uint32_t listPlace_ = 0;
    PositionTable::Place place_{};  // the transform's, kept while enabled
};

}  // namespace engine
