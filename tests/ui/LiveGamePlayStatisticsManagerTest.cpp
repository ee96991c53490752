/*
 * Checks the texts of the live statistics panel: one hero's attack, health and regeneration, the
 * silver modifier and the experience progress. The hero is the first in the roster with the
 * selected type, and that type follows a ParametersPanelManager when the scene has one. The hero
 * and silver texts are refreshed as frames run or by calling UpdateParameters, while the
 * experience part is tested by calling UpdateExperiencePanel directly. The fixture has already run
 * one frame when a test begins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/ExperienceLevelsConfig.h"
#include "core/SilverGoldManager.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "support/SceneFixture.h"
#include "ui/LiveGamePlayStatisticsManager.h"
#include "ui/ParametersPanelManager.h"

namespace {

// A roster of a swordsman, an archer and a second swordsman with distinct values, the wallet and
// the statistics panel with every text.
class LiveGamePlayStatisticsManagerTest : public test::SceneFixture {
protected:
    LiveGamePlayStatisticsManagerTest() {
        roster = Create("HeroesManager").AddComponent<HeroesManager>();
        AddHero("Swordsman", HeroType::Swordsman, 12.345f, 80, 1.25f);
        AddHero("Archer", HeroType::Archer, 7.5f, 40, 0.5f);
        // Shares its type with the first hero but none of its values, so picking the last match
        // instead of the first would show at once.
        AddHero("SecondSwordsman", HeroType::Swordsman, 99, 999, 9);
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        auto& s = Create("Statistics").AddComponent<LiveGamePlayStatisticsManager>();
        statistics = s;
        s.TurretAttackDamageText = Text("Attack");
        s.TurretHealthText = Text("Health");
        s.TurretRegenerationText = Text("Regen");
        s.SilverModifierText = Text("Silver");
        s.talentLevelText = Text("Level");
        s.experienceCurAndNeededText = Text("Experience");
        s.exerienceProgressBar = Create("Bar").AddComponent<engine::ui::Slider>();
        Frames(1);
        wallet->SilverModifier = 1.5f;
    }
    void AddHero(const std::string& name, HeroType type, float attack, float health, float regen) {
        engine::SceneObject& o = Create(name);
        HeroScript& hero = o.AddComponent<HeroScript>();
        hero.heroType = type;
        hero._atack_manager = o.AddComponent<AttackManagerBase>();
        hero._health_manager = o.AddComponent<HeroHealthManagerBase>();
        // Sets the value and does not add to it: the Archer's 7.5 followed by an 8 later reads
        // 8.00.
        hero._atack_manager->UpgradeParameter(StandartChangableParameters::AttackDamage, attack);
        hero._health_manager->Initialize(health, regen, 0, hero);
        // The order of these calls is the roster's order, which decides the first swordsman and
        // puts the Archer at index 1.
        roster->heroes.emplace_back(hero);
    }
    engine::Ref<engine::ui::Text> Text(const std::string& name) {
        return Create(name).AddComponent<engine::ui::Text>();
    }

    engine::Ref<HeroesManager> roster;
    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<LiveGamePlayStatisticsManager> statistics;
};

TEST_F(LiveGamePlayStatisticsManagerTest, WithoutAParametersPanelTheFirstSwordsmanIsShown) {
    Frames(2);
    // The attack is rounded to two decimals, 12.345 to 12.35, while health keeps one.
    EXPECT_EQ(statistics->TurretAttackDamageText->text, "12.35");
    EXPECT_EQ(statistics->TurretHealthText->text, "80.0/80.0");
    EXPECT_EQ(statistics->TurretRegenerationText->text, "+1.25");
    EXPECT_EQ(statistics->SilverModifierText->text, "x 1.50");
}

TEST_F(LiveGamePlayStatisticsManagerTest, TheStatisticsFollowTheParametersPanelsHeroEachPhysicsStep) {
    engine::SceneObject& o = Create("ParametersPanelManager");
    // The parameters panel appears after the statistics have already run a frame, so they must
    // find it later than their first frame.
    auto& panel = o.AddComponent<ParametersPanelManager>();
    panel.curHeroType = HeroType::Archer;
    Frames(2);
    EXPECT_EQ(statistics->curHeroType, HeroType::Archer);
    EXPECT_EQ(statistics->TurretAttackDamageText->text, "7.50");
    EXPECT_EQ(statistics->TurretHealthText->text, "40.0/40.0");

    // A value that changes shows at the next step; one someone else overwrote is written again.
    roster->heroes[1]->GetHeroAttackManager()->UpgradeParameter(StandartChangableParameters::AttackDamage, 8);
    // The health itself does not change, so comparing it with the last value shown would leave
    // this text in place. The panel has to look at the text too.
    statistics->TurretHealthText->text = "stale";
    Frames(2);
    EXPECT_EQ(statistics->TurretAttackDamageText->text, "8.00");
    EXPECT_EQ(statistics->TurretHealthText->text, "40.0/40.0");
}

TEST_F(LiveGamePlayStatisticsManagerTest, WithNoHeroOfTheSelectedTypeTheHeroTextsKeepTheirLastValues) {
    Frames(2);
    // The roster has no Wizard and the scene no parameters panel, so this choice matches no hero.
    statistics->curHeroType = HeroType::Wizard;
    wallet->SilverModifier = 2;
    // Called directly so that the result does not depend on when a physics step falls. The silver
    // text needs no hero and must still move to 2.00.
    statistics->UpdateParameters();
    EXPECT_EQ(statistics->TurretAttackDamageText->text, "12.35");
    EXPECT_EQ(statistics->TurretHealthText->text, "80.0/80.0");
    EXPECT_EQ(statistics->SilverModifierText->text, "x 2.00");
}

TEST_F(LiveGamePlayStatisticsManagerTest, TheExperiencePanelShowsTheLevelFromOneAndAFullBarWhenNothingIsNeeded) {
    auto& talents = Create("TalentsManager").AddComponent<TalentsManager>();
    const struct {
        std::vector<ExperienceLevel> levels;
        int experience;
        const char* text;
        const char* level;
        float bar;
    } cases[] = {
        {{{100}, {200}}, 0, "0/100", "Experience Level 1", 0.0f},
        {{{100}, {200}}, 25, "25/100", "Experience Level 1", 0.25f},
        {{{100}, {200}}, 150, "50/200", "Experience Level 2", 0.25f},
        // A level that needs nothing: the bar is full instead of dividing by zero.
        {{{0}}, 0, "0/0", "Experience Level 1", 1.0f},
    };
    // Experience is a running total from which the finished levels are taken off. With 150 the
    // first level uses 100, so 50 of the next 200 remain: the bar is at 0.25 and the level at
    // index 1 is shown as 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        // Each row gets its own configuration, so no levels carry over from the row before.
        auto levels = std::make_shared<ExperienceLevelsConfig>();
        levels->ExperienceLevels = c.levels;
        talents.experienceLevelsConfig = levels;
        talents.curExperience = c.experience;
        statistics->UpdateExperiencePanel();
        EXPECT_EQ(statistics->experienceCurAndNeededText->text, c.text);
        EXPECT_EQ(statistics->talentLevelText->text, c.level);
        // The bar holds a fraction from 0 to 1, not the experience points.
        EXPECT_FLOAT_EQ(statistics->exerienceProgressBar->value, c.bar);
    }
}

}  // namespace
