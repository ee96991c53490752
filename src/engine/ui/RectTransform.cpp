/*
 * Turns anchors, given as fractions of the parent, plus a size and an offset into a rectangle. Pin
 * and Stretch only fill in the fields that PlaceIn later reads.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Inspector.h"

namespace engine::ui {

Rect RectTransform::PlaceIn(const Rect& parent, Vector2 maxAnchor) const {
    const float minX = parent.x + anchorMin.x * parent.width, maxX = parent.x + maxAnchor.x * parent.width;
    const float minY = parent.y + anchorMin.y * parent.height, maxY = parent.y + maxAnchor.y * parent.height;
    // sizeDelta is added to the span between the anchors, so it is the whole size when they
    // coincide.
    const float width = maxX - minX + sizeDelta.x, height = maxY - minY + sizeDelta.y;
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

void RectTransform::Pin(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // In a parent 100 wide, left 10 and right 30 give a width of 100 - 40 = 60 and a pivot at 50 -
    // 10 = 40, so the left edge lands on 10.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

void RectTransform::Inspect(Inspector& in) const {
    in.Field("anchorMin", std::vector<float>{anchorMin.x, anchorMin.y});
    in.Field("anchorMax", std::vector<float>{anchorMax.x, anchorMax.y});
    in.Field("pivot", std::vector<float>{pivot.x, pivot.y});
    in.Field("sizeDelta", std::vector<float>{sizeDelta.x, sizeDelta.y});
    in.Field("anchoredPosition", std::vector<float>{anchoredPosition.x, anchoredPosition.y});
}

}  // namespace engine::ui
