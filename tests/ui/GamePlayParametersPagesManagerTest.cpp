/*
 * Checks a manager that pairs three parameter pages with three buttons by index. A switch fades
 * the pages over time but sets the button alphas at once: 1 for the chosen button and 0.1 for the
 * others. Until the first real switch the buttons keep the alphas the scene gave them, which is
 * how the tests tell that nothing was touched.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/GamePlayParametersPagesManager.h"
#include "ui/PagesFixture.h"

namespace {

// Three pages (attack shown) and their buttons with the scene's own alphas: 1, 0.5 and 0.3.
class GamePlayParametersPagesManagerTest : public test::PagesFixture {
protected:
    GamePlayParametersPagesManagerTest() {
        manager = AddPagesManager<GamePlayParametersPagesManager>("GamePlayParametersPagesManager");
        const float sceneAlphas[] = {1, 0.5f, 0.3f};
        for (int i = 0; i < 3; ++i) {
            // The same index picks the enum value, the page and the button, so both lists must be
            // filled in enum order.
            const auto type = GetEnumValueByIndex<ParametersPageTypes>(i);
            // Only page 0 starts shown, in agreement with AttackParameters, the type the manager
            // starts with.
            engine::ui::CanvasGroup& page = AddGroup("Page" + std::to_string(i), i == 0);
            auto& pageScript = page.gameObject().AddComponent<GamePlayParametersPageScript>();
            pageScript.parametersPageType = type;
            pageScript._canvas_group = page;
            manager->pages.emplace_back(pageScript);
            engine::ui::CanvasGroup& button = AddGroup("Button" + std::to_string(i), true);
            button.alpha = sceneAlphas[i];
            auto& buttonScript = button.gameObject().AddComponent<GamePlayParametersButtonScript>();
            buttonScript.parametersPageType = type;
            buttonScript._canvas_group = button;
            manager->buttons.emplace_back(buttonScript);
        }
    }
    float ButtonAlpha(int i) const { return Group("Button" + std::to_string(i)).alpha; }

    engine::Ref<GamePlayParametersPagesManager> manager;
};

TEST_F(GamePlayParametersPagesManagerTest, TheCurrentPageChangesNothingAndTheSceneAlphasHoldUntilTheFirstSwitch) {
    manager->SwitchPage(0);
    FinishFades();
    // Had the call highlighted button 0, these two would read 0.1.
    EXPECT_FLOAT_EQ(ButtonAlpha(1), 0.5f);
    EXPECT_FLOAT_EQ(ButtonAlpha(2), 0.3f);
    EXPECT_TRUE(Shown("Page0"));
    EXPECT_TRUE(Hidden("Page1"));
}

TEST_F(GamePlayParametersPagesManagerTest, ASwitchFadesThePagesAndLightsOnlyItsButton) {
    manager->SwitchPage(2);
    EXPECT_EQ(manager->cur_menu_page_type, ParametersPageTypes::EconomicsParameters);
    // Read before FinishFades on purpose, since the buttons do not wait for the fades.
    EXPECT_FLOAT_EQ(ButtonAlpha(0), 0.1f);
    EXPECT_FLOAT_EQ(ButtonAlpha(1), 0.1f);
    EXPECT_FLOAT_EQ(ButtonAlpha(2), 1.0f);
    FinishFades();
    EXPECT_TRUE(Shown("Page2"));
    EXPECT_TRUE(Hidden("Page0"));
    EXPECT_TRUE(Hidden("Page1"));

    manager->SwitchPage(1);
    FinishFades();
    EXPECT_TRUE(Shown("Page1"));
    EXPECT_TRUE(Hidden("Page2"));
    EXPECT_FLOAT_EQ(ButtonAlpha(1), 1.0f);
    EXPECT_FLOAT_EQ(ButtonAlpha(2), 0.1f);
}

TEST_F(GamePlayParametersPagesManagerTest, AnIndexOutsideThePagesThrowsAndChangesNothing) {
    // The valid indexes are 0 to 2, so these are the nearest ones on either side.
    for (const int index : {-1, 3}) {
        SCOPED_TRACE(index);
        ExpectIndexOutOfRange([&] { manager->SwitchPage(index); });
        EXPECT_THROW(manager->HighlightLastButton(index), std::out_of_range);
        EXPECT_EQ(manager->cur_menu_page_type, ParametersPageTypes::AttackParameters);
        // The scene's 0.5 shows that the index is refused before any button is dimmed, just as the
        // recorded type is still the first one.
        EXPECT_FLOAT_EQ(ButtonAlpha(1), 0.5f);
    }
}

}  // namespace
