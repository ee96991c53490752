/*
 * Checks how the upgrades bought during one run build on the permanent levels and how they reach
 * the wallet, the heroes and the card panel. Each test raises permanent levels if it needs them,
 * calls SetUpTempParameterLevels to begin a run, then buys cards and reads back the results. Two
 * numbers must be kept apart: the run level, which starts at the permanent level and picks the
 * value from the table, and the card level, which starts at 1 in each run and picks the price. The
 * fixture wires real managers together and replaces the heroes with recorders, so a purchase can
 * be followed to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "engine/ui/Text.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "ui/ParametersPanelManager.h"
#include "upgrades/TemporaryUpgradeManager.h"
#include "upgrades/UpgradesFixture.h"

namespace {

using C = CurrencyChangableParameters;
using S = StandartChangableParameters;
using P = SpecialChangableParameters;

// Notes every value the run upgrades hand to it.
class RecordingHero final : public HeroScript {
public:
    using HeroScript::HandleStandartParameterUpgrade;
    // Notes the pair without calling the base, so a purchase leaves the hero's own stats alone.
    // The using declaration above keeps the base's other overloads of this name visible, which an
    // override would otherwise hide.
    void HandleStandartParameterUpgrade(StandartChangableParameters parameter, float new_value) override {
        standart.emplace_back(parameter, new_value);
    }
    void HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                       SpecialParameterN1N2Values values) override {
        special.emplace_back(parameter, values);
    }
    // Both lists keep the order of the calls and any repeats, so the tests can check how many
    // pushes came as well as their values.
    std::vector<std::pair<StandartChangableParameters, float>> standart;
    std::vector<std::pair<SpecialChangableParameters, SpecialParameterN1N2Values>> special;
};

// Holds one scene with a wallet, four recording heroes, the permanent and the run manager, and a
// panel with just the three cards that the tests read.
class TemporaryUpgradeManagerTest : public test::UpgradesFixture {
protected:
    TemporaryUpgradeManagerTest() {
        // The batch stays open until the constructor ends, so all references below are set while
        // the scene is still under construction. The run manager takes its tables from
        // constantUpgradeManager, which is assigned only after AddComponent.
        engine::Scene::Construction batch(scene);
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        roster = Create("HeroesManager").AddComponent<HeroesManager>();
        for (const auto type : engine::EnumValues<HeroType>()) {
            auto& hero = Create(engine::EnumText(type)).AddComponent<RecordingHero>();
            hero.heroType = type;
            roster->heroes.emplace_back(hero);
            // Filled in the order of the enum, which Hero() relies on when it uses the enum number
            // as an index.
            heroesByType.emplace_back(hero);
        }
        permanent = AddPermanent();
        run = Create("TemporaryUpgradeManager").AddComponent<TemporaryUpgradeManager>();
        run->constantUpgradeManager = permanent;
        run->silver_gold_manager = wallet;
        run->cardLevelPricesConfig = prices;
        panel = Create("ParametersPanel").AddComponent<ParametersPanelManager>();
        panel->SilverModifier = Card("SilverModifierCard");
        panel->Health = Card("HealthCard");
        // A special parameter has two values, N1 and N2, so its card needs three texts and cannot
        // be built by Card().
        auto& fireball = Create("FireballCard").AddComponent<SpecialParameterCardScript>();
        fireball.card_N1value_text = Text("FireballN1");
        fireball.card_N2value_text = Text("FireballN2");
        fireball.card_lvl_text = Text("FireballLevel");
        panel->FireballDamagePercent = fireball;
    }

    engine::Ref<engine::ui::Text> Text(const std::string& name) {
        return Create(name).AddComponent<engine::ui::Text>();
    }
    // Gives the card its own value and level texts, named after it, so that a purchase can be seen
    // on one card without touching another.
    engine::Ref<ParameterCardScript> Card(const std::string& name) {
        auto& card = Create(name).AddComponent<ParameterCardScript>();
        card.card_value_text = Text(name + "Value");
        card.card_lvl_text = Text(name + "Level");
        return card;
    }
    // "value | level" of a card.
    static std::string Shown(const engine::Ref<ParameterCardScript>& card) {
        return card->card_value_text->text + " | " + card->card_lvl_text->text;
    }

    // Valid as long as the HeroType values run from 0 without gaps, in the order in which the
    // constructor filled the list.
    RecordingHero& Hero(HeroType type) { return *heroesByType[static_cast<std::size_t>(type)]; }

    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<HeroesManager> roster;
    std::vector<engine::Ref<RecordingHero>> heroesByType;
    engine::Ref<ConstantUpgradeManager> permanent;
    engine::Ref<TemporaryUpgradeManager> run;
    engine::Ref<ParametersPanelManager> panel;
};

TEST_F(TemporaryUpgradeManagerTest, TakesThePermanentManagersTablesWhenCreated) {
    EXPECT_EQ(run->upgrades_config, permanent->upgrades_config);
    ASSERT_EQ(run->heroes_upgrades_config.size(), 4u);
    EXPECT_EQ(run->heroes_upgrades_config[2], permanent->heroes_upgrades_config[2]);
}

TEST_F(TemporaryUpgradeManagerTest, EveryRunStartsFromThePermanentLevelsWithNoCardsBought) {
    permanent->UpgradeParameterLVL(C::GoldModifier, 2);
    permanent->UpgradeStandartParameterLVL(HeroType::Archer, S::Health, 1);
    run->SetUpTempParameterLevels();
    // The text must match the logged message letter by letter, including its spelling.
    EXPECT_TRUE(log.Contains("TomporaryDictionaries are Empty"));
    EXPECT_EQ(run->GetParameterCurLevel(C::GoldModifier), 2);
    EXPECT_EQ(run->GetStandartParameterCurLevel(HeroType::Archer, S::Health), 1);

    // Each purchase adds one to the run level only: gold goes from 2 to 3 while the permanent
    // level stays at 2.
    run->UpdateParameter(C::GoldModifier);
    run->UpdateStandartParameter(HeroType::Archer, S::Health);
    run->UpdateSpecialParameter(HeroType::Wizard, P::FireballDamagePercent);
    EXPECT_EQ(run->GetParameterCurLevel(C::GoldModifier), 3);
    EXPECT_EQ(permanent->GetParameterCurLevel(C::GoldModifier), 2) << "a run never raises the permanent level";
    EXPECT_EQ(permanent->GetStandartParameterCurLevel(HeroType::Archer, S::Health), 1);
    EXPECT_EQ(permanent->GetSpecialParameterCurLevel(HeroType::Wizard, P::FireballDamagePercent), 0);

    // Between runs the shop raises a permanent level; the next run starts from it.
    permanent->UpgradeStandartParameterLVL(HeroType::Archer, S::Health, 2);
    // A second set-up throws the purchases away. Gold falls from 3 back to 2 and the fireball from
    // 1 to 0, while the archer's 2 is now the permanent level just bought.
    run->SetUpTempParameterLevels();
    EXPECT_EQ(run->GetParameterCurLevel(C::GoldModifier), 2);
    EXPECT_EQ(run->GetStandartParameterCurLevel(HeroType::Archer, S::Health), 2);
    EXPECT_EQ(run->GetSpecialParameterCurLevel(HeroType::Wizard, P::FireballDamagePercent), 0);
    // The card levels were emptied; the panel's refresh stored card level 1 for each currency.
    for (const auto& [parameter, card] : run->CurTempParameterLevelsZeroAtTheGameStart) EXPECT_EQ(card, 1);
    // The hero maps stay empty although the panel has refreshed, because showing a card of a hero
    // without a map stores nothing.
    EXPECT_TRUE(run->CurStandartHeroesTempZeroAtStart.empty());
    EXPECT_TRUE(run->CurSpecialHeroesTempZeroAtStart.empty());
}

TEST_F(TemporaryUpgradeManagerTest, CurrencyCardsCountFromOneAndPayTheWalletTheNewValue) {
    run->SetUpTempParameterLevels();
    for (const auto parameter : {C::SilverModifier, C::GoldModifier, C::SilverPerWave, C::GoldPerWave}) {
        const auto s = run->GetCurParameterSettings(parameter);
        EXPECT_EQ(s.cur_lvl, 1) << engine::EnumText(parameter);
        EXPECT_FLOAT_EQ(s.price, 10) << engine::EnumText(parameter);
        EXPECT_FALSE(s.isMaxLvl);
    }
    // One purchase moves both counters: the run level goes from 0 to 1, which gives the wallet
    // x1.1, and the card goes from 1 to 2, which raises the price from 10 to 20.
    run->UpdateParameter(C::SilverModifier);
    EXPECT_FLOAT_EQ(wallet->SilverModifier, 1.1f);
    const auto next = run->GetCurParameterSettings(C::SilverModifier);
    EXPECT_EQ(next.cur_lvl, 2);
    EXPECT_FLOAT_EQ(next.price, 20);
    EXPECT_FLOAT_EQ(next.cur_value, 1.1f);
    EXPECT_FLOAT_EQ(next.new_value, 1.2f);
}

// SilverPerWave has 3 levels: its cards show 1, 2, 3 and cost the first, second and (from the
// card that reaches the table's end) the second price again.
TEST_F(TemporaryUpgradeManagerTest, AtTheLastLevelTheNextValueIsTheCurrentOneAndThePriceStaysBehind) {
    run->SetUpTempParameterLevels();
    struct Step {
        int card, level;
        float price, value, next;
        bool upgradable;
    };
    // The table holds 10, 15 and 20 at levels 0 to 2, so the run level is one less than the card
    // here. At level 2 there is no further entry, and the next value repeats 20.
    const Step steps[] = {{1, 0, 10, 10, 15, true}, {2, 1, 20, 15, 20, true}, {3, 2, 20, 20, 20, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.card);
        const auto s = run->GetCurParameterSettings(C::SilverPerWave);
        EXPECT_EQ(s.cur_lvl, step.card);
        EXPECT_EQ(run->GetParameterCurLevel(C::SilverPerWave), step.level);
        EXPECT_FLOAT_EQ(s.price, step.price);
        EXPECT_FLOAT_EQ(s.cur_value, step.value);
        EXPECT_FLOAT_EQ(s.new_value, step.next);
        // The flag stays false even on the last card, so callers cannot learn from it that the
        // table has ended; the check two lines below tells that.
        EXPECT_FALSE(s.isMaxLvl);
        EXPECT_EQ(run->CheckIsCurrencyParameterCanBeUpgraded(C::SilverPerWave), step.upgradable);
        // The last step buys nothing, so the test does not ask for a level beyond the table.
        if (step.upgradable) run->UpdateParameter(C::SilverPerWave);
    }
}

// The check must answer false, and not fail, for None and for a parameter that belongs to another
// hero, such as DoubleShot asked of the healer. The two true answers at the end show that it does
// not simply refuse everything.
TEST_F(TemporaryUpgradeManagerTest, TablesOfOneLevelAndOtherHeroesParametersAreNeverUpgradable) {
    run->SetUpTempParameterLevels();
    EXPECT_FALSE(run->CheckIsCurrencyParameterCanBeUpgraded(C::GoldPerWave));
    EXPECT_FALSE(run->CheckIsCurrencyParameterCanBeUpgraded(C::None));
    EXPECT_FALSE(run->CheckIsStandartParameterCanBeUpgraded(HeroType::Healer, S::CritChance));
    EXPECT_FALSE(run->CheckIsStandartParameterCanBeUpgraded(HeroType::Healer, S::None));
    EXPECT_FALSE(run->CheckIsSpecialParameterCanBeUpgraded(HeroType::Healer, P::DoubleShot));
    EXPECT_TRUE(run->CheckIsSpecialParameterCanBeUpgraded(HeroType::Healer, P::AllHealChance));
    EXPECT_TRUE(run->CheckIsStandartParameterCanBeUpgraded(HeroType::Healer, S::Health));
}

// While a hero has no card map, its first purchase stores card level 1, so the next card of that
// parameter shows level 1 and the first price again; counting goes on from there.
TEST_F(TemporaryUpgradeManagerTest, AHerosFirstCardBoughtBeforeAnyWasShownLeavesItAtCardLevelOne) {
    run->SetUpTempParameterLevels();
    EXPECT_EQ(run->GetCurStandartParameterSettings(HeroType::Archer, S::AttackDamage).cur_lvl, 1);
    EXPECT_TRUE(run->CurStandartHeroesTempZeroAtStart.empty())
        << "showing a card of a hero without a map stores nothing";

    run->UpdateStandartParameter(HeroType::Archer, S::AttackDamage);
    // The value has already moved to 21, that of run level 1, although the card still shows level
    // 1 and the first price. The run level rises with each purchase, while the card level lags by
    // one after this first purchase.
    auto s = run->GetCurStandartParameterSettings(HeroType::Archer, S::AttackDamage);
    EXPECT_EQ(s.cur_lvl, 1);
    EXPECT_FLOAT_EQ(s.price, 10);
    EXPECT_FLOAT_EQ(s.cur_value, 21);
    run->UpdateStandartParameter(HeroType::Archer, S::AttackDamage);
    s = run->GetCurStandartParameterSettings(HeroType::Archer, S::AttackDamage);
    EXPECT_EQ(s.cur_lvl, 2);
    EXPECT_FLOAT_EQ(s.price, 20);

    // Once the hero has a map, a parameter's first display stores 1 and its first purchase makes 2.
    EXPECT_EQ(run->GetCurStandartParameterSettings(HeroType::Archer, S::Health).cur_lvl, 1);
    // The check just above is also the display that stores card level 1 for Health, so this
    // purchase has a number to raise to 2. The order of the two lines matters.
    run->UpdateStandartParameter(HeroType::Archer, S::Health);
    EXPECT_EQ(run->GetCurStandartParameterSettings(HeroType::Archer, S::Health).cur_lvl, 2);
}

// The pushed value is read at the run level after the purchase. The wizard starts at permanent
// level 1, so one card brings level 2 and the pair (4, 202); the next level would give (5, 203).
// The healer starts at 0 and receives the 4050 of level 1.
TEST_F(TemporaryUpgradeManagerTest, CardsPushTheConfiguredValueAtTheNewRunLevelToTheirHero) {
    permanent->UpgradeSpecialParameterLVL(HeroType::Wizard, P::FireballDamagePercent, 1);
    run->SetUpTempParameterLevels();
    run->UpdateStandartParameter(HeroType::Healer, S::Health);
    run->UpdateSpecialParameter(HeroType::Wizard, P::FireballDamagePercent);
    // A purchase of None still reaches the hero, so two calls are expected below and not one.
    run->UpdateStandartParameter(HeroType::Healer, S::None);

    const auto& healer = Hero(HeroType::Healer);
    // Stops the test here if a push is absent, since the lines below index into the list.
    ASSERT_EQ(healer.standart.size(), 2u);
    EXPECT_EQ(healer.standart[0].first, S::Health);
    EXPECT_FLOAT_EQ(healer.standart[0].second, 4050);
    EXPECT_EQ(healer.standart[1].first, S::None);
    EXPECT_FLOAT_EQ(healer.standart[1].second, 0) << "None pushes 0";
    const auto& wizard = Hero(HeroType::Wizard);
    ASSERT_EQ(wizard.special.size(), 1u);
    EXPECT_EQ(wizard.special[0].second, SpecialParameterN1N2Values(4, 202));
    EXPECT_TRUE(log.Contains("HeroType:Wizard; ChangableParamType: FireballDamagePercent"));
    EXPECT_TRUE(Hero(HeroType::Archer).standart.empty());

    const auto fireball = run->GetCurSpecialParameterSettings(HeroType::Wizard, P::FireballDamagePercent);
    EXPECT_FLOAT_EQ(fireball.cur_N1value, 4);
    EXPECT_FLOAT_EQ(fireball.new_N1value, 5);
    EXPECT_FLOAT_EQ(fireball.cur_N2value, 202);
    EXPECT_FLOAT_EQ(fireball.new_N2value, 203);
}

TEST_F(TemporaryUpgradeManagerTest, TheRunStartRefreshesThePanelAndEveryCardBoughtRewritesItsCard) {
    int refreshes = 0;
    // Subscribed before the run starts, so the refresh made by SetUpTempParameterLevels is
    // counted.
    panel->OnAllParametersUpdate.Subscribe([&refreshes] { ++refreshes; });
    permanent->UpgradeParameterLVL(C::SilverModifier, 1);
    run->SetUpTempParameterLevels();
    EXPECT_EQ(refreshes, 1);
    // The value comes from run level 1, inherited from the permanent level, while the card level
    // starts at 1 in any case. After the purchase they read x1.2 and 2.
    EXPECT_EQ(Shown(panel->SilverModifier), "x1.1 | 1");
    EXPECT_EQ(Shown(panel->Health), "1000 | 1") << "the swordsman is the panel's first hero";
    EXPECT_EQ(run->CurTempParameterLevelsZeroAtTheGameStart.size(), 4u) << "the refresh stored card level 1 for each";
    EXPECT_TRUE(run->CurStandartHeroesTempZeroAtStart.empty());

    run->UpdateParameter(C::SilverModifier);
    EXPECT_EQ(Shown(panel->SilverModifier), "x1.2 | 2");
    run->UpdateStandartParameter(HeroType::Swordsman, S::Health);
    // The value rises from 1000 to 1050 but the level stays 1, as this is the first purchase for a
    // hero without a card map.
    EXPECT_EQ(Shown(panel->Health), "1050 | 1");
    // Set directly and not through SwitchHeroCards, so the texts checked next come from the
    // purchase alone.
    panel->curHeroType = HeroType::Wizard;
    run->UpdateSpecialParameter(HeroType::Wizard, P::FireballDamagePercent);
    EXPECT_EQ(panel->FireballDamagePercent->card_N1value_text->text, "<sprite=0> 3");
    EXPECT_EQ(panel->FireballDamagePercent->card_N2value_text->text, "<sprite=0> 201");
    EXPECT_EQ(panel->FireballDamagePercent->card_lvl_text->text, "1");
    EXPECT_TRUE(log.Contains("HeroType:Wizard; ChangableParamType: FireballDamagePercent"));
    // Still 1 after three purchases: a purchase rewrites its own card and does not raise the event
    // of the full refresh.
    EXPECT_EQ(refreshes, 1);
}

// A card bought for one hero must not put its number on the cards while another hero is shown;
// the currency cards belong to no hero and always follow.
TEST_F(TemporaryUpgradeManagerTest, ABoughtCardReachesThePanelOnlyWhenItsHeroIsTheShownOne) {
    enum class Bought { SwordsmanHealth, HealerHealth, WizardFireball, SilverModifier };
    const struct {
        // Tells whether the purchase should show on the cards while the given hero is selected. A
        // plain function pointer is enough, as the lambdas capture nothing.
        Bought bought;
        bool (*reaches)(HeroType shown);
    } purchases[] = {
        {Bought::SwordsmanHealth, [](HeroType shown) { return shown == HeroType::Swordsman; }},
        {Bought::HealerHealth, [](HeroType shown) { return shown == HeroType::Healer; }},
        {Bought::WizardFireball, [](HeroType shown) { return shown == HeroType::Wizard; }},
        {Bought::SilverModifier, [](HeroType) { return true; }},
    };
    // Four heroes times four purchases make 16 cases. Each begins with a new run, so nothing
    // bought in the case before is left, and then selects the hero.
    for (const HeroType shown : engine::EnumValues<HeroType>()) {
        for (const auto& p : purchases) {
            SCOPED_TRACE(engine::EnumText(shown) + " shown, purchase " + std::to_string(static_cast<int>(p.bought)));
            run->SetUpTempParameterLevels();
            panel->SwitchHeroCards(shown);
            // The texts are noted after the switch and before the purchase, so any difference
            // found later comes from the purchase.
            const std::string health = Shown(panel->Health);
            const std::string silver = Shown(panel->SilverModifier);
            const std::string fireball = panel->FireballDamagePercent->card_N1value_text->text;
            switch (p.bought) {
                case Bought::SwordsmanHealth: run->UpdateStandartParameter(HeroType::Swordsman, S::Health); break;
                case Bought::HealerHealth: run->UpdateStandartParameter(HeroType::Healer, S::Health); break;
                case Bought::WizardFireball:
                    run->UpdateSpecialParameter(HeroType::Wizard, P::FireballDamagePercent);
                    break;
                case Bought::SilverModifier: run->UpdateParameter(C::SilverModifier); break;
            }
            const bool reaches = p.reaches(shown);
            // What the shown hero's full refresh says now: the panel's cards must agree with it.
            const auto shownHealth = run->GetCurStandartParameterSettings(shown, S::Health);
            // The health card changes only if health was bought for the shown hero. With the
            // swordsman shown, his own purchase gives "1050 | 1"; with the wizard shown, the same
            // purchase leaves "3000 | 1" as it was.
            const std::string expectedHealth =
                p.bought == Bought::SwordsmanHealth || p.bought == Bought::HealerHealth
                    ? (reaches ? engine::Format("{0} | {1}", shownHealth.cur_value, shownHealth.cur_lvl) : health)
                    : health;
            EXPECT_EQ(Shown(panel->Health), expectedHealth);
            // Comparing two truth values checks both directions at once: the text must change when
            // silver was bought and must stay the same for any other purchase.
            EXPECT_EQ(Shown(panel->SilverModifier) != silver, p.bought == Bought::SilverModifier);
            EXPECT_EQ(panel->FireballDamagePercent->card_N1value_text->text != fireball,
                      p.bought == Bought::WizardFireball && reaches);

            // Whatever was held back, selecting the hero shows what the hero has now.
            const std::string beforeSwitch = Shown(panel->Health);
            // Selecting the same hero again rewrites the cards from the current levels, so a stale
            // or foreign number on the health card would change here.
            panel->SwitchHeroCards(shown);
            EXPECT_EQ(Shown(panel->Health), beforeSwitch) << "the panel held the shown hero's value already";
        }
    }
}

TEST_F(TemporaryUpgradeManagerTest, SelectingAHeroAfterItsCardsWereBoughtElsewhereShowsItsNewValues) {
    run->SetUpTempParameterLevels();
    panel->SwitchHeroCards(HeroType::Swordsman);
    run->UpdateStandartParameter(HeroType::Healer, S::Health);
    // Bought twice so that both counters show: the first purchase stores card level 1 and the
    // second makes it 2, while the run level reaches 2 and the value 4100.
    run->UpdateStandartParameter(HeroType::Healer, S::Health);
    run->UpdateSpecialParameter(HeroType::Wizard, P::FireballDamagePercent);
    EXPECT_EQ(Shown(panel->Health), "1000 | 1") << "the swordsman's own health stays on the card";
    panel->SwitchHeroCards(HeroType::Healer);
    EXPECT_EQ(Shown(panel->Health), "4100 | 2");
    panel->SwitchHeroCards(HeroType::Wizard);
    EXPECT_EQ(panel->FireballDamagePercent->card_N1value_text->text, "<sprite=0> 3");
    // The wizard's health was never bought, so the healer's "4100 | 2" must give way to the
    // wizard's own first value.
    EXPECT_EQ(Shown(panel->Health), "3000 | 1");
}

TEST_F(TemporaryUpgradeManagerTest, AStoredLevelPastItsTableIsTheLastLevelOfTheRunToo) {
    // The table has levels 0 to 2, so the stored 8 must be read as 2. Otherwise the run would look
    // for a value beyond the table's end.
    permanent->UpgradeParameterLVL(C::SilverPerWave, 8);
    run->SetUpTempParameterLevels();
    EXPECT_EQ(run->GetParameterCurLevel(C::SilverPerWave), 2);
    EXPECT_FALSE(run->CheckIsCurrencyParameterCanBeUpgraded(C::SilverPerWave));
    const auto s = run->GetCurParameterSettings(C::SilverPerWave);
    EXPECT_FLOAT_EQ(s.cur_value, 20);
    EXPECT_FLOAT_EQ(s.new_value, 20);
}

}  // namespace
