#pragma once
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"

// Fades canvas groups in and out over 0.2 s. One toggle serves every page of a manager and runs
// any number of fades side by side; a new fade never stops one already running.
class CanvasGroupToggle : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.2f;

    void ToggleCanvasGroup(bool isActive, engine::Ref<engine::ui::CanvasGroup> _canvas_group);
};
