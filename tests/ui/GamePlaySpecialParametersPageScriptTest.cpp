/*
 * Checks that choosing a hero leaves only that hero's two cards active on the special page. A
 * press goes from the hero's button to the ParametersPanelManager, which stores the hero and has
 * the page refresh its cards. The page follows that refresh only while it is enabled. Results are
 * read as the names of the active cards, in list order.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/Enumerations.h"
#include "engine/ui/Button.h"
#include "support/SceneFixture.h"
#include "ui/GamePlayParametersHeroPageButton.h"
#include "ui/GamePlaySpecialParametersPageScript.h"

namespace {

// The panel with all eight special cards on the special page, and one hero button per hero.
class GamePlaySpecialParametersPageScriptTest : public test::SceneFixture {
protected:
    GamePlaySpecialParametersPageScriptTest() {
        // The batch lives until the constructor ends, so the page gets its panel and its cards
        // inside it.
        engine::Scene::Construction batch(scene);
        panel = Create("ParametersPanelManager").AddComponent<ParametersPanelManager>();
        auto& p = Create("SpecialPage").AddComponent<GamePlaySpecialParametersPageScript>();
        page = p;
        p.parametersPanel = panel;
        for (const auto& [hero, name] : engine::EnumInfo<HeroType>::entries) {
            // The characteristic card comes before the skill card, and the expected lists below
            // rely on that order: DoubleShot, then RapidFire.
            for (const auto parameter : {CharacteristicOf(hero), SkillOf(hero)}) {
                // Each object is named after its parameter, which lets Shown report the cards by
                // name.
                auto& card =
                    Create(std::string(engine::EnumName(parameter))).AddComponent<SpecialParameterCardScript>();
                card.cardOfHeroType = hero;
                p.specialParameterCards.emplace_back(card);
            }
            engine::SceneObject& button = Create("ParametersHeroButton" + std::string(name));
            button.AddComponent<engine::ui::Button>();
            button.AddComponent<GamePlayParametersHeroPageButton>().heroType = hero;
        }
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& card : page->specialParameterCards)
            if (card->gameObject().activeSelf()) names.push_back(card->gameObject().name());
        return names;
    }
    // Goes through the button's own click instead of calling the panel, so the link from button to
    // panel is tested too.
    void Press(const std::string& name) { scene.FindObject(name)->GetComponent<engine::ui::Button>()->Click(); }

    engine::Ref<ParametersPanelManager> panel;
    engine::Ref<GamePlaySpecialParametersPageScript> page;
};

TEST_F(GamePlaySpecialParametersPageScriptTest, SelectingAHeroShowsExactlyItsTwoAbilities) {
    Frames(1);
    const struct {
        const char* button;
        HeroType hero;
        std::vector<std::string> shown;
    } cases[] = {
        {"ParametersHeroButtonArcher", HeroType::Archer, {"DoubleShot", "RapidFire"}},
        {"ParametersHeroButtonHealer", HeroType::Healer, {"AllHealChance", "ProtectiveCharm"}},
        {"ParametersHeroButtonSwordsman", HeroType::Swordsman, {"AbsoluteDefendse", "ChangeStance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_EQ(panel->curHeroType, c.hero);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(GamePlaySpecialParametersPageScriptTest, ADisabledPageNoLongerFollowsTheRefresh) {
    Frames(1);
    // No hero has been chosen yet, so all eight cards, two for each of four heroes, are still
    // active when the page stops listening.
    page->SetEnabled(false);
    panel->SwitchHeroCards(HeroType::Wizard);
    EXPECT_EQ(Shown().size(), 8u);
    page->SetEnabled(true);
    // The same hero is chosen a second time and the cards must still be filtered, so the panel has
    // to pass on a choice that changes nothing for itself.
    panel->SwitchHeroCards(HeroType::Wizard);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"AoEDamagePercent", "FireballDamagePercent"}));
}

}  // namespace
