/*
 * Checks the cards of the offer page on their own: the names, texts and icons they show, what a
 * purchase changes, and how they look when there is nothing left to upgrade. The fixture wires the
 * wallet, the run-level manager and the page together. Its tests call StartRun first, then fill
 * cards by hand with SetUpCard or let UpdateCardsList draw them, and buy by clicking the scene's
 * named buttons. Results are read back from the card, the wallet, the run manager and the log,
 * which a single purchase all touches.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SilverGoldManager.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "scene/CardOfferPanelBuilder.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/TemporaryUpgradeManager.h"
#include "upgrades/UpdateCardObjScript.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "upgrades/UpgradesFixture.h"

namespace {

using C = CurrencyChangableParameters;
using S = StandartChangableParameters;
using P = SpecialChangableParameters;
namespace ui = engine::ui;

// The offer page as the game builds it, on the fixture's small tables (silver prices 10, 20, ...),
// with the run levels set up as at a run start and no wave manager (rerolls cost 100, no gift).
class OfferCardsTest : public test::UpgradesFixture {
protected:
    OfferCardsTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        // AddPermanent opens a construction batch of its own and closes it on return, so it runs
        // before the batch below is opened.
        permanent = AddPermanent();
        // Stays open until the constructor ends, so the references between the managers and the
        // page are all set inside it.
        engine::Scene::Construction batch(scene);
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        run = Create("TemporaryUpgradeManager").AddComponent<TemporaryUpgradeManager>();
        run->constantUpgradeManager = permanent;
        run->silver_gold_manager = wallet;
        run->cardLevelPricesConfig = prices;
        auto& page = Create("UpgradeCardsPanelPage");
        panel = page.AddComponent<UpdateCardsPanelManager>();
        BuildCardOfferPanel(scene, page, *panel);
    }

    // Silver is written last, so it overwrites whatever the frame and the level setup left in the
    // wallet, and a test starts from exactly the amount it names.
    void StartRun(float silver) {
        Frames(1);
        run->SetUpTempParameterLevels();
        wallet->CurrentSilverNumber = silver;
    }
    // The index is not checked. The page has three standard cards and two special ones, so i runs
    // from 0 to 2 here and from 0 to 1 in Special.
    UpdateCardObjScript& Card(int i) const { return *panel->cards[static_cast<std::size_t>(i)]; }
    SpecialUpdateCardObjScript& Special(int i) const { return *panel->speacial_cards[static_cast<std::size_t>(i)]; }
    // True means that the button took the click, not that a purchase went through: with too little
    // silver the click still returns true and buys nothing.
    bool Click(const std::string& name) const { return scene.FindObject(name)->GetComponent<ui::Button>()->Click(); }

    engine::Ref<ConstantUpgradeManager> permanent;
    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<TemporaryUpgradeManager> run;
    engine::Ref<UpdateCardsPanelManager> panel;
};

TEST(UpdateCardNames, EveryParameterHasItsCardName) {
    // The swordsman, archer and wizard share one column because only the healer's two attack
    // parameters are named differently. None has to give an empty name. The line breaks are part
    // of the expected text.
    const struct {
        S parameter;
        const char* hero;
        const char* healer;
    } standart[] = {{S::AttackDamage, "Attack\nDamage", "Heal"},
                    {S::AttackSpeed, "Attack\nSpeed", "Heal\nSpeed"},
                    {S::CritChance, "Crit\nChance", "Crit\nChance"},
                    {S::CritModifier, "Crit\nModifier", "Crit\nModifier"},
                    {S::Health, "Health", "Health"},
                    {S::HealthRegenSpeed, "Regen\neration", "Regen\neration"},
                    {S::DefensePercent, "Defence\nPercent", "Defence\nPercent"},
                    {S::None, "", ""}};
    for (const auto& c : standart) {
        for (const auto hero : {HeroType::Swordsman, HeroType::Archer, HeroType::Wizard})
            EXPECT_EQ(UpdateCardObjScript::GetStandartParameterName(c.parameter, hero), c.hero);
        EXPECT_EQ(UpdateCardObjScript::GetStandartParameterName(c.parameter, HeroType::Healer), c.healer);
    }
    // Currency parameters belong to no hero, so their lookup takes the parameter alone.
    const std::pair<C, const char*> currency[] = {{C::SilverModifier, "Silver\nModifier"},
                                                  {C::GoldModifier, "Gold\nModifier"},
                                                  {C::SilverPerWave, "Silver\nPer Wave"},
                                                  {C::GoldPerWave, "Gold\nPer Wave"},
                                                  {C::None, ""}};
    for (const auto& [parameter, name] : currency) EXPECT_EQ(UpdateCardObjScript::GetParameterName(parameter), name);
    const std::pair<P, const char*> special[] = {{P::AbsoluteDefendse, "Absolute\nDefense"},
                                                 {P::ChangeStance, "Fight\nDefense\nStence"},
                                                 {P::DoubleShot, "Double\nShot"},
                                                 {P::RapidFire, "High\nSpeed\nShooting"},
                                                 {P::AoEDamagePercent, "Area Of\nDamage"},
                                                 {P::FireballDamagePercent, "Icy\nRain"},
                                                 {P::AllHealChance, "Heal\nEveryone\nChance"},
                                                 {P::ProtectiveCharm, "Protective\nCharm"},
                                                 {P::None, ""}};
    for (const auto& [parameter, name] : special)
        EXPECT_EQ(SpecialUpdateCardObjScript::GetSpecialParameterName(parameter), name);
}

TEST_F(OfferCardsTest, ACardShowsItsParameterLevelValuesAndPrice) {
    StartRun(100);
    // The arguments after the parameter are level, current value, new value and price: level 1, 40
    // rising to 41, for 10 silver.
    Card(0).SetUpCard(HeroType::Healer, S::AttackDamage, 1, 40, 41, 10);
    EXPECT_EQ(Card(0).card_value_name_text->text, "Heal");
    EXPECT_EQ(Card(0).card_LVL_change_text->text, "Level 1");
    // The current value is white and the new one green, with an arrowlike place for a sprite
    // between them; whole numbers are printed without decimals, so 40 stays "40".
    EXPECT_EQ(Card(0).card_value_change_text->text,
              "<color=#FFFFFF>40</color>  <sprite index=0>  <color=#61AA29>41</color>");
    EXPECT_EQ(Card(0).price_text->text, "<sprite index=0>10");
    EXPECT_EQ(Card(0).card_icon->sprite, "UpdateCardIcons/AttackDamage");
    EXPECT_EQ(Card(0).heroTypeImage->sprite, "UpdateCardHeroIcon/Healer");
    // 100 silver covers the price of 10, so the card gets the available button and is not dimmed.
    EXPECT_EQ(Card(0).buy_button_image->sprite, Card(0).buy_available_button_sprite);
    EXPECT_FLOAT_EQ(Card(0).canvas_group->alpha, 1);

    // The currency overload has no hero to show, so the hero image takes a currency icon instead,
    // and standartParameter has to be None for the card to count as a currency card.
    Card(1).SetUpCard(C::GoldModifier, 2, 1.2f, 1.4f, 20);
    EXPECT_EQ(Card(1).heroTypeImage->sprite, "UpdateCardIcons/CurrencyBigGoldIcon");
    EXPECT_EQ(Card(1).card_value_change_text->text,
              "<color=#FFFFFF>1.2</color>  <sprite index=0>  <color=#61AA29>1.4</color>");
    EXPECT_EQ(Card(1).standartParameter, S::None);

    // A special card takes two value pairs before the price. Here the second pair is 0 and 0,
    // which hides its line.
    Special(0).SetUpCard(HeroType::Wizard, P::AoEDamagePercent, 1, 0.1f, 0.2f, 0, 0, 10);
    EXPECT_EQ(Special(0).card_N1value_change_text->text,
              "<color=#FFFFFF>0.1</color>   <sprite index=0>   <color=#61AA29>0.2</color>");
    EXPECT_FALSE(Special(0).card_N2value_change_text->gameObject().activeSelf());
    // Set up again on the same card, so the line hidden above must be switched back on. A pair of
    // 0 and 5 is shown although its current value is 0.
    Special(0).SetUpCard(HeroType::Healer, P::ProtectiveCharm, 1, 2, 3, 0, 5, 10);
    EXPECT_TRUE(Special(0).card_N2value_change_text->gameObject().activeSelf());
    EXPECT_EQ(Special(0).card_N2value_change_text->text,
              "<color=#FFFFFF>0</color>   <sprite index=0>   <color=#61AA29>5</color>");
}

TEST_F(OfferCardsTest, MissingIconsLeaveStandardCardsBlankAndSpecialCardsAsTheyWere) {
    StartRun(100);
    // Changed only after StartRun, so the page is already built with its icons and just the
    // lookups made by SetUpCard fail. The fixture's constructor sets the root again for the next
    // test.
    engine::Resources::SetRoot(dir.path());  // no icons here
    Card(0).SetUpCard(HeroType::Archer, S::Health, 1, 1, 2, 10);
    EXPECT_EQ(Card(0).card_icon->sprite, "");
    // An icon that differs from the one RapidFire would ask for, so a kept sprite can be told from
    // a replaced one.
    Special(0).card_icon->sprite = "UpdateCardIcons/DoubleShot";
    Special(0).SetUpCard(HeroType::Archer, P::RapidFire, 1, 1, 2, 0, 0, 10);
    EXPECT_EQ(Special(0).card_icon->sprite, "UpdateCardIcons/DoubleShot");
}

TEST_F(OfferCardsTest, BuyingPaysUpgradesReportsAndFadesTheOverlayIn) {
    StartRun(100);
    // Level, values and price come from the run manager, so the card offers exactly the step that
    // the purchase then performs.
    const auto s = run->GetCurStandartParameterSettings(HeroType::Archer, S::Health);
    Card(0).SetUpCard(HeroType::Archer, S::Health, s.cur_lvl, s.cur_value, s.new_value, s.price);
    ASSERT_TRUE(Click("UpgradeCard0BuyButton"));
    EXPECT_FLOAT_EQ(wallet->CurrentSilverNumber, 100 - s.price);
    EXPECT_EQ(run->GetStandartParameterCurLevel(HeroType::Archer, S::Health), 1);
    EXPECT_TRUE(log.Contains(R"(<color=green>[Analytics] >> card_bought : {"Health":"None"}</color>)"));
    // The logged balance is the one before payment: still 100, while the wallet is already down by
    // the price.
    EXPECT_TRUE(log.Contains("SilverGoldManager.Instance.CurrentSilverNumber: 100"));
    EXPECT_EQ(panel->session_card_bought, 1);
    // The label counts from one and the stored level from zero, so stored level 1 reads "Level 2".
    EXPECT_EQ(Card(0).card_LVL_change_text->text, "Level 2");
    EXPECT_FALSE(Card(0).buy_button_image->gameObject().activeSelf());
    EXPECT_FALSE(Card(0).canvas_group->interactable);
    // The overlay's first step runs in the frame of the click.
    EXPECT_GT(Card(0).bought_panel_canvas_group->alpha, 0);
    // With the step made in the click's frame these are 12 steps, which bring the overlay to about
    // half. The 13 after them make 25, enough to reach full alpha.
    Frames(11);  // 0.2 s
    EXPECT_NEAR(Card(0).bought_panel_canvas_group->alpha, 0.5f, 0.05f);
    Frames(13);
    EXPECT_FLOAT_EQ(Card(0).bought_panel_canvas_group->alpha, 1);

    // The special card is paid from the silver left by the first purchase, and its button must
    // raise the healer's level in the same way.
    const auto charm = run->GetCurSpecialParameterSettings(HeroType::Healer, P::ProtectiveCharm);
    Special(1).SetUpCard(HeroType::Healer, P::ProtectiveCharm, charm.cur_lvl, charm.cur_N1value, charm.new_N1value,
                         charm.cur_N2value, charm.new_N2value, charm.price);
    ASSERT_TRUE(Click("SpecialCard1BuyButton"));
    EXPECT_EQ(run->GetSpecialParameterCurLevel(HeroType::Healer, P::ProtectiveCharm), 1);
    EXPECT_TRUE(log.Contains(R"(<color=green>[Analytics] >> card_bought : {"ProtectiveCharm":"None"}</color>)"));
}

TEST_F(OfferCardsTest, ShortSilverAtTheClickBuysNothing) {
    StartRun(100);
    Card(0).SetUpCard(C::SilverModifier, 1, 1, 1.1f, 10);
    // No frame runs between this and the click, so the card still looks affordable at its price of
    // 10. The purchase has to compare the price with the wallet again.
    wallet->CurrentSilverNumber = 5;  // spent elsewhere after the card was shown
    ASSERT_TRUE(Click("UpgradeCard0BuyButton"));
    EXPECT_TRUE(log.Contains("Not Enough Silver!"));
    EXPECT_FLOAT_EQ(wallet->CurrentSilverNumber, 5);
    EXPECT_EQ(panel->session_card_bought, 0);
    EXPECT_EQ(Card(0).card_LVL_change_text->text, "Level 1");
}

TEST_F(OfferCardsTest, ParametersAtTheirLastRunLevelAreNotOffered) {
    // Tables of one entry cannot be upgraded; one special parameter, the wizard's skill, is left
    // for two special slots.
    for (auto& hero : heroes) {
        // CritChance is not in the list because the fixture already gives it a single entry; the
        // same goes for GoldPerWave among the currency tables below.
        for (auto* table : {&hero->AttackDamage, &hero->AttackSpeed, &hero->CritModifier, &hero->Health,
                            &hero->HealthRegenSpeed, &hero->DefensePercent})
            table->resize(1);
        hero->SpecialCharacteristic.resize(1);
        if (hero->heroType != HeroType::Wizard) hero->SpecialSkill.resize(1);
    }
    for (auto* table : {&currency->SilverModifier, &currency->GoldModifier, &currency->SilverPerWave}) table->resize(1);
    // The managers share these config objects with the fixture, so the shortened tables reach
    // them. Shrinking comes before StartRun so that the run levels are set up on the short tables.
    StartRun(1000);
    panel->UpdateCardsList(0);
    // The draw is spread over frames, so the cards are read only after it has had time to finish.
    Frames(30);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Card(i).max_lvl_panel_canvas_group->alpha, 1) << i;
        EXPECT_FALSE(Card(i).buy_button_image->gameObject().activeSelf()) << i;
        // A card at its last level shows the bare number, without the word "Level".
        EXPECT_EQ(Card(i).card_LVL_change_text->text, "1");
    }
    // The one parameter left goes to the first special slot, and the second shows the maximum
    // panel rather than offering the same skill twice.
    EXPECT_EQ(Special(0).specialParameter, P::FireballDamagePercent);
    EXPECT_FLOAT_EQ(Special(0).max_lvl_panel_canvas_group->alpha, 0);
    EXPECT_FLOAT_EQ(Special(1).max_lvl_panel_canvas_group->alpha, 1);
    EXPECT_EQ(panel->you_can_buy->text, "You can buy up to 0/3 cards");
    // A new offer brings a card back.
    Special(1).SetUpCard(HeroType::Wizard, P::FireballDamagePercent, 1, 2, 3, 200, 201, 10);
    EXPECT_FLOAT_EQ(Special(1).max_lvl_panel_canvas_group->alpha, 0);
    EXPECT_TRUE(Special(1).buy_button_image->gameObject().activeSelf());
}

}  // namespace
