#pragma once
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

// Coins or diamonds flying to a counter on gains, and falling away on spends.
class UICoinsFlyEffect final : public engine::Component {
public:
    static constexpr int kMaxItems = 300;

    const engine::Template* coinPrefab = nullptr;
    engine::Ref<engine::Transform> targetPosition;
    engine::Ref<engine::ui::RectTransform> spawnArea;
    float scatterDistance = 200;
    float scatterDuration = 1.5f;

    int lastCrystalCount = 0;  // for the renderer and tests: what the last call flew
    int lastScatterCount = 0;

    void PlayCrystalEffect(int amount);
    void PlayScatterEffect(int amount);

    void Inspect(engine::Inspector& in) const override {
        in.Field("lastCrystalCount", lastCrystalCount);
        in.Field("lastScatterCount", lastScatterCount);
    }

private:
    engine::Ref<engine::SceneObject> SpawnItem(engine::Vector3& at);
};
