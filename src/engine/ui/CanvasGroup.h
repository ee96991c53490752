#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Fades and locks a panel and everything under it.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void Inspect(Inspector& in) const override {
        in.Field("alpha", alpha);
        in.Field("interactable", interactable);
        in.Field("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace engine::ui
