/*
 * Starts one fade sequence per call on this component and ignores an empty group.
 */
#include "ui/CanvasGroupToggle.h"

#include "ui/CanvasGroupFade.h"

void CanvasGroupToggle::ToggleCanvasGroup(bool isActive, engine::Ref<engine::ui::CanvasGroup> _canvas_group) {
    if (!_canvas_group) return;
    StartSequence(FadeCanvasGroup(isActive, _canvas_group, kFadeDuration));
}
