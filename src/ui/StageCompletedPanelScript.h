#pragma once
#include "engine/Component.h"
#include "engine/ui/Text.h"

// What the run earned, on the stage-completed page; refreshed when the stage ends.
class StageCompletedPanelScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> EarnedGoldText, EarnedDiamondsText, EarnedExperienceText;

    void UpdateStats();

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;
};
