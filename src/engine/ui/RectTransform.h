#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

// Where a UI element sits inside its parent's rectangle, in the reference pixels of the canvas
// (x to the right, y downwards, (0, 0) the parent's top-left corner).
//
// The anchors are fractions of the parent: anchorMin and anchorMax equal pin the element to one
// point of the parent and sizeDelta is its size; anchors apart stretch it with the parent and
// sizeDelta is what it has beyond the anchored area (negative: a margin inside). The pivot is the
// point of the element (fractions of its own size) that anchoredPosition places, relative to the
// anchors' point at the same fractions.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
    // Placed by its transform instead of its anchors: the pivot stands at the transform's position
    // (reference pixels of the canvas) and sizeDelta, times the transform's scale, is its size. For
    // items that tweens move, such as coins flying to a counter. The layout in turn writes every
    // anchored element's pivot point into its transform, so that such a flight can aim at one.
    bool placedByTransform = false;

    // The element's rectangle inside `parent` (both in the same units).
    Rect PlaceIn(const Rect& parent) const { return PlaceIn(parent, anchorMax); }
    // ... with another maximum anchor (a slider's fill stretched to its value).
    Rect PlaceIn(const Rect& parent, Vector2 maxAnchor) const;
    // The element's own rectangle relative to its pivot, as the fly effects scatter in it; the
    // size is sizeDelta, which is the whole size when both anchors meet.
    Rect rect() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y}; }

    // Shorthands for the builders.
    // Pinned at one point of the parent (the pivot is the same point of the element).
    void Pin(Vector2 anchor, Vector2 size, Vector2 position = {});
    // Stretched over the parent with margins (left, top, right, bottom) inside it.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    void Inspect(Inspector& in) const override;
};

}  // namespace engine::ui
