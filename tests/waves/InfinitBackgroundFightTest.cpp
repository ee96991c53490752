/*
 * Checks the fight that goes on behind the menu: it tops up enemies to a limit, stops when a run
 * starts and resumes when the run ends. Because no run is under way, its enemies stay off the
 * wave's list and pay nothing, though their deaths are still counted. The tests step the scene
 * frame by frame and record the most enemies alive at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "waves/InfinitBackgroundFight.h"
#include "waves/WaveTestScene.h"

namespace {

using test::Group;
using test::Wave;

class InfinitBackgroundFightTest : public test::WaveTestScene {
protected:
    void SetUp() override {
        // Stage and fight are added before the base set-up runs, so that both are there when it
        // does; one round of 3 + 1 enemies fills maxEnemies of 4.
        Stage stage;
        stage.waves = {Wave(5, {Group(EnemyType::Easy, 1)})};
        config->stages.push_back(stage);
        fight = Create("InfinitBackgroundFight").AddComponent<InfinitBackgroundFight>();
        fight->waveConfig = Wave(2, {Group(EnemyType::Easy, 3), Group(EnemyType::Medium, 1)});
        fight->maxEnemies = 4;
        WaveTestScene::SetUp();
    }

    // Runs `seconds` and answers the most enemies that were alive at once.
    int MostAliveDuring(float seconds) {
        int most = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Counting after each frame catches a brief excess over the limit that a look at the
            // end would miss.
            Frames(1);
            most = std::max(most, static_cast<int>(LivingEnemies().size()));
        }
        return most;
    }

    engine::Ref<InfinitBackgroundFight> fight;
};

TEST_F(InfinitBackgroundFightTest, TheMenuFightKeepsAFewEnemiesComingAndPaysNothing) {
    EXPECT_TRUE(fight->isFighting());
    for (HeroScript* hero : heroes) {
        EXPECT_TRUE(hero->isHeroAlive);
        EXPECT_FALSE(hero->GetHeroAttackManager()->isAttackPaused);
    }
    EXPECT_EQ(MostAliveDuring(6), 4);
    EXPECT_TRUE(waves->_spawned_enemies.empty());

    const float silver = wallet->CurrentSilverNumber, gold = wallet->GoldNumber;
    const int killed = waves->enemiesKilled;
    HitAllEnemies();
    Frames(1);
    EXPECT_TRUE(LivingEnemies().empty());
    EXPECT_FLOAT_EQ(wallet->CurrentSilverNumber, silver);
    EXPECT_FLOAT_EQ(wallet->GoldNumber, gold);
    EXPECT_EQ(waves->enemiesKilled, killed + 4);

    EXPECT_EQ(MostAliveDuring(6), 4) << "new ones replace the fallen";
}

TEST_F(InfinitBackgroundFightTest, ARunStopsTheFightAndTheWayBackToTheMenuResumesIt) {
    Frames(60 * 3);
    ASSERT_FALSE(LivingEnemies().empty());
    flow->StartGame();
    EXPECT_FALSE(fight->isFighting());
    EXPECT_TRUE(LivingEnemies().empty()) << "the menu's enemies leave when the run starts";
    EXPECT_EQ(MostAliveDuring(4), 0) << "the run's wave waits for the card offer";

    flow->RestartGame();
    EXPECT_FALSE(fight->isFighting()) << "a restart stays in the run";
    flow->EndGame();
    EXPECT_TRUE(fight->isFighting());
    EXPECT_EQ(MostAliveDuring(6), 4);
    EXPECT_TRUE(waves->_spawned_enemies.empty());
}

TEST_F(InfinitBackgroundFightTest, TheMenusEnemiesNeverLayTheHeroesLow) {
    // Attack 60 makes the hits heavy, and the fight is stopped and started so that it runs with
    // the new wave. A minute later the heroes are at full health, although the log shows the
    // enemies reached them.
    fight->waveConfig = Wave(2, {Group(EnemyType::Easy, 4, 30, 60)});
    fight->StopFight();
    fight->StartFight();
    Frames(60 * 60);
    for (HeroScript* hero : heroes) {
        EXPECT_TRUE(hero->isHeroAlive);
        EXPECT_FLOAT_EQ(hero->GetHeroHealthManager()->GetCurrentHealth(), kHeroHealth);
    }
    EXPECT_FALSE(flow->isGamePaused) << "no run is lost in the menu";
    EXPECT_GT(log.Count("HeroInAttackArea"), 0) << "they do reach the heroes";
}

}  // namespace
