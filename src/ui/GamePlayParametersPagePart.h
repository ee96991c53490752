#pragma once
// What the parameters panel's pages and their buttons share: the page they belong to and the
// canvas group that shows them.
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/PageTypes.h"

class GamePlayParametersPagePart : public engine::Component {
public:
    ParametersPageTypes parametersPageType = ParametersPageTypes::AttackParameters;
    engine::Ref<engine::ui::CanvasGroup> _canvas_group;

    ParametersPageTypes GetPageType() const { return parametersPageType; }
    engine::Ref<engine::ui::CanvasGroup> GetPageCanvasGroup() const { return _canvas_group; }

    void Inspect(engine::Inspector& in) const override {
        in.Field("parametersPageType", parametersPageType);
        in.Field("alpha", _canvas_group ? _canvas_group->alpha : 0.0f);
    }
};
