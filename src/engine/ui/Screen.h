#pragma once
#include "engine/Math.h"

namespace engine::ui {

// The display: size in pixels and the safe area that notches and rounded corners leave.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static void Set(int width, int height, Rect safeArea);
};

}  // namespace engine::ui
