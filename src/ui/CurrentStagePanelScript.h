#pragma once
#include <memory>

#include "config/GameWavesConfig.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"

// The menu's current stage: its number and name, refreshed at start and after every run.
class CurrentStagePanelScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> stageNumText, stageNameText;
    std::shared_ptr<const GameWavesConfig> gameWavesConfig;

    void UpdateHighestWaveText();

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override {
        in.Field("stageNumText", stageNumText);
        in.Field("stageNameText", stageNameText);
    }
};
