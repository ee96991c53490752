#pragma once
#include "engine/Component.h"

namespace engine::ui {

// The root of a tree of UI elements laid out in a portrait reference layout. The layout is
// scaled to the window by the factor that fits the whole reference into it (the window's
// shorter side relative to the reference decides); the other direction gets the extra room, so
// elements anchored to an edge stay on that edge. Canvases draw in ascending sortingOrder.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    int sortingOrder = 0;
};

}  // namespace engine::ui
