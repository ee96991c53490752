#include "engine/NavAgent.h"

#include "engine/Scene.h"

namespace engine {

void NavAgent::OnEnabled() { scene().RegisterAgent(*this); }
void NavAgent::OnDisabled() { scene().UnregisterAgent(*this); }

void NavAgent::Advance(float dt) {
    if (!hasDestination || speed <= 0 || !isOnNavMesh) return;
    Transform& t = transform();
    const Vector3 from = t.position();
    Vector3 target = destination;
    target.y = from.y;  // the ground is flat: walk in the plane
    const Vector3 next = Vector3::MoveTowards(from, target, speed * dt);
    const Vector3 step = next - from;
    if (step.SqrMagnitude() > 1e-10f) t.SetRotation(Quaternion::LookRotation(step));
    t.SetPosition(next);
}

}  // namespace engine
