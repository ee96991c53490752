// The screens as a script reads them: the HUD, the statistics, the parameters panel, a talent
// purchase and the run summary, through the real program's get commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The script walks from the menu through the talents into a run, reading texts on the way. The
// order counts: the talent must be bought before its card reads BOUGHT.
TEST(ScreensScript, EveryScreenTextReadsAsThePlayerSeesIt) {
    // A fresh data folder means no earlier progress, which gives "Highest Wave: 0/10" and the
    // first stage.
    const test::TempDir dir;
    test::WriteFile(dir / "screens.txt",
                    "advance 0.3\n"
                    "get HighestWavePanelScript.highest_wave_text\n"
                    "get CurrentStagePanelScript.stageNumText\n"
                    "click MenuTalentsButton\n"
                    "advance 0.3\n"
                    "get TalentCardScript@TalentSwordsman1FirstMainCard.isButtonAvailable\n"
                    "get TalentCardScript@TalentSwordsman1SecondMainCard.isButtonAvailable\n"
                    "debug add-diamonds 1000\n"
                    "click TalentSwordsman1FirstMainBuyButton\n"
                    "get TalentCardScript@TalentSwordsman1FirstMainCard.price_text\n"
                    "get TalentLvlAndExperiencePanel.curTalantLevelText\n"
                    "click MenuMainButton\n"
                    "advance 0.3\n"
                    "click MenuStartButton\n"
                    "advance 1.5\n"
                    "get LiveGamePlayStatisticsManager.CurWaveText\n"
                    "get LiveGamePlayStatisticsManager.talentLevelText\n"
                    "click ParametersHeroButtonArcher\n"
                    "advance 0.1\n"
                    "get LiveGamePlayStatisticsManager.curHeroType\n"
                    "get SpecialParameterCardScript@ParametersCardDoubleShot.card_N1value_text\n"
                    "click ParametersPageButton2\n"
                    "get GamePlayParametersPagesManager.cur_menu_page_type\n"
                    "get HeroCardPanelManager@HeroCardArcher.targetFillAmount\n"
                    "click PauseButton\n"
                    "get EndGameStatsPanelScript.curWaveText\n"
                    "get EndGameStatsPanelScript.EarnedDiamondsText\n"
                    "quit\n");
    // The seed is fixed so that the run can be repeated.
    const test::Outcome run = test::RunProgram("--headless --seed 3 --data-dir '" + (dir / "data").string() +
                                               "' --script '" + (dir / "screens.txt").string() + "'");
    // With a failed run the output would not be worth comparing, so the test stops here.
    ASSERT_EQ(run.status, 0) << run.output;
    // One line a result, in script order. There are 14 get commands but 15 lines: "1000" is the
    // answer of debug add-diamonds. The first talent reads "true" before any diamonds are added,
    // so that flag does not tell whether the player can pay.
    const std::vector<std::string> expected{
        "Highest Wave: 0/10",
        "STAGE: 1",
        "true",
        "false",
        "1000",
        "BOUGHT",
        "LEVEL 1",
        "Wave:1",
        "Experience Level 1",
        "Archer",
        "<sprite=0> 0.1",
        "EconomicsParameters",
        "1",
        "Completed Waves: 0",
        "Earned Diamonds:    <sprite index=0>0",
    };
    // The whole lists are compared, so a missing, extra or reordered result fails as well as a
    // wrong text.
    EXPECT_EQ(test::ResultLines(run.output), expected) << run.output;
}

}  // namespace
