#include "ui/CanvasGroupToggle.h"

#include <algorithm>

#include "engine/Time.h"

void CanvasGroupToggle::ToggleCanvasGroup(bool isActive, engine::Ref<engine::ui::CanvasGroup> _canvas_group) {
    if (!_canvas_group) return;
    StartSequence(Fade(isActive, _canvas_group));
}

engine::Sequence CanvasGroupToggle::Fade(bool isActive, engine::Ref<engine::ui::CanvasGroup> group) {
    const float start = group->alpha;
    const float target = isActive ? 1.0f : 0.0f;
    float elapsed = 0;
    // A page being shown takes input at once; one being hidden keeps it until the fade ends.
    if (isActive) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    while (elapsed < kFadeDuration) {
        elapsed += engine::Time::deltaTime();
        if (!group) co_return;
        group->alpha = start + std::clamp(elapsed / kFadeDuration, 0.0f, 1.0f) * (target - start);
        co_await engine::NextFrame{};
        if (!group) co_return;
    }
    group->alpha = target;
    if (!isActive) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}
