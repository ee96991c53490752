/*
 * Drives a run of the game through GamePlayManager inside the full main scene: start-up, pausing,
 * defeat, ending, restarting, enemy rewards and wave ends. The managers are reached through their
 * static Instance pointers, so a test acts on one and reads the effect from the others, from event
 * counters and from the log. Time passes only when a test advances the scene, which lets it look
 * just before and just after a delay. The final test repeats the main path in the real program,
 * steered by a script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AM_Analytics.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "scene/BuildMainScene.h"
#include "scene/SceneNames.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/LiveGamePlayStatisticsManager.h"
#include "ui/MainUIPagesManager.h"
#include "ui/PagesFixture.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {

// The whole game scene, one frame in, so that every manager has looked the others up.
class GamePlayManagerTest : public test::PagesFixture {
protected:
    // Small enough to tell the 0.1 s and 1 s steps of the start-up apart.
    static constexpr float kRunStep = 0.02f;

    // The root is set before the scene is built, so that whatever is loaded during building or in
    // the first frame comes from the source assets.
    GamePlayManagerTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        BuildMainScene(scene);
        scene.Frame(kRunStep);
    }

    // These accessors read Instance anew on each call and hold nothing themselves; they need the
    // scene that the constructor has built.
    GamePlayManager& flow() const { return *GamePlayManager::Instance; }
    SilverGoldManager& wallet() const { return *SilverGoldManager::Instance; }
    WaveManager& waves() const { return *WaveManager::Instance; }
    TalentsManager& talents() const { return *TalentsManager::Instance; }
    GamePlayPageTypes runPage() const { return GamePlayPagesManager::Instance->cur_menu_page_type; }
    MainUIPageTypes mainPage() const { return MainUIPagesManager::Instance->cur_menu_page_type; }
    // Time moves in steps of 0.02 s, so advancing 0.08 s means four frames and a delay of 0.1 s
    // ends on a frame of its own.
    void Advance(float seconds) { scene.RunFor(seconds, kRunStep); }

    // False when there are no heroes, whereas AllHeroesAlive is true for an empty list.
    bool AnyHeroAlive() const {
        for (const auto& hero : HeroesManager::Instance->heroes)
            if (hero->isHeroAlive) return true;
        return false;
    }
    bool AllHeroesAlive() const {
        for (const auto& hero : HeroesManager::Instance->heroes)
            if (!hero->isHeroAlive) return false;
        return true;
    }
    // Starts a run and waits until its first card offer is open.
    void StartRun() {
        // The offer opens 0.1 s plus 1 s after the start; 1.2 s leaves a small margin beyond that.
        flow().StartGame();
        Advance(1.2f);
    }
    // Subscribes a new counter and returns its index for Raised. The callback shares ownership of
    // the number, so it stays valid when the vector grows and even if the event outlives the
    // fixture. Raises from before this call are not counted.
    int Count(engine::Event<>& event) {
        auto counter = std::make_shared<int>(0);
        counters_.push_back(counter);
        event.Subscribe([counter] { ++*counter; });
        return static_cast<int>(counters_.size()) - 1;
    }
    int Raised(int counter) const { return *counters_[static_cast<std::size_t>(counter)]; }

    // The enemy exists in the scene but is not put on the wave manager's list of spawned enemies;
    // a test that wants it paid for has to add it.
    Enemy& MakeEnemy(float silver, float gold, float experience, int diamonds) {
        Enemy& enemy = Create("Enemy").AddComponent<Enemy>();
        enemy.rewardSilver = silver;
        enemy.rewardGold = gold;
        enemy.rewardExperience = experience;
        enemy.rewardDiamonds = diamonds;
        return enemy;
    }

private:
    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(GamePlayManagerTest, StartUpRunsItsStepsInOrderAndAtTheirTimes) {
    // Non-zero earnings, a set pause flag and extra silver are leftovers planted so that each
    // reset during start-up can be seen.
    talents().DiamondEarnedPerRound = 4;
    talents().ExperienceEarnedPerRound = 9;
    flow().isGamePaused = true;
    wallet().AddSilver(500);
    // Starting at -1, a value neither reading should give, exposes an event that was not raised.
    float silverAtEvent = -1;
    int waveAtEvent = -1;
    flow().OnGameStart.Subscribe([&] {
        silverAtEvent = wallet().CurrentSilverNumber;
        waveAtEvent = waves().CurWaveNumber();
    });

    flow().StartGame();
    // The menu's background fight kept the heroes up; lay them down to see them wake.
    for (const auto& hero : HeroesManager::Instance->heroes) hero->HeroDeath(DeathType::ForceDeath);
    // At once: unpaused, the wallet paid the starting silver before the event, the waves
    // started after it.
    EXPECT_TRUE(flow().isGameStarted);
    EXPECT_FALSE(flow().isGamePaused);
    // The 500 silver added above is gone: the starting amount replaces the wallet's content
    // instead of being added to it.
    EXPECT_FLOAT_EQ(silverAtEvent, static_cast<float>(flow().other_config_settings->SilverOnGameStart));
    // Zero inside the event and 1 once StartGame has returned: the subscribers run before the
    // first wave begins.
    EXPECT_EQ(waveAtEvent, 0);
    EXPECT_EQ(waves().CurWaveNumber(), 1);
    // Not cleared yet. The earnings of the last round are reset by the delayed step, together with
    // waking the heroes and switching the main page.
    EXPECT_EQ(talents().DiamondEarnedPerRound, 4);
    EXPECT_EQ(mainPage(), MainUIPageTypes::Menu);

    // Still 0.02 s short of the first delay, so nothing of the delayed step may have happened.
    Advance(0.08f);
    EXPECT_FALSE(AnyHeroAlive());
    EXPECT_EQ(mainPage(), MainUIPageTypes::Menu);

    Advance(0.04f);  // 0.1 s after the start
    EXPECT_TRUE(AllHeroesAlive());
    EXPECT_EQ(talents().DiamondEarnedPerRound, 0);
    EXPECT_EQ(talents().ExperienceEarnedPerRound, 0);
    EXPECT_EQ(mainPage(), MainUIPageTypes::GamePlay);
    EXPECT_EQ(runPage(), GamePlayPageTypes::None);

    // 1.08 s since the start. The second delay counts from the end of the first, so the offer is
    // due at about 1.1 s and must not be open yet.
    Advance(0.96f);
    EXPECT_EQ(runPage(), GamePlayPageTypes::None);
    EXPECT_EQ(UpdateCardsPanelManager::Instance->number_of_update_cards_panel_calls, 0);

    // Now at 1.16 s, past both delays.
    Advance(0.08f);  // 1 s after that
    EXPECT_EQ(runPage(), GamePlayPageTypes::UpgradeCardsPanel);
    EXPECT_EQ(UpdateCardsPanelManager::Instance->number_of_update_cards_panel_calls, 1);
    EXPECT_TRUE(log.Contains("TurnExactPage: UpgradeCardsPanel : True"));
    // The page type changes at once, but what is on screen is checked 0.3 s later, when the switch
    // has had time to finish. Other tests here wait the same way before Shown or Hidden.
    Advance(0.3f);
    EXPECT_TRUE(Shown(names::UpgradeCardsPanelPage));
    EXPECT_TRUE(Shown(names::GamePlayLayer));
    EXPECT_TRUE(Hidden(names::MenuLayer));
}

TEST_F(GamePlayManagerTest, PausingTwiceOpensTheGameEndPageAndRaisesOnePause) {
    StartRun();
    const int pauses = Count(flow().OnGamePause);

    flow().PauseGame();
    EXPECT_TRUE(flow().isGamePaused);
    EXPECT_EQ(runPage(), GamePlayPageTypes::Pause);
    EXPECT_EQ(Raised(pauses), 1);

    // A second call while paused is not a toggle: the game stays paused, the page moves on to
    // GameEnd and OnGamePause is not raised again.
    flow().PauseGame();
    EXPECT_TRUE(flow().isGamePaused);
    EXPECT_EQ(runPage(), GamePlayPageTypes::GameEnd);
    EXPECT_EQ(Raised(pauses), 1);
    // The log line holds the flag as it was on entry: False from the first call, True from the
    // second.
    EXPECT_EQ(log.Count("isGamePaused: False"), 1);
    EXPECT_EQ(log.Count("isGamePaused: True"), 1);

    Advance(0.3f);
    EXPECT_TRUE(Shown(names::GameEndPage));
    EXPECT_TRUE(Hidden(names::PausePage));
}

TEST_F(GamePlayManagerTest, ContinueUnpausesAndClosesThePausePage) {
    StartRun();
    const int continues = Count(flow().OnGameContinue);
    flow().PauseGame();
    Advance(0.3f);
    ASSERT_TRUE(Shown(names::PausePage));

    flow().ContinueGame();
    EXPECT_FALSE(flow().isGamePaused);
    EXPECT_EQ(Raised(continues), 1);
    // Continuing turns the pause page off without choosing another, so the current page type still
    // reads Pause although the page is closed.
    EXPECT_EQ(runPage(), GamePlayPageTypes::Pause);
    EXPECT_TRUE(log.Contains("TurnExactPage: Pause : False"));
    Advance(0.3f);
    EXPECT_TRUE(Hidden(names::PausePage));
    // The card offer stays as it was.
    EXPECT_TRUE(Shown(names::UpgradeCardsPanelPage));
}

TEST_F(GamePlayManagerTest, TheLastHeroFallingPausesAndOpensTheGameEndPageASecondLater) {
    StartRun();
    // Set by hand so that the check for false below proves the defeat stopped the spawning, and
    // not that it was idle already.
    waves().ChangeWaveInProgressStatus(true);
    const int pauses = Count(flow().OnGamePause);

    // The function returns a sequence that the heroes manager runs. Its part before the first wait
    // happens inside this call, which is why the pause and the stopped spawning are checked
    // without advancing time.
    HeroesManager::Instance->StartSequence(flow().StopGameOnTurretDeath());
    EXPECT_TRUE(flow().isGamePaused);
    EXPECT_FALSE(waves().wave_spawn_in_progress());
    EXPECT_EQ(Raised(pauses), 1);

    // 0.96 s in, the game is paused but the card offer is still the current page; the next 0.06 s
    // carry it past the one-second wait.
    Advance(0.96f);
    EXPECT_EQ(runPage(), GamePlayPageTypes::UpgradeCardsPanel);
    Advance(0.06f);
    EXPECT_EQ(runPage(), GamePlayPageTypes::GameEnd);
    Advance(0.3f);
    EXPECT_TRUE(Shown(names::GameEndPage));
    EXPECT_TRUE(Hidden(names::UpgradeCardsPanelPage));
    // Opening the GameEnd page after the delay must not raise a second pause.
    EXPECT_EQ(Raised(pauses), 1);
}

TEST_F(GamePlayManagerTest, EndGameGoesBackToTheMenuAndStopsTheWaves) {
    StartRun();
    // A reference, because the test edits the live stage and later checks that EndGame has undone
    // the edit.
    Stage& stage = waves().gameWavesConfig->stages.at(0);
    const auto configuredWaves = stage.waves.size();
    // Stands for a wave generated during play: a copy of the last one, entered both in the stage
    // and in the temporary list. EndGame has to take it out of the stage again, or the next run
    // would start with a longer stage.
    auto generated = std::make_shared<WaveConfig>(*stage.waves.back());
    stage.waves.push_back(generated);
    waves().temorary_wave_configs.push_back(generated);
    const int ends = Count(flow().OnGameEnd);

    flow().EndGame();
    EXPECT_FALSE(flow().isGameStarted);
    EXPECT_EQ(runPage(), GamePlayPageTypes::None);
    EXPECT_EQ(mainPage(), MainUIPageTypes::Menu);
    EXPECT_EQ(Raised(ends), 1);
    EXPECT_FALSE(waves().wave_spawn_in_progress());
    EXPECT_EQ(stage.waves.size(), configuredWaves);
    // The heroes manager's end of run reports the play time.
    EXPECT_TRUE(log.ContainsSubstring("[Analytics] >> round_playtime"));

    // The wave loop is gone: letting waves spawn again starts no wave.
    log.Clear();
    // Spawning is switched on again on purpose: if the loop had merely been waiting for this flag,
    // it would announce a wave within the next half second. The log was cleared so that earlier
    // announcements do not count.
    waves().ChangeWaveInProgressStatus(true);
    Advance(0.5f);
    EXPECT_FALSE(log.ContainsSubstring("Началась волна"));
    EXPECT_TRUE(Shown(names::MenuLayer));
    EXPECT_TRUE(Hidden(names::GamePlayLayer));
    EXPECT_TRUE(Hidden(names::UpgradeCardsPanelPage));
}

TEST_F(GamePlayManagerTest, RestartEndsTheRunAndRunsTheWholeStartUpAgain) {
    StartRun();
    // Two calls leave the run paused with the GameEnd page open, the state a player restarts from.
    flow().PauseGame();
    flow().PauseGame();
    Advance(0.3f);
    std::vector<std::string> order;
    // The run stays started throughout and the main layer is never switched back.
    const auto note = [&](const char* what) {
        order.push_back(what);
        EXPECT_TRUE(flow().isGameStarted);
        EXPECT_EQ(mainPage(), MainUIPageTypes::GamePlay);
    };
    // The checks in note run inside the events, where a brief return to the menu would show; after
    // RestartGame it could no longer be seen.
    flow().OnGameEnd.Subscribe([&] { note("end"); });
    flow().OnGameStart.Subscribe([&] { note("start"); });
    // Extra silver that the restart has to discard, leaving exactly the starting amount.
    wallet().AddSilver(300);

    flow().RestartGame();
    EXPECT_EQ(order, (std::vector<std::string>{"end", "start"}));
    EXPECT_TRUE(flow().isGameStarted);
    EXPECT_FALSE(flow().isGamePaused);
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, static_cast<float>(flow().other_config_settings->SilverOnGameStart));
    EXPECT_TRUE(log.Contains("TurnExactPage: GameEnd : False"));
    EXPECT_TRUE(log.ContainsSubstring("[Analytics] >> round_playtime"));
    // The number in the report counts earlier starts: 0 for StartRun and 1 for the restart. The
    // whole list is compared below, so a third report or a swapped order fails too.
    const std::vector<std::string> reports{R"(<color=green>[Analytics] >> round_start : {"0":"None"}</color>)",
                                           R"(<color=green>[Analytics] >> round_start : {"1":"None"}</color>)"};
    std::vector<std::string> seen;
    for (const auto& text : log.Texts())
        if (text.find("round_start") != std::string::npos) seen.push_back(text);
    EXPECT_EQ(seen, reports);
    EXPECT_EQ(AM_Analytics::RoundStartCount(), 2);

    // Long enough for the 0.1 s step alone, so the heroes are awake while the card offer is still
    // to come.
    Advance(0.12f);
    EXPECT_TRUE(AllHeroesAlive());
    EXPECT_EQ(mainPage(), MainUIPageTypes::GamePlay);
    EXPECT_EQ(runPage(), GamePlayPageTypes::None);
    Advance(1.0f);
    EXPECT_EQ(runPage(), GamePlayPageTypes::UpgradeCardsPanel);
    // The run start cleared the count of openings; this is the new run's first.
    EXPECT_EQ(UpdateCardsPanelManager::Instance->number_of_update_cards_panel_calls, 1);
    Advance(0.3f);
    EXPECT_TRUE(Hidden(names::GameEndPage));
    EXPECT_TRUE(Shown(names::GamePlayLayer));
}

TEST_F(GamePlayManagerTest, AnUnlistedEnemyPaysNothing) {
    // Modifiers of 2 and 3 would enlarge a payment made by mistake. The last two arguments are the
    // per-wave extras, zero here to keep them out of the sums.
    wallet().Initialize(2, 3, 0, 0);
    auto& statistics = *LiveGamePlayStatisticsManager::Instance;
    // A marker text shows whether the display was rewritten, even if the new figures would have
    // been the same as the old ones.
    statistics.experienceCurAndNeededText->text = "untouched";
    statistics.talentLevelText->text = "untouched";
    const float silver = wallet().CurrentSilverNumber, gold = wallet().GoldNumber;
    const float diamonds = talents().DiamondNumber;
    const int experience = talents().curExperience;

    // This enemy was not added to _spawned_enemies, and that alone must keep its rewards from
    // being paid.
    flow().EnemyKilled(MakeEnemy(10, 5, 20, 2));
    // Compared exactly and not with a tolerance, because no arithmetic should have touched the
    // values.
    EXPECT_EQ(wallet().CurrentSilverNumber, silver);
    EXPECT_EQ(wallet().GoldNumber, gold);
    EXPECT_EQ(talents().curExperience, experience);
    EXPECT_EQ(talents().DiamondNumber, diamonds);
    EXPECT_EQ(statistics.experienceCurAndNeededText->text, "untouched");
    EXPECT_EQ(statistics.talentLevelText->text, "untouched");
}

TEST_F(GamePlayManagerTest, AListedEnemyPaysItsRewardsThroughTheModifiers) {
    // In the first case 10 silver times 2 pays 20 and 5 gold times 3 pays 15; in the second, 7
    // times 1.5 pays 10.5 and 1 times 0.5 pays 0.5. The third pays a diamond and nothing else.
    const struct {
        float silver, gold, experience;
        int diamonds;
        float silverModifier, goldModifier;
    } cases[] = {
        {10, 5, 20, 0, 2, 3},
        {7, 1, 3, 2, 1.5f, 0.5f},
        {0, 0, 0, 1, 1, 1},
    };
    auto& statistics = *LiveGamePlayStatisticsManager::Instance;
    auto& diamondsEffect = *talents().diamonds_fly_effect;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silver);
        wallet().Initialize(c.silverModifier, c.goldModifier, 0, 0);
        Enemy& enemy = MakeEnemy(c.silver, c.gold, c.experience, c.diamonds);
        waves()._spawned_enemies.emplace_back(enemy);
        statistics.experienceCurAndNeededText->text = "untouched";
        // Read after Initialize and just before the kill, so the differences below belong to this
        // case alone although the wallet and talents carry over between cases.
        const float silver = wallet().CurrentSilverNumber, gold = wallet().GoldNumber;
        const float diamonds = talents().DiamondNumber;
        const int experience = talents().curExperience;
        // Cleared because the effect keeps the count of its last call; a value from an earlier
        // case could otherwise pass for a new one.
        diamondsEffect.lastCrystalCount = 0;

        flow().EnemyKilled(enemy);
        EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber - silver, c.silver * c.silverModifier);
        EXPECT_FLOAT_EQ(wallet().GoldNumber - gold, c.gold * c.goldModifier);
        // Experience and diamonds are paid as they stand; the wallet's modifiers apply to silver
        // and gold alone.
        EXPECT_EQ(talents().curExperience - experience, static_cast<int>(c.experience));
        EXPECT_FLOAT_EQ(talents().DiamondNumber - diamonds, static_cast<float>(c.diamonds));
        // No diamond reward, no diamond call: nothing flies.
        EXPECT_EQ(diamondsEffect.lastCrystalCount, c.diamonds);
        // Holds for the third case as well: the experience text is written again even when the
        // reward is 0.
        EXPECT_NE(statistics.experienceCurAndNeededText->text, "untouched");
    }
}

TEST_F(GamePlayManagerTest, FinishingAWaveOrTheStagePaysTheWaveRewardsAndOpensItsPage) {
    const struct {
        const char* name;
        // A pointer to a member function lets one loop run both ways of finishing, which differ in
        // the page they open and in OnStageEnd.
        void (GamePlayManager::*finish)();
        GamePlayPageTypes page;
        const char* shown;
        int stageEnds;
    } cases[] = {
        {"WaveEnded", &GamePlayManager::WaveEnded, GamePlayPageTypes::UpgradeCardsPanel, names::UpgradeCardsPanelPage,
         0},
        {"EndStage", &GamePlayManager::EndStage, GamePlayPageTypes::StageCompleted, names::StageCompletedPage, 1},
    };
    StartRun();
    // Closes the offer that StartRun opened; with it still open, WaveEnded would appear to open
    // its page even if it did nothing.
    GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::None);
    Advance(0.3f);
    // With a wave reward of 0 the sums below could not tell whether it was paid.
    ASSERT_GT(waves().cur_SilverPerWave(), 0);
    ASSERT_GT(waves().cur_GoldPerWave(), 0);
    const int stageEnds = Count(flow().OnStageEnd);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Modifiers of 1 leave amounts unchanged; 7 silver and 3 gold are the wallet's own extras,
        // added on top of what the wave manager gives.
        wallet().Initialize(1, 1, 7, 3);
        // One counter serves both cases, so the number raised is taken as a difference: 0 for
        // WaveEnded and 1 for EndStage.
        const int stageEndsBefore = Raised(stageEnds);
        const float silver = wallet().CurrentSilverNumber, gold = wallet().GoldNumber;

        (flow().*c.finish)();
        EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber - silver, waves().cur_SilverPerWave() + 7);
        EXPECT_FLOAT_EQ(wallet().GoldNumber - gold, waves().cur_GoldPerWave() + 3);
        EXPECT_EQ(runPage(), c.page);
        EXPECT_EQ(Raised(stageEnds) - stageEndsBefore, c.stageEnds);
        Advance(0.3f);
        EXPECT_TRUE(Shown(c.shown));
        // Back to no page, so that the next case starts from the same state as the first.
        GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::None);
        Advance(0.3f);
    }
}

// --- the real program -----------------------------------------------------------------------

TEST(GamePlayManagerProgram, AStartedRunOffersCardsAndTwoPausesOpenTheGameEndPage) {
    const test::TempDir dir;
    // Two seconds cover both start-up delays, so the offer is open at the second get. The two
    // pause clicks follow without an advance between them, like a player clicking twice at once.
    test::WriteFile(dir / "script.txt",
                    "click MenuStartButton\n"
                    "advance 2\n"
                    "get GamePlayManager.isGameStarted\n"
                    "get GamePlayPagesManager.cur_menu_page_type\n"
                    "click PauseButton\n"
                    "click PauseButton\n"
                    "get GamePlayPagesManager.cur_menu_page_type\n"
                    "quit\n");
    // The fixed seed keeps the run repeatable, and the data folder inside the temporary one keeps
    // saved progress out of it. The quotes hold a path with spaces together as one argument.
    const test::Outcome run = test::RunProgram("--headless --seed 3 --data-dir '" + (dir / "data").string() +
                                               "' --script '" + (dir / "script.txt").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // One result for each get line, in script order; the program's output is added to explain a
    // failure.
    EXPECT_EQ(test::ResultLines(run.output), (std::vector<std::string>{"true", "UpgradeCardsPanel", "GameEnd"}))
        << run.output;
    // Searched as one string, so the three lines must follow each other directly: the first call
    // logs the flag before setting it and opens the pause page, then the second call logs the flag
    // as set.
    EXPECT_NE(
        run.output.find("[info] isGamePaused: False\n[info] TurnExactPage: Pause : True\n[info] isGamePaused: True\n"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
