#include "engine/NavAgent.h"

#include <cmath>

#include "engine/Scene.h"

namespace engine {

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
        if (step.SqrMagnitude() > 1e-10f) t.SetRotation(Quaternion::FacingAlong(step));
        t.SetPosition(next);
        return;
    }
    if (step.SqrMagnitude() > 1e-10f) *place_.rotation() = Quaternion::FacingAlong(step);
    slot.local = next;
}

}  // namespace engine
