/*
 * Drives the assembled main scene through clicks on named buttons, then reads the managers and
 * labels to see what the clicks did. SetUp builds the scene from the source assets, and the tests
 * look objects up by name in it. Scene time moves with RunFor and Frame, while the chest also
 * needs the separate engine clock moved. Clicks go straight to the Button component, so what is
 * drawn above a button plays no part here.
 */
#include <gtest/gtest.h>

#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "scene/BuildMainScene.h"
#include "support/ProcessState.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/MainUIPagesManager.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ProcessState, built with the fixture before SetUp, has put the root back to its default,
        // so the root must be set again before the scene is built.
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        BuildMainScene(scene);
        // One frame passes before a test makes its first click, so the click meets a scene that is
        // already running.
        scene.Frame(1.0f / 60);
    }
    // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test
    // goes on with its next line.
    void Click(const char* name) {
        engine::SceneObject* o = scene.FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->Click()) << name << ": " << button->WhyNotClickable();
    }
    test::ProcessState processState;  // before the scene: it is put back after the scene is gone
    engine::Scene scene;
};

TEST_F(MainSceneTest, StartingARunShowsTheRunLayerAndTheFirstCardOffer) {
    Click("MenuStartButton");
    scene.RunFor(2.0f);
    EXPECT_TRUE(GamePlayManager::Instance->isGameStarted);
    EXPECT_FALSE(GamePlayManager::Instance->isGamePaused);
    // Two managers hold the page state: this one the outer layer, GamePlayPagesManager the page
    // shown within the run.
    EXPECT_EQ(MainUIPagesManager::Instance->cur_menu_page_type, MainUIPageTypes::GamePlay);
    EXPECT_EQ(GamePlayPagesManager::Instance->cur_menu_page_type, GamePlayPageTypes::UpgradeCardsPanel);
    EXPECT_EQ(UpdateCardsPanelManager::Instance->number_of_update_cards_panel_calls, 1);

    Click("PauseButton");
    EXPECT_EQ(GamePlayPagesManager::Instance->cur_menu_page_type, GamePlayPageTypes::Pause);
    // The pause page tells the way out of a run, and it is the way that works.
    const engine::SceneObject* hint = scene.FindObject("PauseEndHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<engine::ui::Text>()->text, "Pause again to end the run");
    EXPECT_TRUE(hint->activeInHierarchy());
    // The same button acts by the page it finds: the first press led to Pause, and this one, made
    // while Pause is up, leads to GameEnd.
    Click("PauseButton");
    EXPECT_EQ(GamePlayPagesManager::Instance->cur_menu_page_type, GamePlayPageTypes::GameEnd);
}

TEST_F(MainSceneTest, TheChestOpensFillsOverTimeAndPaysThroughItsButtons) {
    // Reads the label anew at each call, so one name can be compared before and after a claim. The
    // name must belong to an object with a Text, as the lookups are not checked.
    const auto text = [this](const char* name) {
        return scene.FindObject(name)->GetComponent<engine::ui::Text>()->text;
    };
    Click("ChestOpenButton");
    scene.RunFor(0.5f);
    EXPECT_FLOAT_EQ(scene.FindObject("ChestWindow")->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(text("ChestClaimButtonLabel"), "Wait");
    EXPECT_FALSE(scene.FindObject("ChestClaimButton")->GetComponent<engine::ui::Button>()->IsClickable());

    const float gold = SilverGoldManager::Instance->GoldNumber;
    const float diamonds = TalentsManager::Instance->DiamondNumber;
    // 30 * 60 = 1800 s, which the label shows as 30 min. Moving the clock runs no frame, so one is
    // run before the labels are read.
    engine::Clock::Advance(30 * 60);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(text("ChestTimeText"), "<sprite index=0> 30 min");
    EXPECT_EQ(text("ChestClaimButtonLabel"), "Claim!");
    Click("ChestClaimButton");
    EXPECT_GT(SilverGoldManager::Instance->GoldNumber, gold);
    EXPECT_GT(TalentsManager::Instance->DiamondNumber, diamonds);
    // No frame has run since the claim, so the click itself has to bring the label back to 0 min.
    EXPECT_EQ(text("ChestTimeText"), "<sprite index=0> 0 min");
    Click("ChestCloseButton");
    scene.RunFor(0.5f);
    EXPECT_FLOAT_EQ(scene.FindObject("ChestWindow")->GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
    engine::Clock::Reset();
}

TEST_F(MainSceneTest, TheHeroesKillTheFirstWaveOnTheirOwnAndItCompletes) {
    Click("MenuStartButton");
    scene.RunFor(2.0f);
    // Starts the wave directly, with the card offer that opens at the start of a run left
    // unanswered.
    WaveManager::Instance->ChangeWaveInProgressStatus(true);
    // Both values are taken before the wave runs, because the manager already stands at wave 2
    // when the checks come. The total only serves the failure message.
    const float duration = WaveManager::Instance->curWaveConfig->waveDuration;
    const int total = WaveManager::Instance->totalEnemiesInWave;
    // The ten seconds beyond the wave's duration leave the heroes time to finish enemies that are
    // still alive when it ends.
    scene.RunFor(duration + 10.0f);
    EXPECT_EQ(WaveManager::Instance->enemiesKilled, 0) << "counted afresh for the next wave";
    EXPECT_EQ(WaveManager::Instance->CurWaveNumber(), 2) << total << " enemies were to be killed";
    EXPECT_FALSE(WaveManager::Instance->wave_spawn_in_progress());
    EXPECT_GT(SilverGoldManager::Instance->CurrentSilverNumber, 0);
    for (const auto& hero : HeroesManager::Instance->GetHeroesList())
        EXPECT_TRUE(hero->isHeroAlive) << engine::EnumText(hero->heroType);
}

// The run's parameter cards are captioned in words, a line each, not with the code's names.
TEST_F(MainSceneTest, ParameterCardsAreCaptionedInWordsOnOneLine) {
    // Pairs of object name and expected caption. Both are matched letter for letter, so a rename
    // in the scene has to be repeated here.
    const std::pair<const char*, const char*> cases[] = {
        {"ParametersCardAttackDamageName", "Attack Damage"},
        {"ParametersCardHealthRegenSpeedName", "Regeneration"},
        {"ParametersCardAbsoluteDefendseName", "Absolute Defense"},
        {"ParametersCardChangeStanceName", "Fight Defense Stence"},
        {"ParametersCardSilverPerWaveName", "Silver Per Wave"},
    };
    for (const auto& [name, caption] : cases) {
        const engine::SceneObject* o = scene.FindObject(name);
        // A missing object ends the test at once, while a wrong caption is noted and the loop goes
        // on to the next card.
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->GetComponent<engine::ui::Text>()->text, caption) << name;
    }
}

}  // namespace
