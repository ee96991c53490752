#pragma once
#include "engine/Math.h"

// The three colours a card's look is painted with: bottom panel, corner and gradient.
struct ColorPreset {
    engine::Color card_bottom_panel;
    engine::Color card_corner;
    engine::Color card_gradient;
};
