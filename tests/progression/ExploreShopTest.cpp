/*
 * Checks the exploration shop: what the cards display, how a purchase moves gold and levels, when
 * cards are redrawn, and how the hero buttons switch pages. Build stores the gold, creates the
 * wallet and the menu, and hangs the cards under one shop object with the panel that refreshes
 * them. A frame has to run before the wallet holds the stored gold, so tests call Build, then
 * Frames, and redraw a currency card by hand where its look matters. Displayed levels are one
 * higher than the stored ones, which is easy to confuse when reading the expectations.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SilverGoldManager.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/CurrencyExploreUpgradeCardScript.h"
#include "progression/ExplorationHeroPageButtonsManager.h"
#include "progression/ExplorePageButton.h"
#include "progression/ExplorePagesManager.h"
#include "progression/ExplorePanelManager.h"
#include "progression/SpecialExploreUpgradeCardScript.h"
#include "progression/StandartExploreUpgradeCardScript.h"
#include "ui/MenuPagesManager.h"
#include "upgrades/UpgradesFixture.h"

namespace {

namespace ui = engine::ui;

// The shop on the fixture's tables (gold prices 100, 200, 300, ...): two currency cards, two
// swordsman cards and the healer's skill card, with a wallet holding `gold`.
class ExploreShopTest : public test::UpgradesFixture {
protected:
    // Call once per test, before any card is used; the card pointers are null until then.
    void Build(float gold) {
        // Stored before the wallet exists, because the wallet takes its starting gold from the
        // preferences.
        engine::Prefs::SetFloat("GoldNumber", gold);
        AddPermanent();
        engine::Scene::Construction batch(scene);
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        menu = Create("MenuPagesManager").AddComponent<MenuPagesManager>();
        auto& shop = Create("Shop");
        goldModifier = &AddCard<CurrencyExploreUpgradeCardScript>(shop, "GoldModifier");
        goldModifier->card_Parameter = CurrencyChangableParameters::GoldModifier;
        goldModifier->_value_upgrade_text = AddText(goldModifier->gameObject(), "Value");
        goldPerWave = &AddCard<CurrencyExploreUpgradeCardScript>(shop, "GoldPerWave");
        goldPerWave->card_Parameter = CurrencyChangableParameters::GoldPerWave;
        goldPerWave->_value_upgrade_text = AddText(goldPerWave->gameObject(), "Value");
        // No hero is set on this card or the next, so they keep their default; the purchase test
        // finds the bought level under the swordsman.
        damage = &AddCard<StandartExploreUpgradeCardScript>(shop, "Damage");
        damage->card_Parameter = StandartChangableParameters::AttackDamage;
        damage->_value_upgrade_text = AddText(damage->gameObject(), "Value");
        crit = &AddCard<StandartExploreUpgradeCardScript>(shop, "Crit");
        crit->card_Parameter = StandartChangableParameters::CritChance;
        crit->_value_upgrade_text = AddText(crit->gameObject(), "Value");
        charm = &AddCard<SpecialExploreUpgradeCardScript>(shop, "Charm");
        charm->heroType = HeroType::Healer;
        charm->card_Parameter = SpecialChangableParameters::ProtectiveCharm;
        charm->_value1_upgrade_text = AddText(charm->gameObject(), "Value1");
        charm->_value2_upgrade_text = AddText(charm->gameObject(), "Value2");
        panel = &shop.AddComponent<ExplorePanelManager>();
        // The panel needs the menu to hear that the page was opened, which is its cue to redraw
        // the hero cards.
        panel->menuPagesManager = *menu;
    }

    // Builds what the card types have in common: the card object, a child with image, button and
    // price text, and the level text. Value texts are left to the caller because their number
    // differs, one for most cards and two for the healer's.
    template <class Card>
    Card& AddCard(engine::SceneObject& shop, const std::string& name) {
        auto& object = Create(name, &shop);
        auto& card = object.AddComponent<Card>();
        auto& button = Create(name + "Buy", &object);
        button.AddComponent<ui::Image>();
        card.buyButton = button.AddComponent<ui::Button>();
        card._price_text = AddText(button, "Price");
        card._lvl_text = AddText(object, "Level");
        // Plain marker names, not real assets; Look reads them back from the image to tell which
        // of the two the card chose.
        card.buy_available_button_sprite = "Available";
        card.buy_unavailable_button_sprite = "Unavailable";
        return card;
    }

    engine::Ref<ui::Text> AddText(engine::SceneObject& parent, const std::string& name) {
        // The parent's name is put in front, so texts of different cards get different object
        // names, such as DamageValue and CritValue.
        return Create(parent.name() + name, &parent).AddComponent<ui::Text>();
    }

    // "level | value | price | sprite | colour | interactable" of a card.
    static std::string Look(const ExploreUpgradeCardScript& card, const engine::Ref<ui::Text>& value) {
        // Relies on the image sitting on the same object as the button, as AddCard builds it. Any
        // colour other than pure opaque red is reported as white.
        const auto* image = card.buyButton->gameObject().GetComponent<ui::Image>();
        return card._lvl_text->text + " | " + value->text + " | " + card._price_text->text + " | " + image->sprite +
               " | " + (card._price_text->color == engine::Color{1, 0, 0, 1} ? "red" : "white") + " | " +
               (card.buyButton->interactable ? "on" : "off");
    }

    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<MenuPagesManager> menu;
    // Not owned: the scene keeps the objects, so these are valid only as long as it does.
    CurrencyExploreUpgradeCardScript* goldModifier = nullptr;
    CurrencyExploreUpgradeCardScript* goldPerWave = nullptr;
    StandartExploreUpgradeCardScript* damage = nullptr;
    StandartExploreUpgradeCardScript* crit = nullptr;
    SpecialExploreUpgradeCardScript* charm = nullptr;
    ExplorePanelManager* panel = nullptr;
};

// Stored level 0 is shown as 1 on a currency card and as Level 1 on a hero card. At the end of a
// table the next value disappears, the price reads MAX and the button is switched off, while
// sprite and colour stay as for an affordable card.
TEST_F(ExploreShopTest, CardsShowLevelZeroAsOneAndTheTopLevelAsMax) {
    Build(1000);
    Frames(1);
    goldModifier->SetUpCard();  // read again now that the wallet has loaded the gold
    EXPECT_EQ(
        Look(*goldModifier, goldModifier->_value_upgrade_text),
        "1 | <color=#FFFFFF>1</color> -> <color=#FFFFFF>1.2</color> | <sprite index=0>100 | Available | white | on");
    EXPECT_EQ(Look(*damage, damage->_value_upgrade_text),
              "Level 1 | <color=#FFFFFF>10</color> <sprite index=0> <color=#61AA29>11</color> | <sprite index=0>100 | "
              "Available | white | on");
    // One-level tables are at the top from the start.
    EXPECT_EQ(Look(*goldPerWave, goldPerWave->_value_upgrade_text),
              "1 | <color=#FFFFFF>2</color> | MAX | Available | white | off");
    EXPECT_EQ(Look(*crit, crit->_value_upgrade_text),
              "Level 1 | <color=#FFFFFF>0.1</color> | MAX | Available | white | off");
    EXPECT_EQ(charm->_value1_upgrade_text->text, "<color=#FFFFFF>2</color> <sprite index=0> <color=#61AA29>3</color>");
    EXPECT_EQ(charm->_value2_upgrade_text->text,
              "<color=#FFFFFF>200</color> <sprite index=0> <color=#61AA29>201</color>");
    // A card at its top level cannot be bought, because its button no longer takes clicks.
    EXPECT_FALSE(crit->buyButton->IsClickable());
}

// Gold equal to the price is enough: 100 - 100 leaves 0. The next price is 200, so the card turns
// red with the unavailable sprite, but its button stays on.
TEST_F(ExploreShopTest, ExactPriceBuysLeavesNoGoldAndTurnsEveryHeroCardRed) {
    Build(100);
    Frames(1);
    goldModifier->SetUpCard();
    ASSERT_EQ(Look(*damage, damage->_value_upgrade_text),
              "Level 1 | <color=#FFFFFF>10</color> <sprite index=0> <color=#61AA29>11</color> | <sprite index=0>100 | "
              "Available | white | on");
    ASSERT_TRUE(damage->buyButton->Click());
    EXPECT_FLOAT_EQ(wallet->GoldNumber, 0);
    EXPECT_EQ(Look(*damage, damage->_value_upgrade_text),
              "Level 2 | <color=#FFFFFF>11</color> <sprite index=0> <color=#61AA29>12</color> | <sprite index=0>200 | "
              "Unavailable | red | on");
    // The healer's card follows too, although the purchase was made on a swordsman card: spending
    // gold redraws the hero cards together.
    EXPECT_EQ(charm->_price_text->color, (engine::Color{1, 0, 0, 1}));
    // Currency cards keep their look until they are enabled again.
    EXPECT_EQ(goldModifier->_price_text->color, (engine::Color{1, 1, 1, 1}));
    // Switching the object off and on enables the card anew, which makes it compare its price with
    // the wallet again.
    goldModifier->gameObject().SetActive(false);
    goldModifier->gameObject().SetActive(true);
    EXPECT_EQ(goldModifier->_price_text->color, (engine::Color{1, 0, 0, 1}));
    // The stored level is 1 while the card already shows Level 2.
    EXPECT_EQ(ConstantUpgradeManager::Instance->GetStandartParameterCurLevel(HeroType::Swordsman,
                                                                             StandartChangableParameters::AttackDamage),
              1);
    EXPECT_TRUE(log.Contains(R"(<color=green>[Analytics] >> upgrade : {"AttackDamage":"1"}</color>)"));
}

// A missing single coin is enough to refuse. The click itself goes through, since the button stays
// on when gold is short; the refusal happens in the purchase, which logs it and leaves gold and
// level alone.
TEST_F(ExploreShopTest, ShortGoldBuysNothing) {
    Build(99);
    Frames(1);
    ASSERT_TRUE(damage->buyButton->Click());
    EXPECT_TRUE(log.Contains("Not Enough Gold"));
    EXPECT_FLOAT_EQ(wallet->GoldNumber, 99);
    EXPECT_EQ(damage->_lvl_text->text, "Level 1");
    EXPECT_EQ(ConstantUpgradeManager::Instance->GetStandartParameterCurLevel(HeroType::Swordsman,
                                                                             StandartChangableParameters::AttackDamage),
              0);
}

TEST_F(ExploreShopTest, GoldModifierBoughtFromLevelTwoReportsLevelThree) {
    Build(1000);
    // Raises the level directly, without spending gold, so the wallet still holds the full 1000
    // when the card is clicked.
    ConstantUpgradeManager::Instance->UpgradeParameterLVL(CurrencyChangableParameters::GoldModifier, 2);
    Frames(1);
    goldModifier->SetUpCard();
    EXPECT_EQ(goldModifier->_lvl_text->text, "3");
    ASSERT_TRUE(goldModifier->buyButton->Click());
    // Analytics gets the stored level after the purchase, 2 + 1 = 3, while the card shows 4.
    EXPECT_TRUE(log.Contains(R"(<color=green>[Analytics] >> upgrade : {"GoldModifier":"3"}</color>)"));
    // Stored level 2 costs the third price, so 1000 - 300 = 700.
    EXPECT_FLOAT_EQ(wallet->GoldNumber, 700);
    EXPECT_EQ(goldModifier->_lvl_text->text, "4");
}

TEST_F(ExploreShopTest, OpeningTheShopRefreshesTheHeroCards) {
    Build(150);
    Frames(1);
    // Writing the field directly redraws nothing, so the price stays white even though 50 no
    // longer covers 100. Only the page event below brings the cards up to date.
    wallet->GoldNumber = 50;
    EXPECT_EQ(damage->_price_text->color, (engine::Color{1, 1, 1, 1}));
    menu->OnExplorePageOpen.Invoke();
    EXPECT_EQ(damage->_price_text->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(charm->_price_text->color, (engine::Color{1, 0, 0, 1}));
    // An inactive panel no longer reacts to the event. With 500 gold a redraw would turn the price
    // white, so a price that is still red proves that none took place.
    panel->gameObject().SetActive(false);
    wallet->GoldNumber = 500;
    menu->OnExplorePageOpen.Invoke();
    EXPECT_EQ(damage->_price_text->color, (engine::Color{1, 0, 0, 1}));
}

// A click has two separate effects: ExplorePageButton shows the page of its hero, and the
// subscribed handler moves the highlight. Both must leave exactly one object of their group
// active.
TEST_F(ExploreShopTest, HeroButtonsShowOnePageAndHighlightThemselves) {
    const HeroType shopHeroes[] = {HeroType::Swordsman, HeroType::Archer, HeroType::Wizard};
    std::vector<engine::SceneObject*> pages, markers;
    std::vector<engine::Ref<ui::Button>> buttons;
    {
        engine::Scene::Construction batch(scene);
        auto& root = Create("Pages");
        root.AddComponent<ExplorePagesManager>();
        auto& highlights = root.AddComponent<ExplorationHeroPageButtonsManager>();
        for (const HeroType hero : shopHeroes) {
            const std::string name(engine::EnumText(hero));
            auto& page = Create(name, &root);
            // Pages are found by this hero type, not by object name or position.
            page.AddComponent<ExplorePageScript>().pageHeroType = hero;
            page.SetActive(hero == HeroType::Swordsman);
            pages.push_back(&page);
            auto& buttonObject = Create(name + "Button");
            auto& pageButton = buttonObject.AddComponent<ExplorePageButton>();
            pageButton.button = buttonObject.AddComponent<ui::Button>();
            pageButton.heroType = hero;
            auto& highlight = buttonObject.AddComponent<ExploreHeroPageButtonScript>();
            auto& marker = Create(name + "Marker", &buttonObject);
            marker.SetActive(hero == HeroType::Swordsman);
            highlight.buttonHighlighter = marker;
            markers.push_back(&marker);
            highlights.heroPageButtons.emplace_back(highlight);
            buttons.push_back(pageButton.button);
            // The handler outlives this loop pass, so it captures its own copies of these
            // references instead of referring to the loop's locals.
            const engine::Ref<ExploreHeroPageButtonScript> self = highlight;
            const engine::Ref<ExplorationHeroPageButtonsManager> manager = highlights;
            // Only the highlight is wired here. The page switch comes from ExplorePageButton
            // itself, through the button assigned above.
            pageButton.button->onClick.Subscribe([manager, self] { manager->TurnButton(self); });
        }
    }
    Frames(1);
    // Gives one digit per object in the order of shopHeroes, so 001 means that only the wizard's
    // is active.
    const auto shown = [](const std::vector<engine::SceneObject*>& objects) {
        std::string flags;
        for (const auto* o : objects) flags += o->activeSelf() ? '1' : '0';
        return flags;
    };
    ASSERT_TRUE(buttons[2]->Click());
    EXPECT_EQ(shown(pages), "001");
    EXPECT_EQ(shown(markers), "001");
    // The second click moves from the wizard to the archer, which shows that a page and marker
    // opened by a click are hidden again, not just the initial ones.
    ASSERT_TRUE(buttons[1]->Click());
    EXPECT_EQ(shown(pages), "010");
    EXPECT_EQ(shown(markers), "010");
    // A hero without a page hides them all.
    ExplorePagesManager::Instance()->SwitchNeededPage(HeroType::Healer);
    EXPECT_EQ(shown(pages), "000");
}

}  // namespace
