// What the game does with configuration values the loader lets through although they look odd:
// a wave without enemy groups, an enemy that stands still and endless waves multiplied by 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "waves/WaveTestScene.h"

namespace {

using test::Group;
using test::Wave;

class AcceptedConfigValuesTest : public test::WaveTestScene {
protected:
    // Lets the current wave in and answers how long it took to be completed.
    float SecondsUntilCompleted(const std::string& completedLine) {
        waves->ChangeWaveInProgressStatus(true);
        const float start = Now();
        for (int i = 0; i < 60 * 10 && !log.Contains(completedLine); ++i) Frames(1);
        EXPECT_TRUE(log.Contains(completedLine)) << completedLine;
        return Now() - start;
    }
};

TEST_F(AcceptedConfigValuesTest, AWaveWithoutEnemyGroupsIsCompletedASecondLater) {
    OneStage({Wave(5, {}), Wave(5, {Group(EnemyType::Easy, 1)})});
    StartRun();
    EXPECT_EQ(waves->totalEnemiesInWave, 0);
    EXPECT_NEAR(SecondsUntilCompleted("Волна 1 / 2 завершена!"), 1.0f, 0.05f);
    EXPECT_EQ(waves->CurWaveNumber(), 2);
}

TEST_F(AcceptedConfigValuesTest, AnEnemyWithoutSpeedStandsWhereItWasSpawnedUntilKilled) {
    OneStage({Wave(1, {Group(EnemyType::SilverOrb, 1, 10, 0, 0)}), Wave(1, {Group(EnemyType::Easy, 1)})});
    StartRun();
    waves->ChangeWaveInProgressStatus(true);
    Frames(2);
    const auto living = LivingEnemies();
    ASSERT_EQ(living.size(), 1u);
    const engine::Vector3 spawned = living[0]->transform().position();
    Frames(60 * 3);
    ASSERT_TRUE(living[0]->IsAlive);
    const engine::Vector3 later = living[0]->transform().position();
    EXPECT_FLOAT_EQ(later.x, spawned.x);
    EXPECT_FLOAT_EQ(later.z, spawned.z);
    HitAllEnemies();
    for (int i = 0; i < 60 * 3 && !log.Contains("Волна 1 / 2 завершена!"); ++i) Frames(1);
    EXPECT_TRUE(log.Contains("Волна 1 / 2 завершена!"));
}

TEST_F(AcceptedConfigValuesTest, EndlessWavesMultipliedByZeroAreEmptyAndPassASecondAfterTheyStart) {
    OneStage({Wave(2, {Group(EnemyType::Easy, 2)})});
    auto settings = std::make_shared<OtherConfigurableSettings>(*flow->other_config_settings);
    settings->GeneratedEndlessWavesMultiplier = 0;
    flow->other_config_settings = settings;
    StartRun();
    PlayCurrentWave();
    ASSERT_EQ(config->stages[0].waves.size(), 2u);
    const auto& generated = *config->stages[0].waves[1];
    ASSERT_EQ(generated.enemies.size(), 1u);
    EXPECT_EQ(generated.enemies[0].count, 0);
    EXPECT_EQ(waves->totalEnemiesInWave, 0);
    // The one empty group is started and a tenth of a second later the wave has spawned.
    EXPECT_NEAR(SecondsUntilCompleted("Волна 2 / 2 завершена!"), 1.1f, 0.05f);
    EXPECT_EQ(LivingEnemies().size(), 0u);
}

}  // namespace
