/*
 * Checks the texts that the parameters panel writes to its cards: a value with a prefix chosen by
 * the parameter, and the level exactly as passed in. Cards are built by the two helpers and
 * assigned to the panel's named fields, and each update call picks the field from its enumeration
 * argument. Ordinary cards carry one value text and special cards two.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneFixture.h"
#include "ui/ParametersPanelManager.h"

namespace {

class ParametersPanelManagerTest : public test::SceneFixture {
protected:
    ParametersPanelManagerTest() { panel = Create("ParametersPanelManager").AddComponent<ParametersPanelManager>(); }
    // The texts are children of the card's object and named after it, which keeps names distinct
    // when several cards share the scene.
    engine::Ref<ParameterCardScript> Card(const std::string& name) {
        engine::SceneObject& o = Create(name);
        auto& card = o.AddComponent<ParameterCardScript>();
        card.card_value_text = Create(name + "Value", &o).AddComponent<engine::ui::Text>();
        card.card_lvl_text = Create(name + "Level", &o).AddComponent<engine::ui::Text>();
        return card;
    }
    // A special card has no single value text; its two values go to separate texts beside the
    // level.
    engine::Ref<SpecialParameterCardScript> SpecialCard(const std::string& name) {
        engine::SceneObject& o = Create(name);
        auto& card = o.AddComponent<SpecialParameterCardScript>();
        card.card_N1value_text = Create(name + "N1", &o).AddComponent<engine::ui::Text>();
        card.card_N2value_text = Create(name + "N2", &o).AddComponent<engine::ui::Text>();
        card.card_lvl_text = Create(name + "Level", &o).AddComponent<engine::ui::Text>();
        return card;
    }

    engine::Ref<ParametersPanelManager> panel;
};

TEST_F(ParametersPanelManagerTest, EachCardShowsItsValueInItsFormatAndTheLevelAsGiven) {
    panel->SilverModifier = Card("SilverModifier");
    panel->GoldPerWave = Card("GoldPerWave");
    panel->CritModifier = Card("CritModifier");
    panel->HealthRegenSpeed = Card("HealthRegenSpeed");
    panel->AttackDamage = Card("AttackDamage");
    // The updates run before any check, so a call that wrote to the wrong card would leave a
    // visible mismatch in the table below.
    panel->UpdateTextFiald(CurrencyChangableParameters::SilverModifier, 1.5f, 2);
    panel->UpdateTextFiald(CurrencyChangableParameters::GoldPerWave, 12, 0);
    panel->UpdateStandartTextFiald(HeroType::Swordsman, StandartChangableParameters::CritModifier, 2.25f, 3);
    panel->UpdateStandartTextFiald(HeroType::Swordsman, StandartChangableParameters::HealthRegenSpeed, 2, 1);
    panel->UpdateStandartTextFiald(HeroType::Swordsman, StandartChangableParameters::AttackDamage, 10.125f, 4);
    // The two modifiers get "x", the regeneration speed gets "+", and the remaining values stand
    // bare. The numbers are exact in binary, so 10.125 prints in full with no rounding in play,
    // and whole values such as 12 print without a decimal point.
    const struct {
        engine::Ref<ParameterCardScript> card;
        const char *value, *level;
    } cases[] = {
        {panel->SilverModifier, "x1.5", "2"}, {panel->GoldPerWave, "12", "0"},      {panel->CritModifier, "x2.25", "3"},
        {panel->HealthRegenSpeed, "+2", "1"}, {panel->AttackDamage, "10.125", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card->gameObject().name());
        EXPECT_EQ(c.card->card_value_text->text, c.value);
        EXPECT_EQ(c.card->card_lvl_text->text, c.level);
    }
}

TEST_F(ParametersPanelManagerTest, SpecialValuesCarryTheIconPrefixAndNoneOrAMissingCardChangesNothing) {
    panel->DoubleShot = SpecialCard("DoubleShot");
    // The special update takes no hero argument, unlike the standard one, so the panel's current
    // hero is set first.
    panel->curHeroType = HeroType::Archer;
    panel->UpdateSpecialTextFiald(SpecialChangableParameters::DoubleShot, 0.25f, 3, 5);
    EXPECT_EQ(panel->DoubleShot->card_N1value_text->text, "<sprite=0> 0.25");
    EXPECT_EQ(panel->DoubleShot->card_N2value_text->text, "<sprite=0> 3");
    EXPECT_EQ(panel->DoubleShot->card_lvl_text->text, "5");

    panel->UpdateSpecialTextFiald(SpecialChangableParameters::None, 1, 1, 1);
    // RapidFire has no card assigned here; the call must return without touching the DoubleShot
    // card or failing on the empty reference.
    panel->UpdateSpecialTextFiald(SpecialChangableParameters::RapidFire, 1, 1, 1);
    panel->UpdateTextFiald(CurrencyChangableParameters::None, 1, 1);
    panel->UpdateStandartTextFiald(HeroType::Archer, StandartChangableParameters::None, 1, 1);
    EXPECT_EQ(panel->DoubleShot->card_N1value_text->text, "<sprite=0> 0.25");
}

}  // namespace
