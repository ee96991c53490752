// The loop of the game played with presses at screen positions, as a mouse plays it: every
// button of the card offer, the shop and the chest is found on screen and a press at its middle
// reaches it, nothing drawn above it taking the press.
#include <gtest/gtest.h>

#include <string>

#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "progression/TalentsManager.h"
#include "scene/BuildMainScene.h"
#include "support/SceneFixture.h"
#include "ui/GamePlayPagesManager.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/WaveManager.h"

namespace {

class MouseLoopTest : public test::SceneFixture {
protected:
    static constexpr float kWidth = 540, kHeight = 960, kStep = 1.0f / 60;

    MouseLoopTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        BuildMainScene(scene);
        scene.Frame(kStep);
    }
    ~MouseLoopTest() override {
        engine::Console::Clear();
        engine::Clock::Reset();
    }

    // Presses the middle of the object's rectangle on screen; answers what was pressed.
    void Press(const std::string& name) {
        engine::ui::UiLayout layout;
        layout.Build(scene, kWidth, kHeight);
        const engine::SceneObject* object = scene.FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        const engine::ui::UiNode* node = layout.Find(*object);
        ASSERT_NE(node, nullptr) << name << " is not on screen";
        engine::ui::Button* pressed =
            layout.ButtonAt(node->rect.x + node->rect.width / 2, node->rect.y + node->rect.height / 2);
        ASSERT_NE(pressed, nullptr) << "a press on " << name << " reaches no button";
        ASSERT_EQ(pressed->gameObject().name(), name);
        ASSERT_TRUE(pressed->Click()) << name << ": " << pressed->WhyNotClickable();
    }
    void Run(float seconds) { scene.RunFor(seconds, kStep); }
};

TEST_F(MouseLoopTest, OfferShopAndChestArePlayedByPresses) {
    Press("MenuStartButton");
    Run(1.5f);
    ASSERT_EQ(GamePlayPagesManager::Instance->cur_menu_page_type, GamePlayPageTypes::UpgradeCardsPanel);
    SilverGoldManager::Instance->CurrentSilverNumber = 1000;
    Press("RerollButton");
    Run(0.3f);
    Press("UpgradeCard1BuyButton");
    Press("SpecialCard0BuyButton");
    EXPECT_EQ(UpdateCardsPanelManager::Instance->session_card_bought, 2);
    Press("SkipButton");
    Run(0.5f);
    EXPECT_FALSE(GamePlayManager::Instance->isGamePaused);

    GamePlayManager::Instance->EndGame();
    Run(1);
    SilverGoldManager::Instance->AddGold(500);
    Press("MenuExploreButton");
    Run(0.5f);
    const float gold = SilverGoldManager::Instance->GoldNumber;
    Press("ExploreCurrencyGoldModifierBuyButton");
    Press("ExploreHeroButtonWizard");
    Press("ExploreWizardFireballDamagePercentBuyButton");
    EXPECT_LT(SilverGoldManager::Instance->GoldNumber, gold);

    Press("MenuMainButton");
    Run(0.5f);
    engine::Clock::Advance(600);
    Press("ChestOpenButton");
    Run(0.5f);
    const float diamonds = TalentsManager::Instance->DiamondNumber;
    Press("ChestClaimButton");
    EXPECT_GT(TalentsManager::Instance->DiamondNumber, diamonds);
    Press("ChestCloseButton");
    Run(0.5f);
    Press("MenuStartButton");
}

}  // namespace
