#pragma once
// Page-part rectangles are given from the parent's centre with y upwards (lower-left corner and
// size). The screens' builders think from the top down like the reference layout, so they write
// a rectangle by its top edge and convert it here.
#include "engine/Math.h"

// The rectangle whose top-left corner is `left`, `top` from the parent's centre, y downwards.
constexpr engine::Rect FromTop(float left, float top, float width, float height) {
    return {left, -(top + height), width, height};
}
