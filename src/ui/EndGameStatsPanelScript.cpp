/*
 * Fills the run summary from the wave manager and the run's earnings. It subscribes to the pause
 * event before its first frame and rewrites the texts on each one, so between pauses they keep the
 * values from the last.
 */
#include "ui/EndGameStatsPanelScript.h"

#include "core/GamePlayManager.h"
#include "engine/Format.h"
#include "ui/RunEarningsTexts.h"
#include "waves/WaveManager.h"

void EndGameStatsPanelScript::OnBeforeFirstFrame() {
    // Never unsubscribed: the page lives as long as the scene.
    if (GamePlayManager::Instance)
        GamePlayManager::Instance->OnGamePause.Subscribe([self = engine::Ref<EndGameStatsPanelScript>(*this)] {
            if (self) self->UpdateStats();
        });
}

void EndGameStatsPanelScript::UpdateStats() {
    // Without a wave manager the two wave texts stay as they are, while the earnings are still
    // written.
    if (WaveManager::Instance) {
        engine::ui::SetText(curWaveText,
                            engine::Format("Completed Waves: {0}", WaveManager::Instance->currentWaveIndex));
        engine::ui::SetText(highestWaveText,
                            engine::Format("Highest Wave: {0}", WaveManager::Instance->GetHighestWave()));
    }
    ShowRunEarnings(EarnedGoldText, EarnedDiamondsText, EarnedExperienceText);
}

void EndGameStatsPanelScript::Inspect(engine::Inspector& in) const {
    in.Field("curWaveText", curWaveText);
    in.Field("highestWaveText", highestWaveText);
    in.Field("EarnedGoldText", EarnedGoldText);
    in.Field("EarnedDiamondsText", EarnedDiamondsText);
    in.Field("EarnedExperienceText", EarnedExperienceText);
}
