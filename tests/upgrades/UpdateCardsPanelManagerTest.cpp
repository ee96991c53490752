/*
 * Checks the offer page inside the complete main scene, where opening, buying, skipping and
 * rerolling also move the wallet, the pause state and the current page. Tests act through the
 * named buttons or call the panel directly, then let frames pass, because the draw and the reroll
 * state are brought up to date over frames. Managers are reached through their static instances,
 * which exist once the scene is built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/BuildMainScene.h"
#include "support/SceneFixture.h"
#include "ui/GamePlayPagesManager.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/WaveManager.h"

namespace {

// The whole game, a run started and its first offer drawn.
class UpdateCardsPanelTest : public test::SceneFixture {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kGift = 16.5f;

    UpdateCardsPanelTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        BuildMainScene(scene);
        // A gift with a fraction tells the label's whole number from the wallet's exact amount.
        WaveManager::Instance->gameWavesConfig->stages.at(0).waves.at(0)->SilverGiftForSkip = kGift;
        // The gift is already changed by now, and one frame runs before StartGame, so the run
        // begins with the new gift in a scene that has been updated once. The 1.5 s after it give
        // the first offer time to open and be drawn.
        scene.Frame(kStep);
        GamePlayManager::Instance->StartGame();
        scene.RunFor(1.5f, kStep);
    }
    // The console is static and outlives the fixture, so it is emptied before the next test.
    ~UpdateCardsPanelTest() override { engine::Console::Clear(); }

    UpdateCardsPanelManager& panel() const { return *UpdateCardsPanelManager::Instance; }
    SilverGoldManager& wallet() const { return *SilverGoldManager::Instance; }
    engine::ui::Button& ButtonNamed(const std::string& name) const {
        return *scene.FindObject(name)->GetComponent<engine::ui::Button>();
    }
    bool Click(const std::string& name) const { return ButtonNamed(name).Click(); }
    void SetSilver(float amount) { wallet().CurrentSilverNumber = amount; }
    // A new opening drawn with `silver` in the wallet, so that its cards are dimmed or not by it.
    void Redraw(float silver) {
        // The balance has to be in place before the draw, which decides the dimming. The 0.2 s are
        // ten frames of kStep, enough for five cards at one per frame.
        SetSilver(silver);
        panel().UpdateCardsList(1);
        scene.RunFor(0.2f, kStep);
    }
    bool PanelShown() const {
        return GamePlayPagesManager::Instance->cur_menu_page_type == GamePlayPageTypes::UpgradeCardsPanel;
    }
};

TEST_F(UpdateCardsPanelTest, TheFirstOfferOpensAtRunStartWithFiveDistinctCards) {
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(panel().number_of_update_cards_panel_calls, 1);
    EXPECT_EQ(panel().you_can_buy->text, "You can buy up to 0/3 cards");
    EXPECT_EQ(panel().skip_done_text->text, "SKIP");
    std::set<std::string> offered;
    for (const auto& card : panel().cards) {
        ASSERT_NE(card->price, 0) << "every standard card was set up";
        // A card is identified by currency parameter, hero and hero parameter together, so Health
        // for the archer and Health for the wizard count as different cards. Three entries in the
        // set mean no duplicate among the three cards.
        offered.insert(std::string(engine::EnumText(card->parameter)) + "/" +
                       std::string(engine::EnumText(card->heroType)) + "/" +
                       std::string(engine::EnumText(card->standartParameter)));
        EXPECT_TRUE(card->card_LVL_change_text->text.starts_with("Level ")) << card->card_LVL_change_text->text;
        EXPECT_TRUE(card->price_text->text.starts_with("<sprite index=0>"));
    }
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_NE(panel().speacial_cards[0]->specialParameter, SpecialChangableParameters::None);
    // Two special cards may share the hero or the parameter, but not both.
    EXPECT_FALSE(panel().speacial_cards[0]->heroType == panel().speacial_cards[1]->heroType &&
                 panel().speacial_cards[0]->specialParameter == panel().speacial_cards[1]->specialParameter);
}

TEST_F(UpdateCardsPanelTest, SkipWithoutPurchasePaysTheExactGiftAndResumes) {
    ASSERT_FLOAT_EQ(WaveManager::Instance->SilverGiftForSkip(), kGift);
    const float before = wallet().CurrentSilverNumber;
    // The label drops the half of 16.5 and shows 16, while the wallet below must grow by the full
    // 16.5.
    EXPECT_EQ(panel().skip_revard_button_text->text, "+16    <sprite index=0>");
    ASSERT_TRUE(Click("SkipButton"));
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, before + kGift);
    EXPECT_FALSE(GamePlayManager::Instance->isGamePaused);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(log.ContainsSubstring("number_of_update_cards_panel_calls: 1; session_card_bought: 0, silver: "));
}

TEST_F(UpdateCardsPanelTest, TheThirdPurchaseClosesTheOfferAtOnceAndPaysNothing) {
    // Enough silver for three purchases, so none of the cards is dimmed.
    Redraw(1e6f);
    ASSERT_TRUE(Click("UpgradeCard0BuyButton"));
    EXPECT_EQ(panel().skip_done_text->text, "DONE");
    EXPECT_EQ(panel().you_can_buy->text, "You can buy up to 1/3 cards");
    // One purchase lowers the gift from 16.5 to 11, two thirds of it.
    EXPECT_EQ(panel().skip_revard_button_text->text, "+11    <sprite index=0>");
    ASSERT_TRUE(Click("UpgradeCard1BuyButton"));
    // Balance and price are read before the last click because that click also closes the offer.
    // The price must then be the only difference, which shows that no gift was added.
    const float before = wallet().CurrentSilverNumber;
    const float price = panel().speacial_cards[0]->price;
    ASSERT_TRUE(Click("SpecialCard0BuyButton"));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(GamePlayManager::Instance->isGamePaused);
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, before - price);
    // The wallet still holds close to a million here, so the 0 in the log is the gift, not the
    // balance.
    EXPECT_TRUE(log.ContainsSubstring("session_card_bought: 3, silver: 0"));
    EXPECT_EQ(panel().skip_done_text->text, "DONE");
}

TEST_F(UpdateCardsPanelTest, TwoRerollsLeaveTheButtonDisabledInRedUntilTheNextOffer) {
    SetSilver(1e6f);
    // SetSilver only writes the field; the panel notices the new balance in the frames that
    // follow.
    scene.RunFor(0.1f, kStep);
    EXPECT_TRUE(panel().isRerollAvailable);
    const std::string priceText = panel().rerollPriceText->text;
    EXPECT_TRUE(priceText.starts_with("-") && priceText.ends_with("    <sprite index=0>")) << priceText;
    ASSERT_TRUE(Click("RerollButton"));
    scene.RunFor(0.2f, kStep);
    ASSERT_TRUE(Click("RerollButton"));
    scene.RunFor(0.2f, kStep);
    EXPECT_EQ(panel().reroll_calls_number, 2);
    // Plenty of silver remains, so it is the count of two rerolls that blocks a third.
    EXPECT_FALSE(panel().isRerollAvailable);
    EXPECT_FALSE(ButtonNamed("RerollButton").IsClickable());
    EXPECT_EQ(panel().rerollPriceText->color, (engine::Color{1, 0, 0, 1}));
    // A click that cannot reroll only refreshes the look.
    const float silver = wallet().CurrentSilverNumber;
    // Called directly because the disabled button would not pass a click on. The method itself
    // must refuse to charge.
    panel().RerollCardList();
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, silver);
    // A new opening allows rerolls again and turns the price white.
    panel().UpdateCardsList(1);
    scene.RunFor(0.1f, kStep);
    EXPECT_TRUE(panel().isRerollAvailable);
    EXPECT_EQ(panel().rerollPriceText->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(UpdateCardsPanelTest, ShortSilverBlocksTheRerollAndTheLabelFollowsTheBalance) {
    SetSilver(0);
    scene.RunFor(0.05f, kStep);
    EXPECT_FALSE(panel().isRerollAvailable);
    EXPECT_EQ(panel().rerollPriceText->color, (engine::Color{1, 0, 0, 1}));
    // Exactly the price is enough, and the reroll then leaves the wallet at 0.
    SetSilver(panel().reroll_price);
    scene.RunFor(0.05f, kStep);
    EXPECT_TRUE(panel().isRerollAvailable);
    ASSERT_TRUE(Click("RerollButton"));
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, 0);
    EXPECT_EQ(panel().reroll_calls_number, 1);
}

TEST_F(UpdateCardsPanelTest, ADimmedCardStaysDimmedForTheOpening) {
    Redraw(0);
    auto& card = *panel().cards[0];
    EXPECT_FLOAT_EQ(card.canvas_group->alpha, 0.5f);
    EXPECT_FALSE(card.canvas_group->interactable);
    EXPECT_EQ(card.price_text->color, (engine::Color{1, 0, 0, 1}));
    SetSilver(1e6f);
    scene.RunFor(0.2f, kStep);
    // Checking again with enough silver only turns the price white. Alpha and clickability were
    // settled when the card was drawn and do not recover during this opening.
    card.CheckIsSilverEnoughForCard();
    EXPECT_EQ(card.price_text->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(card.canvas_group->alpha, 0.5f);
    EXPECT_FALSE(ButtonNamed("UpgradeCard0BuyButton").IsClickable());
}

TEST_F(UpdateCardsPanelTest, TheDrawSettlesOneCardPerFrame) {
    // A price of -1 marks a card the draw has not reached yet; any price from 0 up counts as
    // settled.
    for (auto& card : panel().cards) card->price = -1;
    for (auto& card : panel().speacial_cards) card->price = -1;
    panel().UpdateCardsList(1);
    int settled = 0;
    for (int frame = 0; frame < 60; ++frame) {
        int now = 0;
        for (auto& card : panel().cards) now += card->price >= 0;
        for (auto& card : panel().speacial_cards) now += card->price >= 0;
        // At most one more card than in the previous pass; a frame that settles none is allowed.
        EXPECT_LE(now, settled + 1) << "frame " << frame;
        settled = now;
        scene.Frame(1.0f / 60);
    }
    // Without this final count, a draw that never set up a card would pass the loop.
    EXPECT_EQ(settled, 5);
}

}  // namespace
