/*
 * Turns an amount into flying items, one per unit up to kMaxItems. Both effects take each item
 * from SpawnItem, at a random point of the spawn area, and hand it to the scene's tweens; the
 * move's end callback destroys it, so nothing here keeps a list of items in flight.
 */
#include "ui/UICoinsFlyEffect.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Scene.h"

namespace {
// What a flight does when it ends. It holds the item alone, which std::function keeps in place:
// a coin's flight allocates nothing for it.
auto GoneWhenLanded(const engine::Ref<engine::SceneObject>& item) {
    return [item] {
        if (item) item->scene().Destroy(*item.Get());
    };
}
}  // namespace

engine::Ref<engine::SceneObject> UICoinsFlyEffect::SpawnItem(engine::Vector3& at) {
    engine::Transform& area = spawnArea ? spawnArea->transform() : transform();
    const engine::Rect r = spawnArea ? spawnArea->rect() : engine::Rect{};
    const engine::Vector3 origin = area.position();
    // The rect is relative to the area's position: x from -50 with width 100 around an origin at
    // 300 gives 250 to 350. The point is set even when no item can be made.
    at = {engine::Random::Range(r.x, r.x + r.width) + origin.x, engine::Random::Range(r.y, r.y + r.height) + origin.y,
          0};
    if (!coinPrefab) return {};
    return scene().Instantiate(*coinPrefab, at, engine::Quaternion::Identity(), &area);
}

void UICoinsFlyEffect::PlayCrystalEffect(int amount) {
    if (amount <= 0) return;
    lastCrystalCount = std::min(amount, kMaxItems);
    engine::Scene& s = scene();
    for (int i = 0; i < lastCrystalCount; ++i) {
        engine::Vector3 at;
        engine::Ref<engine::SceneObject> item = SpawnItem(at);
        if (!item) continue;
        const engine::Vector3 to = targetPosition ? targetPosition->position() : at;
        s.tweens().Move(item->transform(), to, 1.0f, engine::Ease::InQuad, GoneWhenLanded(item));
    }
}

void UICoinsFlyEffect::PlayScatterEffect(int amount) {
    if (amount <= 0) return;
    lastScatterCount = std::min(amount, kMaxItems);
    engine::Scene& s = scene();
    for (int i = 0; i < lastScatterCount; ++i) {
        engine::Vector3 p;
        engine::Ref<engine::SceneObject> item = SpawnItem(p);
        // With the default distance of 200 an item falls 100 to 200 units and drifts up to 50
        // sideways.
        const float d = engine::Random::Range(0.5f * scatterDistance, scatterDistance);
        const float r = engine::Random::Range(-50.0f, 50.0f);
        if (!item) continue;
        s.tweens().Move(item->transform(), {p.x + r, p.y - d, p.z}, scatterDuration, engine::Ease::OutQuad,
                        GoneWhenLanded(item));
        // Same duration as the fall, so the item has shrunk to nothing when it is destroyed.
        s.tweens().Scale(item->transform(), {0, 0, 0}, scatterDuration, engine::Ease::InQuad);
    }
}
