/*
 * Drives a GamePlayPagesManager over four fading panels and reads the panels' canvas groups once
 * the fades have ended. Two operations are compared: SwitchPage shows one page and hides the
 * others, while TurnExactPage changes a single page and logs it. Both record their page as the
 * current one, and SwitchPage does nothing when asked for the page already recorded, so the tests
 * set that record with care.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Enum.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/PagesFixture.h"

namespace {

class GamePlayPagesManagerTest : public test::PagesFixture {
protected:
    GamePlayPagesManagerTest() {
        manager = AddPagesManager<GamePlayPagesManager>("GamePlayPagesManager");
        for (const GamePlayPageTypes type : kPages)
            manager->pages.push_back(AddPage<GamePlayPageScript>(engine::EnumText(type), type, false));
    }

    static constexpr GamePlayPageTypes kPages[] = {GamePlayPageTypes::Pause, GamePlayPageTypes::GameEnd,
                                                   GamePlayPageTypes::UpgradeCardsPanel,
                                                   GamePlayPageTypes::StageCompleted};
    static std::string Name(GamePlayPageTypes type) { return engine::EnumText(type); }
    // Writes the groups directly, past the manager, so the recorded page does not change and no
    // fade is started.
    void ShowAll() {
        for (const GamePlayPageTypes type : kPages) {
            auto& g = Group(Name(type));
            g.alpha = 1;
            g.interactable = g.blocksRaycasts = true;
        }
    }

    engine::Ref<GamePlayPagesManager> manager;
};

TEST_F(GamePlayPagesManagerTest, SwitchPageShowsOnePageAndHidesEveryOther) {
    for (const GamePlayPageTypes target : {GamePlayPageTypes::GameEnd, GamePlayPageTypes::UpgradeCardsPanel,
                                           GamePlayPageTypes::StageCompleted, GamePlayPageTypes::None}) {
        SCOPED_TRACE(Name(target));
        ShowAll();
        // None of the targets is Pause, so putting it back as the current page makes each switch a
        // real one.
        manager->cur_menu_page_type = GamePlayPageTypes::Pause;
        manager->SwitchPage(target);
        EXPECT_EQ(manager->cur_menu_page_type, target);
        FinishFades();
        // For None no panel matches, so all four must end up hidden.
        for (const GamePlayPageTypes type : kPages) EXPECT_EQ(Shown(Name(type)), type == target) << Name(type);
        for (const GamePlayPageTypes type : kPages) EXPECT_EQ(Hidden(Name(type)), type != target) << Name(type);
    }
    // Only the exact-page operation logs.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePlayPagesManagerTest, SwitchingToTheCurrentPageChangesNothing) {
    ShowAll();
    manager->SwitchPage(GamePlayPageTypes::Pause);  // the page it starts with
    FinishFades();
    for (const GamePlayPageTypes type : kPages) EXPECT_TRUE(Shown(Name(type))) << Name(type);
}

TEST_F(GamePlayPagesManagerTest, TurnExactPageTouchesOnlyThatPageAndRecordsItEvenWhenTurningOff) {
    ShowAll();
    // Pause alone starts hidden: its appearing proves the call worked, and the other three staying
    // shown proves they were left alone.
    Group(Name(GamePlayPageTypes::Pause)).alpha = 0;
    manager->cur_menu_page_type = GamePlayPageTypes::GameEnd;

    manager->TurnExactPage(GamePlayPageTypes::Pause, true);
    FinishFades();
    for (const GamePlayPageTypes type : kPages) EXPECT_TRUE(Shown(Name(type))) << Name(type);

    manager->TurnExactPage(GamePlayPageTypes::Pause, false);
    EXPECT_EQ(manager->cur_menu_page_type, GamePlayPageTypes::Pause);
    FinishFades();
    EXPECT_TRUE(Hidden("Pause"));
    EXPECT_TRUE(Shown("GameEnd"));

    // The last call recorded Pause although it turned it off, so this switch counts as one to the
    // current page. Pause stays hidden and GameEnd stays shown.
    manager->SwitchPage(GamePlayPageTypes::Pause);
    FinishFades();
    EXPECT_TRUE(Hidden("Pause"));
    EXPECT_TRUE(Shown("GameEnd"));

    // TurnExactPage does not stop at the current page, so it can bring back what SwitchPage would
    // not.
    manager->TurnExactPage(GamePlayPageTypes::Pause, true);
    FinishFades();
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"TurnExactPage: Pause : True", "TurnExactPage: Pause : False",
                                                     "TurnExactPage: Pause : True"}));
}

TEST_F(GamePlayPagesManagerTest, TurningAShownPageOnFadesItAgain) {
    manager->TurnExactPage(GamePlayPageTypes::GameEnd, true);
    FinishFades();
    // Half alpha makes a second fade visible: without one the recorded page would stay at 0.5.
    Group("GameEnd").alpha = 0.5f;
    manager->TurnExactPage(GamePlayPageTypes::GameEnd, true);
    FinishFades();
    EXPECT_TRUE(Shown("GameEnd"));
}

TEST_F(GamePlayPagesManagerTest, APageNoPanelCarriesFadesNothingAndIsStillRecorded) {
    ShowAll();
    // The call is recorded but leaves no log line, as the empty log at the end shows.
    manager->TurnExactPage(GamePlayPageTypes::None, false);
    EXPECT_EQ(manager->cur_menu_page_type, GamePlayPageTypes::None);
    // The constructor pushed the pages in the order of kPages, so the last one is StageCompleted.
    // Its object stays in the scene, and with nothing to fade it remains as ShowAll left it while
    // the other three are hidden.
    manager->pages.pop_back();  // no StageCompleted panel any more
    manager->SwitchPage(GamePlayPageTypes::StageCompleted);
    EXPECT_EQ(manager->cur_menu_page_type, GamePlayPageTypes::StageCompleted);
    FinishFades();
    for (const GamePlayPageTypes type : kPages)
        EXPECT_EQ(Hidden(Name(type)), type != GamePlayPageTypes::StageCompleted) << Name(type);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
