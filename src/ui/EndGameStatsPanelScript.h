#pragma once
#include "engine/Component.h"
#include "engine/ui/Text.h"

// The run's summary on the game-end page. It refreshes on every pause of the game flow, which
// comes both from the pause button and from the last hero's fall.
class EndGameStatsPanelScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> curWaveText, highestWaveText, EarnedGoldText, EarnedDiamondsText,
        EarnedExperienceText;

    void UpdateStats();

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;
};
