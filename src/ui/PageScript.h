#pragma once
// What the three page scripts share: a page type and the page's canvas group.
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"

template <class PageType>
class PageScript : public engine::Component {
public:
    PageType menuPageType{};
    engine::Ref<engine::ui::CanvasGroup> _canvas_group;

    PageType GetPageType() const { return menuPageType; }
    engine::Ref<engine::ui::CanvasGroup> GetPageCanvasGroup() const { return _canvas_group; }

    void Inspect(engine::Inspector& in) const override {
        in.Field("menuPageType", menuPageType);
        in.Field("alpha", _canvas_group ? _canvas_group->alpha : 0.0f);
        in.Field("interactable", _canvas_group && _canvas_group->interactable);
    }
};
