/*
 * Moves a canvas group's alpha toward its target a little each frame, as a sequence that gives up
 * control between steps.
 */
#include "ui/CanvasGroupFade.h"

#include <algorithm>

#include "engine/Time.h"

engine::Sequence FadeCanvasGroup(bool isActive, engine::Ref<engine::ui::CanvasGroup> group, float fadeDuration) {
    if (!group) co_return;
    const float start = group->alpha;
    const float target = isActive ? 1.0f : 0.0f;
    float elapsed = 0;
    if (isActive) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // A duration of 0 skips the loop, so nothing divides by zero and the target is set at once.
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::deltaTime();
        group->alpha = start + std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) * (target - start);
        co_await engine::NextFrame{};
        if (!group) co_return;
    }
    group->alpha = target;
    if (!isActive) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}
