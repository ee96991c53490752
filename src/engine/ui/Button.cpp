/*
 * Decides whether a press counts and raises the event if so. The first failing check supplies the
 * reason, and an empty reason means clickable.
 */
#include "engine/ui/Button.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

std::string Button::WhyNotClickable() const {
    const SceneObject& obj = gameObject();
    if (!obj.activeInHierarchy()) return "it is inactive";
    if (!enabled()) return "it is disabled";
    if (!interactable) return "it is not interactable";
    // Climbs from the button's own object to the root, so the nearest locked group is the one
    // named.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->interactable)
                return "it is behind the non-interactable canvas group of '" + t->gameObject().name() + "'";
    return {};
}

bool Button::Click() {
    if (!IsClickable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine::ui
