/*
 * Checks the two end-of-run summaries, which gather their figures from the wallet, the talents
 * manager, the wave manager and the stored highest wave. The fixture wires the managers and both
 * panels into one scene, runs a frame, and then sets the figures of the run. Each test raises one
 * event of the gameplay manager and looks at both panels, so a panel that listened to the wrong
 * event would be caught.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/GameWavesConfig.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "progression/TalentsManager.h"
#include "support/SceneFixture.h"
#include "ui/EndGameStatsPanelScript.h"
#include "ui/RunEarningsTexts.h"
#include "ui/StageCompletedPanelScript.h"
#include "waves/WaveManager.h"

namespace {

class RunEarningsTextsTest : public test::SceneFixture {
protected:
    RunEarningsTextsTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        engine::Prefs::SetInt("stage", 0);
        // The key ends in the stage number, so it has to agree with the stage 0 stored above. Both
        // are written before the managers exist, so anything that reads them at start-up already
        // finds them.
        engine::Prefs::SetInt("HighestWaveOfStage0", 7);
        flow = Create("GamePlayManager").AddComponent<GamePlayManager>();
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        talents = Create("TalentsManager").AddComponent<TalentsManager>();
        waves = Create("WaveManager").AddComponent<WaveManager>();
        waves->gameWavesConfig = std::make_shared<GameWavesConfig>();
        auto& e = Create("GameEnd").AddComponent<EndGameStatsPanelScript>();
        end = e;
        e.curWaveText = Text("CurWave");
        e.highestWaveText = Text("HighestWave");
        e.EarnedGoldText = Text("Gold");
        e.EarnedDiamondsText = Text("Diamonds");
        e.EarnedExperienceText = Text("Experience");
        auto& c = Create("StageCompleted").AddComponent<StageCompletedPanelScript>();
        completed = c;
        c.EarnedGoldText = Text("CompletedGold");
        c.EarnedDiamondsText = Text("CompletedDiamonds");
        c.EarnedExperienceText = Text("CompletedExperience");
        // The run's figures are set after this frame, so nothing the components do at start-up can
        // overwrite them.
        Frames(1);
        // Exactly half-way between 12.2 and 12.3 and exact in binary; the expected 12.3 therefore
        // fixes rounding away from zero, where rounding to even would give 12.2.
        wallet->GoldPerGameRound = 12.25f;
        talents->DiamondEarnedPerRound = 3;
        talents->ExperienceEarnedPerRound = 140;
        waves->currentWaveIndex = 5;
    }
    engine::Ref<engine::ui::Text> Text(const std::string& name) {
        return Create(name).AddComponent<engine::ui::Text>();
    }

    engine::Ref<GamePlayManager> flow;
    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<TalentsManager> talents;
    engine::Ref<WaveManager> waves;
    engine::Ref<EndGameStatsPanelScript> end;
    engine::Ref<StageCompletedPanelScript> completed;
};

TEST_F(RunEarningsTextsTest, APauseRefreshesTheGameEndSummaryAndOnlyIt) {
    flow->OnGamePause.Invoke();
    // The wave index is shown as it stands: 5 gives 5, with no one added.
    EXPECT_EQ(end->curWaveText->text, "Completed Waves: 5");
    EXPECT_EQ(end->highestWaveText->text, "Highest Wave: 7");
    EXPECT_EQ(end->EarnedGoldText->text, "Earned Gold:    <sprite index=0>12.3");
    EXPECT_EQ(end->EarnedDiamondsText->text, "Earned Diamonds:    <sprite index=0>3");
    EXPECT_EQ(end->EarnedExperienceText->text, "Earned Experience: 140");
    // Still empty as created, so the pause did not reach the other panel.
    EXPECT_EQ(completed->EarnedGoldText->text, "");
}

TEST_F(RunEarningsTextsTest, TheStageEndRefreshesTheStageCompletedSummaryAndOnlyIt) {
    flow->OnStageEnd.Invoke();
    EXPECT_EQ(completed->EarnedGoldText->text, "Earned Gold:    <sprite index=0>12.3");
    EXPECT_EQ(completed->EarnedDiamondsText->text, "Earned Diamonds:    <sprite index=0>3");
    EXPECT_EQ(completed->EarnedExperienceText->text, "Earned Experience: 140");
    EXPECT_EQ(end->curWaveText->text, "");
}

}  // namespace
