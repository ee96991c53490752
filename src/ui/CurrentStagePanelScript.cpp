/*
 * Shows the number and name of the stage held in the saved preferences. The config comes from the
 * wave manager before the first frame, and the texts are written then and on each game-end event.
 */
#include "ui/CurrentStagePanelScript.h"

#include "core/GamePlayManager.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Saturating.h"
#include "ui/StageRecords.h"
#include "waves/WaveManager.h"

void CurrentStagePanelScript::OnBeforeFirstFrame() {
    if (WaveManager::Instance) gameWavesConfig = WaveManager::Instance->gameWavesConfig;
    UpdateHighestWaveText();
    // Never unsubscribed: the panel lives as long as the scene.
    if (GamePlayManager::Instance)
        GamePlayManager::Instance->OnGameEnd.Subscribe([self = engine::Ref<CurrentStagePanelScript>(*this)] {
            if (self) self->UpdateHighestWaveText();
        });
}

void CurrentStagePanelScript::UpdateHighestWaveText() {
    const int stage = WaveManager::PlayedStage(engine::Prefs::GetInt(kStageKey, 0), gameWavesConfig.get());
    // The index counts from 0 and the label from 1, so index 2 shows as 3.
    engine::ui::SetText(stageNumText, engine::Format("STAGE: {0}", engine::SaturatingAdd(stage, 1)));
    const Stage* record = StageRecord(gameWavesConfig.get(), stage);
    // A stage without a record clears the name.
    engine::ui::SetText(stageNameText, record ? record->stageName : std::string());
}
