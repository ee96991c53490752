/*
 * Exercises the talents page with two small hand-made trees. Each launch stores a balance and an
 * experience, creates the objects, fills their fields and then runs the scene until the stages
 * exist; the tests click cards and read back the cards, the manager's bonuses, the log and the
 * stored preferences. Purchases are kept in the preferences, so launching twice within a test acts
 * as a restart. The last test needs no launch: it builds its own pages and buttons and checks that
 * a hero's button shows that hero's page and hides the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/ExperienceLevelsConfig.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "progression/TalentPageButton.h"
#include "progression/TalentPanelPagesManager.h"
#include "progression/TalentsManager.h"
#include "progression/TalentsPanelScript.h"
#include "scene/TemplateFactories.h"
#include "support/SceneFixture.h"
#include "ui/MenuPagesManager.h"

namespace {

// Fills the standard half and leaves the special half at its defaults. The value is a fraction,
// not a percentage: 0.05 is shown on the card as +5%.
TalentScript Standart(StandartChangableParameters parameter, float value, float price) {
    TalentScript t;
    t.StandartTalentParameters = {parameter, value, price};
    return t;
}
TalentScript Special(SpecialChangableParameters parameter, float n1, float n2, float price) {
    TalentScript t;
    t.SpecialTalentParameters = {parameter, n1, n2, price};
    return t;
}

// A swordsman's tree of two stages (levels 1 and 2) and an archer's tree of one; experience
// levels of 100 each.
std::vector<std::shared_ptr<TalentsTreeConfig>> Trees() {
    auto sword = std::make_shared<TalentsTreeConfig>();
    sword->talentTreeOfHero = HeroType::Swordsman;
    // Each entry is the required level followed by the first main, second main, first minor and
    // second minor talents; the tests address cards by these positions. The empty last talent of
    // level 2 gives the unset card whose messages two tests count.
    sword->talent_levels = {
        {1, Standart(StandartChangableParameters::AttackDamage, 0.05f, 30),
         Special(SpecialChangableParameters::ChangeStance, 0.08f, 0.5f, 40),
         Standart(StandartChangableParameters::Health, 0.125f, 15),
         Standart(StandartChangableParameters::CritChance, 0.03f, 15)},
        {2, Standart(StandartChangableParameters::DefensePercent, 0.1f, 50),
         Standart(StandartChangableParameters::AttackSpeed, 0.1f, 60),
         Standart(StandartChangableParameters::HealthRegenSpeed, 0.2f, 20), TalentScript{}},
    };
    auto archer = std::make_shared<TalentsTreeConfig>();
    archer->talentTreeOfHero = HeroType::Archer;
    archer->talent_levels = {{1, Special(SpecialChangableParameters::DoubleShot, 0.08f, 0, 40),
                              Standart(StandartChangableParameters::CritModifier, 0.1f, 40),
                              Standart(StandartChangableParameters::Health, 0.05f, 10),
                              Standart(StandartChangableParameters::AttackSpeed, 0.05f, 10)}};
    return {sword, archer};
}

class TalentsPanelScriptTest : public test::SceneFixture {
protected:
    TalentsPanelScriptTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        RegisterTemplateFactories();
    }

    // One launch of the game: the talents manager, the menu pages and the talent page, with the
    // trees built 0.1 s in. The preference store is all that survives a launch.
    void Launch(float diamonds, int experience) {
        // The references are empty on the first launch, so nothing is destroyed then. Later the
        // old objects go before new ones are made. Cards fetched before a relaunch belong to the
        // old panel and must be fetched again through Card.
        if (talents) scene.Destroy(talents->gameObject());
        if (panel) scene.Destroy(panel->gameObject());
        if (menu) scene.Destroy(menu->gameObject());
        Frames(1);
        // Written before the manager is created, because it takes its balance from here:
        // Launch(135, 100) leaves DiamondNumber at 135. Both keys are overwritten on each launch,
        // while the record of bought talents carries over.
        engine::Prefs::SetFloat("DiamondNumber", diamonds);
        engine::Prefs::SetInt("CurrentExperience", experience);
        auto& t = Create("TalentsManager").AddComponent<TalentsManager>();
        talents = t;
        auto levels = std::make_shared<ExperienceLevelsConfig>();
        levels->ExperienceLevels.assign(20, ExperienceLevel{100});
        t.experienceLevelsConfig = levels;
        menu = Create("MenuPagesManager").AddComponent<MenuPagesManager>();
        engine::SceneObject& page = Create("TalentsPage");
        auto& p = page.AddComponent<TalentsPanelScript>();
        panel = p;
        p.talentLevelObj = engine::Resources::LoadTemplate("UI/TalentStage");
        p.menuPagesManager = menu;
        // Trees and holders are parallel lists: the tree at index i is built under the holder at
        // index i. The size is read before the new holder is appended, so the names start at
        // Holder0.
        for (const auto& tree : Trees()) {
            p.talentsTreeConfig.push_back(tree);
            p.levels_holder.emplace_back(Create("Holder" + std::to_string(p.levels_holder.size()), &page).transform());
        }
        auto& levelPanel = Create("LevelPanel", &page).AddComponent<TalentLvlAndExperiencePanel>();
        levelPanel.experienceBar = Create("Bar", &page).AddComponent<engine::ui::Slider>();
        levelPanel.curExperienceToNeededText = Create("ExperienceText", &page).AddComponent<engine::ui::Text>();
        levelPanel.curTalantLevelText = Create("LevelText", &page).AddComponent<engine::ui::Text>();
        p.talentLvlAndExperiencePanel = levelPanel;
        // Gives for instance Holder01 for the swordsman's second stage. Launch does not empty the
        // list, so a test that compares it whole must launch once.
        p.placeStage = [this](engine::SceneObject& stage, std::size_t index) {
            placed.push_back(stage.transform().parent()->gameObject().name() + std::to_string(index));
        };
        // Runs past the 0.1 s build delay. The fields above have to be filled by now, since the
        // stages are made from them.
        scene.RunFor(0.15f);
    }

    // The stage counts from 0 while the trees' levels count from 1, so stage 1 is the one for
    // level 2.
    TalentCardScript& Card(HeroType hero, int stage, TalentCardType slot) {
        const auto& stages = panel->created_talent_levels[hero];
        EXPECT_LT(static_cast<std::size_t>(stage), stages.size());
        return *stages[static_cast<std::size_t>(stage)]->GetTalentCardOfType(slot);
    }
    // Checks the flag and the two images together, so a card whose flag and looks disagree does
    // not pass as available. The bought image is no proof of ownership: it also covers cards that
    // are still locked.
    static bool Available(const TalentCardScript& card) {
        return card.isButtonAvailable && card.buy_button_image->gameObject().activeSelf() &&
               !card.card_bought_image->gameObject().activeSelf();
    }
    float Bonus(HeroType hero, StandartChangableParameters parameter) {
        return talents->GetExtraValueToParameter(hero, parameter);
    }

    engine::Ref<TalentsManager> talents;
    engine::Ref<MenuPagesManager> menu;
    engine::Ref<TalentsPanelScript> panel;
    std::vector<std::string> placed;  // holder and position in the tree of each stage, as placed
};

constexpr TalentCardType kSlots[] = {TalentCardType::FirstMain, TalentCardType::SecondMain, TalentCardType::FirstMinor,
                                     TalentCardType::SecondMinor};

TEST_F(TalentsPanelScriptTest, TheTreesAreBuiltATenthOfASecondAfterStartWithNamedButtons) {
    engine::Prefs::SetFloat("DiamondNumber", 0);
    Launch(0, 0);
    EXPECT_EQ(panel->created_talent_levels[HeroType::Swordsman].size(), 2u);
    EXPECT_EQ(panel->created_talent_levels[HeroType::Archer].size(), 1u);
    const auto& second = *panel->created_talent_levels[HeroType::Swordsman][1];
    EXPECT_EQ(second.level_num(), 2);
    EXPECT_TRUE(second.previousTalentLevelManager.Is(panel->created_talent_levels[HeroType::Swordsman][0].Get()));
    EXPECT_FALSE(panel->created_talent_levels[HeroType::Archer][0]->previousTalentLevelManager)
        << "a tree's first stage has no previous stage";
    EXPECT_EQ(second.level_number_text->text, "Level 2");
    EXPECT_NE(scene.FindObject("TalentSwordsman2SecondMainBuyButton"), nullptr);
    EXPECT_NE(scene.FindObject("TalentArcher1FirstMinorBuyButton"), nullptr);
    EXPECT_EQ(log.Count("You didn't setted correct talent card"), 1) << "the swordsman's empty second minor";
    // Each tree's stages are placed in its own holder, counted from the top of each tree.
    EXPECT_EQ(placed, (std::vector<std::string>{"Holder00", "Holder01", "Holder10"}));
}

TEST_F(TalentsPanelScriptTest, AFreshPlayerSeesOnlyTheFirstMainTalentOfEachTreesFirstStageAvailable) {
    Launch(1000, 0);
    for (const HeroType hero : {HeroType::Swordsman, HeroType::Archer})
        for (std::size_t stage = 0; stage < panel->created_talent_levels[hero].size(); ++stage)
            for (const TalentCardType slot : kSlots) {
                SCOPED_TRACE(engine::Format("{0} {1} {2}", hero, stage, slot));
                const TalentCardScript& card = Card(hero, static_cast<int>(stage), slot);
                // The swordsman's empty second minor has neither kind of parameter, so the rules
                // below are not applied to it.
                if (card.parameter == StandartChangableParameters::None &&
                    card.special_parameter == SpecialChangableParameters::None)
                    continue;
                const bool first = stage == 0 && slot == TalentCardType::FirstMain;
                EXPECT_EQ(Available(card), first);
                EXPECT_EQ(card.card_bought_image->gameObject().activeSelf(), !first);
                EXPECT_EQ(card.buy_button_image->gameObject().activeSelf(), first);
            }
}

TEST_F(TalentsPanelScriptTest, CardsShowTheirCaptionBonusPriceAndColours) {
    // Thirty diamonds split the cards by price: the attack talent costs exactly 30 and can be paid
    // for, while the stance costs 40 and cannot.
    Launch(30, 0);
    const TalentCardScript& attack = Card(HeroType::Swordsman, 0, TalentCardType::FirstMain);
    EXPECT_EQ(attack.card_value_name_text->text, "Attack\nDamage");
    EXPECT_EQ(attack.card_N1_value_change_text->text, "+5%");
    EXPECT_EQ(attack.price_text->text, "<sprite index=0>30");
    EXPECT_EQ(attack.card_icon->sprite, "UpdateCardIcons/AttackDamage");
    EXPECT_EQ(attack.card_gradient->color, attack._attack_color.card_gradient);
    EXPECT_EQ(attack.card_glow->color, attack._attack_color.card_gradient);
    EXPECT_EQ(attack.card_corner->color, attack._attack_color.card_corner);
    EXPECT_EQ(attack.card_bottom_panel->color, attack._attack_color.card_bottom_panel);
    // Exactly the price: affordable.
    EXPECT_EQ(attack.buy_button_image->sprite, attack.buy_available_button_sprite);
    EXPECT_EQ(attack.price_text->color, (engine::Color{1, 1, 1, 1}));

    const TalentCardScript& stance = Card(HeroType::Swordsman, 0, TalentCardType::SecondMain);
    EXPECT_EQ(stance.card_value_name_text->text, "Fight\nDefense\nStence");
    EXPECT_EQ(stance.card_N1_value_change_text->text, "+8%") << "the second value is not shown";
    EXPECT_EQ(stance.card_corner->color, stance._economic_color.card_corner);
    EXPECT_EQ(stance.buy_button_image->sprite, stance.buy_unavailable_button_sprite);
    EXPECT_EQ(stance.price_text->color, (engine::Color{1, 0, 0, 1}));

    const TalentCardScript& health = Card(HeroType::Swordsman, 0, TalentCardType::FirstMinor);
    EXPECT_EQ(health.card_N1_value_change_text->text, "+12.5%");
    EXPECT_EQ(health.card_corner->color, health._defence_color.card_corner);
}

TEST_F(TalentsPanelScriptTest, BuyingFollowsTheOrderOfTheTreeAndSpendsExactlyThePrice) {
    // The balance is the sum of the four purchases below and runs 135, 105, 65, 50, 0, so a price
    // charged wrongly or twice would show in the end.
    Launch(30 + 40 + 15 + 50, 100);  // reached level 1: the level-2 stage may open
    TalentCardScript& firstMain = Card(HeroType::Swordsman, 0, TalentCardType::FirstMain);
    TalentCardScript& secondMain = Card(HeroType::Swordsman, 0, TalentCardType::SecondMain);
    TalentCardScript& minor = Card(HeroType::Swordsman, 0, TalentCardType::FirstMinor);
    TalentCardScript& nextMain = Card(HeroType::Swordsman, 1, TalentCardType::FirstMain);

    // With 135 diamonds the price of 40 is no obstacle: the first main is not bought yet. The log
    // message is the same as for a lack of diamonds.
    secondMain.OnClickUpdateButton();  // not available yet
    EXPECT_EQ(log.Count("Not Enough Diamonds!"), 1);
    EXPECT_FLOAT_EQ(talents->DiamondNumber, 135);

    firstMain.OnClickUpdateButton();
    EXPECT_EQ(log.Count("SilverGoldManager.Instance.DiamondNumber: 135"), 1);
    EXPECT_FLOAT_EQ(talents->DiamondNumber, 105);
    EXPECT_EQ(firstMain.price_text->text, "BOUGHT");
    EXPECT_TRUE(firstMain.button_bought_panel->activeSelf());
    EXPECT_FALSE(firstMain.buy_button_image->gameObject().activeSelf());
    EXPECT_FALSE(firstMain.canvas_group->interactable);
    // This stored key records the purchase for later launches. It is built from the hero, the
    // level and the slot, so changing its format would lose purchases already saved.
    EXPECT_EQ(engine::Prefs::GetInt("CardInLevelSwordsman1FirstMainOfTypeFirstMainBought"), 1);
    EXPECT_FLOAT_EQ(Bonus(HeroType::Swordsman, StandartChangableParameters::AttackDamage), 0.05f);
    EXPECT_TRUE(Available(secondMain));
    EXPECT_FALSE(Available(minor));
    // The first main alone opens just its neighbour; the next stage also waits for this stage's
    // second main, even though the experience is already enough.
    EXPECT_FALSE(Available(nextMain));

    secondMain.OnClickUpdateButton();
    // One purchase opens both minors and the next stage's first main.
    EXPECT_TRUE(Available(minor));
    EXPECT_TRUE(Available(Card(HeroType::Swordsman, 0, TalentCardType::SecondMinor)));
    EXPECT_TRUE(Available(nextMain));
    EXPECT_FALSE(Available(Card(HeroType::Swordsman, 1, TalentCardType::SecondMain)));
    EXPECT_FLOAT_EQ(
        talents->GetSpecialExtraValueToParameter(HeroType::Swordsman, SpecialChangableParameters::ChangeStance)
            .N2_value,
        0.5f);

    minor.OnClickUpdateButton();
    nextMain.OnClickUpdateButton();
    EXPECT_FLOAT_EQ(talents->DiamondNumber, 0);
    EXPECT_EQ(nextMain.price_text->text, "BOUGHT");
    // Nothing left: a further purchase is refused and changes nothing.
    Card(HeroType::Swordsman, 0, TalentCardType::SecondMinor).OnClickUpdateButton();
    // The count includes the refusal at the start of the test. This time the card is open and the
    // balance of 0 is the reason.
    EXPECT_EQ(log.Count("Not Enough Diamonds!"), 2);
    EXPECT_EQ(Card(HeroType::Swordsman, 0, TalentCardType::SecondMinor).price_text->text, "<sprite index=0>15");
}

TEST_F(TalentsPanelScriptTest, AStageOpensOneLevelBeforeItsRequiredLevel) {
    for (const HeroType hero : {HeroType::Swordsman}) {
        // Ownership is written before a launch has made a manager, through static calls, and the
        // launches below pick it up. Both mains are marked, which leaves experience as the
        // condition that decides.
        TalentsManager::MarkTalentOwned(hero, 1, TalentCardType::FirstMain);
        TalentsManager::MarkTalentOwned(hero, 1, TalentCardType::SecondMain);
    }
    // At 99 the first level is still unfinished; at 100 it is complete, and that already opens the
    // stage for level 2.
    const struct {
        int experience;
        bool open;
    } cases[] = {{0, false}, {99, false}, {100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        // With 0 diamonds the card still counts as available: being open depends on the order of
        // purchases and the experience, not on the balance.
        Launch(0, c.experience);
        EXPECT_EQ(Available(Card(HeroType::Swordsman, 1, TalentCardType::FirstMain)), c.open);
    }
}

TEST_F(TalentsPanelScriptTest, OwnedTalentsStayBoughtAfterARestartAndGiveTheirBonusOnce) {
    Launch(30, 0);
    Card(HeroType::Swordsman, 0, TalentCardType::FirstMain).OnClickUpdateButton();
    ASSERT_EQ(Card(HeroType::Swordsman, 0, TalentCardType::FirstMain).price_text->text, "BOUGHT");

    // The relaunch starts with 0 diamonds, so the BOUGHT state has to come from the stored
    // purchase, and the text is red because 30 is more than 0.
    Launch(0, 0);
    const TalentCardScript& owned = Card(HeroType::Swordsman, 0, TalentCardType::FirstMain);
    EXPECT_EQ(owned.price_text->text, "BOUGHT");
    EXPECT_TRUE(owned.isButtonBough);
    EXPECT_FALSE(owned.buy_button_image->gameObject().activeSelf());
    EXPECT_EQ(owned.price_text->color, (engine::Color{1, 0, 0, 1}))
        << "the BOUGHT text is coloured by affordability too";
    EXPECT_TRUE(Available(Card(HeroType::Swordsman, 0, TalentCardType::SecondMain)));
    EXPECT_FLOAT_EQ(Bonus(HeroType::Swordsman, StandartChangableParameters::AttackDamage), 0.05f);

    // Both the page-open event and a direct refresh are repeated. A refresh that granted the bonus
    // again would push the total above 0.05.
    for (int i = 0; i < 3; ++i) {
        menu->OnTalentsPageOpen.Invoke();
        panel->UpdateAllHeroPages();
    }
    EXPECT_FLOAT_EQ(Bonus(HeroType::Swordsman, StandartChangableParameters::AttackDamage), 0.05f);
}

TEST_F(TalentsPanelScriptTest, TheLevelPanelShowsTheLevelFromOneAndTheExperienceOfIt) {
    // 250 minus two full levels of 100 leaves 50 in the third, hence LEVEL 3, 50/100 and a bar at
    // 0.5.
    Launch(0, 250);
    menu->OnTalentsPageOpen.Invoke();
    const TalentLvlAndExperiencePanel& level = *panel->talentLvlAndExperiencePanel;
    EXPECT_EQ(level.curTalantLevelText->text, "LEVEL 3");
    EXPECT_EQ(level.curExperienceToNeededText->text, "50/100");
    EXPECT_FLOAT_EQ(level.experienceBar->value, 0.5f);
}

TEST_F(TalentsPanelScriptTest, AnUnsetCardSaysSoWhenRefreshed) {
    Launch(0, 0);
    // A count of exactly one also means the launch did not log this message; building logs a
    // different one for the empty card.
    Card(HeroType::Swordsman, 1, TalentCardType::SecondMinor).UpdateCardView();
    EXPECT_EQ(log.Count("Parameters of card aren't set up"), 1);
}

TEST_F(TalentsPanelScriptTest, HeroButtonsShowOneHerosPage) {
    auto& pages = Create("TalentPanelPagesManager").AddComponent<TalentPanelPagesManager>();
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    for (const auto& [hero, name] : engine::EnumInfo<HeroTalentPageType>::entries) {
        auto& page = Create(std::string(name) + "Page").AddComponent<HeroTalentPageScript>();
        page.heroPageType = hero;
        pages.heroTalentPages.emplace_back(page);
        // The batch stays open to the end of the loop body, so the page type and the button
        // reference are set while it is still in effect.
        engine::Scene::Construction batch(scene);
        engine::SceneObject& o = Create(std::string(name) + "Button");
        auto& button = o.AddComponent<engine::ui::Button>();
        auto& pageButton = o.AddComponent<TalentPageButton>();
        pageButton.heroTalentPageType = hero;
        pageButton.button = button;
        buttons.emplace_back(button);
    }
    buttons[2]->Click();
    for (const auto& page : pages.heroTalentPages)
        EXPECT_EQ(page->gameObject().activeSelf(), page->heroPageType == HeroTalentPageType::Wizard);
    buttons[0]->Click();
    EXPECT_TRUE(pages.heroTalentPages[0]->gameObject().activeSelf());
    EXPECT_FALSE(pages.heroTalentPages[2]->gameObject().activeSelf());
}

}  // namespace
