/*
 * Checks how the counters for silver, gold and diamonds are written, each behind the same icon
 * tag. Gold and diamonds each have two texts, one of them for use in the game, and a single update
 * call writes both. Silver and gold are fixed to one decimal, while diamonds use the shortest form
 * of the number. The last test covers the single shared instance, which stays with the manager
 * made first.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneFixture.h"
#include "ui/UIManager.h"

namespace {

class UIManagerTest : public test::SceneFixture {
protected:
    UIManagerTest() {
        manager = Create("UIManager").AddComponent<UIManager>();
        manager->_silver_text = Text("Silver");
        manager->_gold_text = Text("Gold");
        manager->in_game_gold_text = Text("InGameGold");
        manager->_diamonds_text = Text("Diamonds");
        manager->in_game_diamonds_text = Text("InGameDiamonds");
    }
    engine::Ref<engine::ui::Text> Text(const std::string& name) {
        return Create(name).AddComponent<engine::ui::Text>();
    }

    engine::Ref<UIManager> manager;
};

TEST_F(UIManagerTest, SilverAndGoldShowOneDecimalAndDiamondsTheirShortestForm) {
    // 12.345 becomes 12.3 for gold but keeps its digits for diamonds, and 12 becomes 12.0 against
    // 12. The nearest float to 0.05 lies slightly above it, so one decimal gives 0.1.
    const struct {
        float value;
        const char* silverOrGold;
        const char* diamonds;
    } cases[] = {
        {12.345f, "<sprite index=0>12.3", "<sprite index=0>12.345"},
        {12.5f, "<sprite index=0>12.5", "<sprite index=0>12.5"},
        {12, "<sprite index=0>12.0", "<sprite index=0>12"},
        {0.05f, "<sprite index=0>0.1", "<sprite index=0>0.05"},
        {0, "<sprite index=0>0.0", "<sprite index=0>0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        manager->UpdateSilverText(c.value);
        manager->UpdateGoldenText(c.value);
        manager->UpdateDiamondsText(c.value);
        EXPECT_EQ(manager->_silver_text->text, c.silverOrGold);
        EXPECT_EQ(manager->_gold_text->text, c.silverOrGold);
        EXPECT_EQ(manager->in_game_gold_text->text, c.silverOrGold);
        EXPECT_EQ(manager->_diamonds_text->text, c.diamonds);
        EXPECT_EQ(manager->in_game_diamonds_text->text, c.diamonds);
    }
}

TEST_F(UIManagerTest, AMissingCounterLeavesTheOthersWritten) {
    // An empty reference stands for a counter that was not assigned; the update must skip it and
    // go on to the in-game text.
    manager->_gold_text = {};
    manager->UpdateGoldenText(3);
    EXPECT_EQ(manager->in_game_gold_text->text, "<sprite index=0>3.0");
}

TEST_F(UIManagerTest, ADuplicateDestroysItsOwnObject) {
    engine::SceneObject& second = Create("Second");
    second.AddComponent<UIManager>();
    // The duplicate's object is gone after a frame has run, so the lookup comes after it.
    Frames(1);
    EXPECT_EQ(scene.FindObject("Second"), nullptr);
    EXPECT_TRUE(UIManager::Instance.Is(manager.Get()));
}

}  // namespace
