#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/ParametersPanelManager.h"
#include "ui/SpecialParameterCardScript.h"

// The parameters panel's page of special abilities: after every full refresh it shows only the
// selected hero's two cards.
class GamePlaySpecialParametersPageScript final : public engine::Component {
public:
    engine::Ref<ParametersPanelManager> parametersPanel;
    std::vector<engine::Ref<SpecialParameterCardScript>> specialParameterCards;

    void LeftOnlyNeededSpecialCards();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::EventToken subscription_;
    engine::Ref<ParametersPanelManager> subscribedTo_;
};
