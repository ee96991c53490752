#include "engine/NavAgent.h"

#include <cmath>

#include "engine/Scene.h"

namespace engine {

namespace {
// The turn about the vertical that faces +Z along the level `step`: LookRotation's answer for a
// walk on flat ground, without its trigonometry (every walking agent turns every frame). It is
// the half-way rotation between +Z and the direction, q = (0, sin a/2, 0, cos a/2).
Quaternion FacingAlong(const Vector3& step) {
    const float length = std::sqrt(step.x * step.x + step.z * step.z);
    const float x = step.x / length, z = step.z / length;
    if (z < -0.9999999f) return {0, 1, 0, 0};  // straight back: half a turn
    const float w = std::sqrt((1 + z) * 0.5f);
    return {0, x / (2 * w), 0, w};
}
}  // namespace

void NavAgent::OnEnabled() {
    place_ = transform().place();
    scene().RegisterAgent(*this);
}
void NavAgent::OnDisabled() { scene().UnregisterAgent(*this); }

void NavAgent::Advance(float dt) {
    if (!hasDestination || speed <= 0 || !isOnNavMesh) return;
    // Without a parent the walk reads and writes the scene's table directly, leaving the object
    // alone: a crowd's objects would otherwise each cost a cache miss.
    PositionTable::Slot& slot = *place_.slot;
    const bool parented = slot.parented != 0;
    const Vector3 from = parented ? transform().position() : slot.local;
    Vector3 target = destination;
    target.y = from.y;  // the ground is flat: walk in the plane
    const Vector3 next = Vector3::MoveTowards(from, target, speed * dt);
    const Vector3 step = next - from;
    if (parented) {
        Transform& t = transform();
        if (step.SqrMagnitude() > 1e-10f) t.SetRotation(FacingAlong(step));
        t.SetPosition(next);
        return;
    }
    if (step.SqrMagnitude() > 1e-10f) *place_.rotation() = FacingAlong(step);
    slot.local = next;
}

}  // namespace engine
