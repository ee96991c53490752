#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {

// A pressable control. It can be clicked only when its object is active in hierarchy, it is
// interactable, and every canvas group above it (its own included) is interactable.
class Button final : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // Why the button cannot be clicked now, or empty when it can.
    std::string WhyNotClickable() const;
    bool IsClickable() const { return WhyNotClickable().empty(); }
    // Raises onClick when clickable; answers whether it did.
    bool Click();

    bool InspectValue() const { return IsClickable(); }
    void Inspect(Inspector& in) const override {
        in.Field("interactable", interactable);
        in.Field("clickable", IsClickable());
    }
};

}  // namespace engine::ui
