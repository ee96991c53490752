/*
 * Turns the screen's safe area from pixels into anchor fractions of the panel's rect transform. It
 * does so on creation and again in any frame where the area differs from the one last applied.
 */
#include "ui/CanvasSafeArea.h"

#include "engine/SceneObject.h"
#include "engine/ui/Screen.h"

void CanvasSafeArea::OnCreated() {
    engine::ui::RectTransform* own = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!own) own = &gameObject().AddComponent<engine::ui::RectTransform>();
    _rectTransform = *own;
    ApplySafeArea();
}

void CanvasSafeArea::ApplySafeArea() {
    const engine::Rect safe = engine::ui::Screen::safeArea();
    const auto width = static_cast<float>(engine::ui::Screen::width());
    const auto height = static_cast<float>(engine::ui::Screen::height());
    // A screen without width or height would mean dividing by zero, so the anchors keep their
    // values.
    if (_rectTransform && width > 0 && height > 0) {
        // On a 1000 by 2000 screen, a safe area at (0, 100) sized 1000 by 1800 gives anchors from
        // (0, 0.05) to (1, 0.95).
        _rectTransform->anchorMin = {safe.x / width, safe.y / height};
        _rectTransform->anchorMax = {(safe.x + safe.width) / width, (safe.y + safe.height) / height};
        // The panel is exactly the safe area: nothing beyond its anchors, nothing moved.
        _rectTransform->sizeDelta = {0, 0};
        _rectTransform->anchoredPosition = {0, 0};
    }
    _lastSafeArea = safe;
}

void CanvasSafeArea::OnFrame() {
    if (engine::ui::Screen::safeArea() != _lastSafeArea) ApplySafeArea();
}

void CanvasSafeArea::Inspect(engine::Inspector& in) const {
    if (!_rectTransform) return;
    in.Field("anchorMin", engine::Vector3{_rectTransform->anchorMin.x, _rectTransform->anchorMin.y, 0});
    in.Field("anchorMax", engine::Vector3{_rectTransform->anchorMax.x, _rectTransform->anchorMax.y, 0});
}
