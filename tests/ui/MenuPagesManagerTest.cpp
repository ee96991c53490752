/*
 * Exercises the menu's page manager, where one SwitchPage call by index moves the visible page,
 * the highlighted button, the header text and the page events together. The fixture makes a page,
 * a button and a pressed panel for each type in kPages, all named from the enumeration text, so
 * the checks can find them again by name. Two subscribers count the Explore and Talents events,
 * and those counts run on through a whole test. Fades need FinishFades before pages are inspected,
 * while the header, the current type and the event counts are checked right after the call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Enum.h"
#include "engine/ui/Text.h"
#include "ui/MenuPagesManager.h"
#include "ui/PagesFixture.h"

namespace {

class MenuPagesManagerTest : public test::PagesFixture {
protected:
    MenuPagesManagerTest() {
        manager = AddPagesManager<MenuPagesManager>("MenuPagesManager");
        manager->header_page_name_text = Create("Header").AddComponent<engine::ui::Text>();
        // A marker that no switch writes, so a test can tell an ignored call from one that set the
        // header to an empty text.
        manager->header_page_name_text->text = "untouched";
        for (const MenuPageTypes type : kPages) {
            const std::string name = engine::EnumText(type);
            manager->pages.push_back(AddPage<MenuPageScript>(name, type, type == MenuPageTypes::MainMenu));
            auto& button = Create(name + "Button").AddComponent<ButtonColorLerp>();
            button.buttonPageType = type;
            button.pressed_button_panel = Create(name + "Pressed");
            // Only the MainMenu panel starts active, matching the one page added as shown; the
            // tests rely on the manager starting on that page.
            button.pressed_button_panel->SetActive(type == MenuPageTypes::MainMenu);
            manager->buttons.push_back(button);
        }
        manager->OnExplorePageOpen.Subscribe([this] {
            ++exploreOpens;
            // The page's fade has already begun: it takes input at once.
            exploreInteractableAtEvent = Group("Explore").interactable;
        });
        manager->OnTalentsPageOpen.Subscribe([this] { ++talentsOpens; });
    }

    static constexpr MenuPageTypes kPages[] = {MenuPageTypes::MainMenu, MenuPageTypes::Explore,
                                               MenuPageTypes::TalentsTree};
    bool Pressed(MenuPageTypes type) const {
        return scene.FindObject(engine::EnumText(type) + "Pressed")->activeSelf();
    }

    engine::Ref<MenuPagesManager> manager;
    int exploreOpens = 0, talentsOpens = 0;
    bool exploreInteractableAtEvent = false;
};

TEST_F(MenuPagesManagerTest, EachSwitchMovesThePageTheHighlightAndTheHeaderAndRaisesItsEvent) {
    // The two counts are running totals, not per-step values: returning to MainMenu leaves them at
    // 1 and 1, and the second visit to Explore makes 2 and 1. The header reads "Explore" on that
    // page and is emptied on the others, so the last step also shows it being filled again.
    const struct {
        int index;
        MenuPageTypes page;
        const char* header;
        int exploreOpens, talentsOpens;
    } steps[] = {
        {1, MenuPageTypes::Explore, "Explore", 1, 0},
        {2, MenuPageTypes::TalentsTree, "", 1, 1},
        {0, MenuPageTypes::MainMenu, "", 1, 1},
        {1, MenuPageTypes::Explore, "Explore", 2, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        manager->SwitchPage(step.index);
        EXPECT_EQ(manager->cur_menu_page_type, step.page);
        EXPECT_EQ(manager->header_page_name_text->text, step.header);
        EXPECT_EQ(exploreOpens, step.exploreOpens);
        EXPECT_EQ(talentsOpens, step.talentsOpens);
        FinishFades();
        for (const MenuPageTypes type : kPages) {
            const std::string name = engine::EnumText(type);
            EXPECT_EQ(Shown(name), type == step.page) << name;
            EXPECT_EQ(Hidden(name), type != step.page) << name;
            EXPECT_EQ(Pressed(type), type == step.page) << name;
        }
    }
    EXPECT_TRUE(exploreInteractableAtEvent);
}

TEST_F(MenuPagesManagerTest, OpeningTheExplorePageRaisesItsEventOncePerExplorePanel) {
    // With two panels of the Explore type, a single switch raises the event twice, because it is
    // raised per matching panel and not per call.
    manager->pages.push_back(AddPage<MenuPageScript>("SecondExplore", MenuPageTypes::Explore, false));
    manager->SwitchPage(1);
    // No frame has run since the call, so the events are raised inside SwitchPage itself.
    EXPECT_EQ(exploreOpens, 2);
    EXPECT_EQ(talentsOpens, 0);
}

TEST_F(MenuPagesManagerTest, SwitchingToTheCurrentPageChangesNothing) {
    Group("MainMenu").alpha = 0.5f;
    manager->SwitchPage(0);
    FinishFades();
    EXPECT_EQ(Group("MainMenu").alpha, 0.5f);
    EXPECT_EQ(manager->header_page_name_text->text, "untouched");
    EXPECT_TRUE(Pressed(MenuPageTypes::MainMenu));
    EXPECT_EQ(exploreOpens + talentsOpens, 0);
}

TEST_F(MenuPagesManagerTest, AnIndexOutOfRangeThrowsAndChangesNothing) {
    // The three menu types have indices 0 to 2, so -1 and 3 are the nearest indices on either
    // side.
    for (const int index : {-1, 3}) {
        SCOPED_TRACE(index);
        ExpectIndexOutOfRange([&] { manager->SwitchPage(index); });
        // Time passes before the checks, so a fade begun ahead of the exception would show up
        // here.
        FinishFades();
        EXPECT_EQ(manager->cur_menu_page_type, MenuPageTypes::MainMenu);
        EXPECT_EQ(manager->header_page_name_text->text, "untouched");
        EXPECT_TRUE(Shown("MainMenu"));
        EXPECT_TRUE(Pressed(MenuPageTypes::MainMenu));
    }
}

}  // namespace
