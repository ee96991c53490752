/*
 * Rewrites the page's earnings lines whenever GamePlayManager raises OnStageEnd, leaving the
 * wording to ShowRunEarnings. The subscription is attempted once, before the first frame, so
 * GamePlayManager must be registered by then.
 */
#include "ui/StageCompletedPanelScript.h"

#include "core/GamePlayManager.h"
#include "ui/RunEarningsTexts.h"

void StageCompletedPanelScript::OnBeforeFirstFrame() {
    // Never unsubscribed: the page lives as long as the scene.
    if (GamePlayManager::Instance)
        GamePlayManager::Instance->OnStageEnd.Subscribe([self = engine::Ref<StageCompletedPanelScript>(*this)] {
            if (self) self->UpdateStats();
        });
}

void StageCompletedPanelScript::UpdateStats() {
    ShowRunEarnings(EarnedGoldText, EarnedDiamondsText, EarnedExperienceText);
}

void StageCompletedPanelScript::Inspect(engine::Inspector& in) const {
    in.Field("EarnedGoldText", EarnedGoldText);
    in.Field("EarnedDiamondsText", EarnedDiamondsText);
    in.Field("EarnedExperienceText", EarnedExperienceText);
}
