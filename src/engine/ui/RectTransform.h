#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

// Where a UI element sits, in anchors (fractions of the parent) plus an offset rectangle.
class RectTransform final : public Component {
public:
    float anchorMinX = 0, anchorMinY = 0, anchorMaxX = 1, anchorMaxY = 1;
    Rect rect;  // offsets in reference pixels
};

}  // namespace engine::ui
