#pragma once
#include "engine/Component.h"

// The marker that flashes over an enemy on a critical hit.
class MobsVisualCritScript final : public engine::Component {
public:
    bool isShown = false;
    void SetUpCritObj() { isShown = true; }
    void Inspect(engine::Inspector& in) const override { in.Field("isShown", isShown); }
};
