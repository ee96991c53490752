#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

// Keeps a panel inside the part of the screen that notches and rounded corners leave free,
// following rotations and resizes.
class CanvasSafeArea final : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Rect _lastSafeArea;

    void ApplySafeArea();

    void OnCreated() override;
    void OnFrame() override;
    void Inspect(engine::Inspector& in) const override;
};
