/*
 * Checks how the talents manager turns experience into levels, keeps the diamond balance, sums
 * bonuses per hero and records owned talents. Most tests build a manager on a small experience
 * table, call it and compare its fields with the preferences it writes. Stored values have to be
 * set before the build, because the manager reads them by the end of its first frame. Ownership
 * goes through static calls and the preferences alone, so that test builds no manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Prefs.h"
#include "progression/TalentsManager.h"
#include "support/SceneFixture.h"
#include "ui/UICoinsFlyEffect.h"

namespace {

// Keeps the run's and the menu's diamond effects apart, so a test can tell that both were played.
class TalentsManagerTest : public test::SceneFixture {
protected:
    // The manager on an experience table of the given needs, one frame in (it has read the store).
    TalentsManager& Build(const std::vector<int>& needs) {
        {
            // The inner block closes the batch before the frame below runs, so the manager has its
            // table and effects by then.
            engine::Scene::Construction batch(scene);
            talents = Create("TalentsManager").AddComponent<TalentsManager>();
            auto table = std::make_shared<ExperienceLevelsConfig>();
            for (const int need : needs) table->ExperienceLevels.push_back({need});
            talents->experienceLevelsConfig = table;
            runFly = talents->diamonds_fly_effect = Create("DiamondsFly").AddComponent<UICoinsFlyEffect>();
            menuFly = talents->menu_diamonds_fly_effect = Create("MenuDiamondsFly").AddComponent<UICoinsFlyEffect>();
        }
        scene.Frame(kFrame);
        return *talents;
    }
    static std::vector<int> Needs(int levels, int need) {
        return std::vector<int>(static_cast<std::size_t>(levels), need);
    }

    engine::Ref<TalentsManager> talents;
    engine::Ref<UICoinsFlyEffect> runFly, menuFly;
};

// The total is the sum of the table, 20 * 100 = 2000, and a talent that was not marked reads as
// not owned.
TEST_F(TalentsManagerTest, AnEmptyStoreStartsFromNothing) {
    auto& t = Build(Needs(20, 100));
    EXPECT_EQ(t.curExperience, 0);
    EXPECT_EQ(t.GetCurrentReachedTalentLevel(), 0);
    EXPECT_EQ(t.GetCurLvlExperience(), 0);
    EXPECT_EQ(t.GetCurLvlNeededExperience(), 100);
    EXPECT_FLOAT_EQ(t.DiamondNumber, 0);
    EXPECT_EQ(t.GetTotalMaxExperience(), 2000);
    EXPECT_FALSE(TalentsManager::IsTalentOwned(HeroType::Archer, 3, TalentCardType::FirstMain));
}

// 250 pays two levels of 100 and leaves 50 towards the third.
TEST_F(TalentsManagerTest, ExperienceIsReadFromTheStoreBeforeTheFirstFrame) {
    engine::Prefs::SetInt("CurrentExperience", 250);
    engine::Prefs::SetFloat("DiamondNumber", 12.5f);
    auto& t = Build(Needs(20, 100));
    EXPECT_EQ(t.GetCurrentReachedTalentLevel(), 2);
    EXPECT_EQ(t.GetCurLvlExperience(), 50);
    EXPECT_FLOAT_EQ(t.DiamondNumber, 12.5f);
}

// The walk pays levels in table order and skips those it cannot pay, without stopping.
TEST_F(TalentsManagerTest, LevelWalk) {
    struct Case {
        const char* name;
        std::vector<int> needs;
        int experience;
        int level, remainder, need;
    };
    // In the first case 60 cannot pay 100, pays 50 and leaves 10, which cannot pay 500: level 1.
    // The need shown is the table entry at the reached level's index, here the second, 50, even
    // though that is the one just paid. In the capped case all 25 needs are paid, so the remainder
    // is 0 and not 6; only the level stops at 19. A filled table has no entry at that index and
    // shows its last need.
    const Case cases[] = {
        {"a need that cannot be paid is skipped", {100, 50, 500}, 60, 1, 10, 50},
        {"exactly one level", {100, 50, 500}, 100, 1, 0, 50},
        {"just short of the first need", {100, 50, 500}, 99, 1, 49, 50},
        {"a zero need is paid only while experience is left", {0, 10, 0}, 10, 2, 0, 0},
        {"a zero need with no experience", {0, 10}, 0, 0, 0, 0},
        {"capped at 19", Needs(25, 1), 25, 19, 0, 1},
        {"a short table filled up shows its last need", {10, 20, 30}, 60, 3, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Build, which is when the new manager reads it.
        engine::Prefs::SetInt("CurrentExperience", c.experience);
        auto& t = Build(c.needs);
        EXPECT_EQ(t.GetCurrentReachedTalentLevel(), c.level);
        EXPECT_EQ(t.GetCurLvlExperience(), c.remainder);
        EXPECT_EQ(t.GetCurLvlNeededExperience(), c.need);
        // Removes this case's manager, and the frame after it lets the removal take place before
        // the next one is built.
        scene.Destroy(t.gameObject());
        scene.Frame(kFrame);
    }
}

// The table totals 300. A gain of 2.9 counts as 2, and 298 more lands exactly on the total and
// still counts for the run.
TEST_F(TalentsManagerTest, ExperienceGainsAreTruncatedCappedAndCountedForTheRun) {
    auto& t = Build({100, 100, 100});
    t.AddExperience(2.9f);
    EXPECT_EQ(t.curExperience, 2);
    EXPECT_EQ(t.ExperienceEarnedPerRound, 2);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentExperience"), 2);
    t.AddExperience(298);
    EXPECT_EQ(t.curExperience, 300) << "landing exactly on the total counts in full";
    EXPECT_EQ(t.ExperienceEarnedPerRound, 300);
    t.OnGameStart();
    EXPECT_EQ(t.ExperienceEarnedPerRound, 0);
    // Set directly, so the run counter stays at 0. The next gain would reach 330; the experience
    // stops at 300 and the counter does not move.
    t.curExperience = 250;
    t.AddExperience(80);
    EXPECT_EQ(t.curExperience, 300) << "a gain past the total stops at the total";
    EXPECT_EQ(t.ExperienceEarnedPerRound, 0) << "and is not counted for the run, not even in part";
    EXPECT_EQ(engine::Prefs::GetInt("CurrentExperience"), 300);
}

TEST_F(TalentsManagerTest, DiamondsChangeTheBalanceTheRunCounterAndFly) {
    auto& t = Build(Needs(20, 10));
    t.AddDiamonds(0.5f);
    EXPECT_FLOAT_EQ(t.DiamondNumber, 0.5f);
    EXPECT_EQ(t.DiamondEarnedPerRound, 0);
    EXPECT_EQ(runFly->lastCrystalCount, 1) << "half a diamond still flies one";
    EXPECT_EQ(menuFly->lastCrystalCount, 1);
    t.AddDiamonds(7.9f);
    EXPECT_FLOAT_EQ(t.DiamondNumber, 8.4f);
    EXPECT_EQ(t.DiamondEarnedPerRound, 7);
    EXPECT_EQ(runFly->lastCrystalCount, 7);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("DiamondNumber"), 8.4f);

    // Spending scatters diamonds through both effects and leaves the run counter alone, as it
    // counts what was earned. The balance goes to 8.4 - 10 = -1.6 and is stored like that.
    t.MinusDiamonds(10);
    EXPECT_FLOAT_EQ(t.DiamondNumber, -1.6f) << "spending does not check the balance";
    EXPECT_EQ(t.DiamondEarnedPerRound, 7);
    EXPECT_EQ(runFly->lastScatterCount, 10);
    EXPECT_EQ(menuFly->lastScatterCount, 10);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("DiamondNumber"), -1.6f);

    // Changes the store behind the manager's back, so the 30 below can only come from reading it
    // again.
    engine::Prefs::SetFloat("DiamondNumber", 30);
    t.OnGameStart();
    EXPECT_EQ(t.DiamondEarnedPerRound, 0);
    EXPECT_FLOAT_EQ(t.DiamondNumber, 30) << "a run start reads the balance again";
}

// Bonuses add up rather than multiply, and one hero's bonus does not show up for another. A pair
// without a bonus yet reads as zero.
TEST_F(TalentsManagerTest, BonusesSumPerHeroAndParameter) {
    auto& t = Build(Needs(20, 10));
    EXPECT_FLOAT_EQ(t.GetExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage), 0);
    t.AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage, 0.1f);
    t.AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage, 0.05f);
    const float bonus = t.GetExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage);
    EXPECT_FLOAT_EQ(bonus, 0.15f);
    EXPECT_FLOAT_EQ(20 * (1 + bonus), 23) << "0.1 and 0.05 make a factor of 1.15";
    EXPECT_TRUE(log.Contains("Added Extra Value: AttackDamage: 0.15 (+0.05)"));
    EXPECT_FLOAT_EQ(t.GetExtraValueToParameter(HeroType::Wizard, StandartChangableParameters::AttackDamage), 0);

    // Bound by reference before the bonuses are added, so the checks below also require that the
    // stored pair stays in place while it grows: 0.2 + 0.1 for the first value, 0.3 + 0 for the
    // second.
    const auto& pair =
        t.GetSpecialExtraValueToParameter(HeroType::Wizard, SpecialChangableParameters::FireballDamagePercent);
    EXPECT_EQ(pair, SpecialParameterN1N2Values(0, 0));
    t.AddExtraSpecialValueToParameter(HeroType::Wizard, SpecialChangableParameters::FireballDamagePercent, 0.2f, 0.3f);
    t.AddExtraSpecialValueToParameter(HeroType::Wizard, SpecialChangableParameters::FireballDamagePercent, 0.1f, 0);
    EXPECT_FLOAT_EQ(pair.N1_value, 0.3f) << "the pair handed out is the stored one";
    EXPECT_FLOAT_EQ(pair.N2_value, 0.3f);
    // For a pair the log gives the type's name instead of the sum, and only the first of the two
    // amounts added.
    EXPECT_TRUE(log.Contains("Added Extra Value: FireballDamagePercent: SpecialParameterN1N2Values (+0.1)"));
}

// The exact text matters because it is the key under which ownership is saved; a different
// spelling would make talents already bought read as not owned. The last check shows that marking
// one slot leaves another slot of the same hero and level unowned.
TEST_F(TalentsManagerTest, OwnershipKeyWritesTheSlotNameTwice) {
    EXPECT_EQ(TalentsManager::TalentOwnershipKey(HeroType::Archer, 3, TalentCardType::FirstMain),
              "CardInLevelArcher3FirstMainOfTypeFirstMainBought");
    EXPECT_EQ(TalentsManager::TalentOwnershipKey(HeroType::Healer, 12, TalentCardType::SecondMinor),
              "CardInLevelHealer12SecondMinorOfTypeSecondMinorBought");
    TalentsManager::MarkTalentOwned(HeroType::Healer, 12, TalentCardType::SecondMinor);
    EXPECT_EQ(engine::Prefs::GetInt("CardInLevelHealer12SecondMinorOfTypeSecondMinorBought"), 1);
    EXPECT_TRUE(TalentsManager::IsTalentOwned(HeroType::Healer, 12, TalentCardType::SecondMinor));
    EXPECT_FALSE(TalentsManager::IsTalentOwned(HeroType::Healer, 12, TalentCardType::FirstMinor));
}

}  // namespace
