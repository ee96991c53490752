/*
 * Runs a wave manager frame by frame in a small scene and checks spawn times, wave and stage
 * completion, rewards, generated waves and the figures it reports. A typical test fills the
 * configuration with OneStage, calls StartRun, opens the wave with
 * ChangeWaveInProgressStatus(true) and then advances frames; PlayCurrentWave bundles the opening,
 * the killing and the wait for completion. The configuration is shared with the manager, so what a
 * test adds or the manager generates is seen by both. Tests that play several rounds in one scene
 * therefore clear the stages and recorded spawns and end the previous run before starting the
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/Prefs.h"
#include "waves/WaveTestScene.h"

namespace {

using test::Group;
using test::Wave;

constexpr float kTick = 1.0f / 60;  // the fixture's frame

class WaveManagerTest : public test::WaveTestScene {
protected:
    // Runs `seconds` frame by frame and notes when each new enemy appeared, by type, relative
    // to `origin`.
    void RecordSpawns(float seconds, float origin) {
        // The end is fixed once, from the clock at entry, so consecutive calls continue one
        // timeline when they are given the same origin.
        const float end = Now() + seconds;
        // The small slack absorbs float rounding of the clock, which could otherwise add a frame
        // beyond the requested time.
        while (Now() + 1e-4f < end) {
            Frames(1);
            // The scene is searched after the frame has run, so a recorded time is the end of the
            // frame in which the enemy appeared. Insertion succeeds only for an identity not met
            // before. Clearing the recorded spawns between rounds leaves these identities in
            // place, so a leftover enemy is not recorded again.
            for (Enemy* e : scene.FindAll<Enemy>())
                if (seen_.insert({e->ObjectId().slot, e->ObjectId().generation}).second)
                    spawns[e->enemyType].push_back(Now() - origin);
        }
    }

    std::map<EnemyType, std::vector<float>> spawns;

private:
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen_;  // enemies by identity, not address
};

void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch leaves this helper before the loop can index past the shorter list, but the
    // calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    // A spawn can only be noticed at a frame boundary, hence a tolerance of one frame plus a
    // millisecond for rounding.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kTick + 1e-3f) << "spawn " << i;
}

// A group's spacing is the wave duration divided by its count: 10 / 3 seconds for the three easy
// enemies and 10 / 2 = 5 for the two medium ones. The second group is shifted by 0.1 seconds,
// which gives 0.1 and 5.1.
TEST_F(WaveManagerTest, GroupsAreSpreadOverTheWaveDurationTheSecondStartingATenthLater) {
    OneStage({Wave(10, {Group(EnemyType::Easy, 3), Group(EnemyType::Medium, 2)})});
    StartRun();
    RecordSpawns(2, 0);
    EXPECT_TRUE(spawns.empty()) << "the wave waits for the card offer to close";
    EXPECT_EQ(waves->totalEnemiesInWave, 5);

    waves->ChangeWaveInProgressStatus(true);
    const float opened = Now();
    // The first enemy appears in the first frame after opening, so the origin lies one tick later
    // and that spawn counts as time 0. Twelve seconds go past the duration, so a surplus spawn
    // would be caught as well.
    RecordSpawns(12, opened + kTick);
    ExpectTimes(spawns[EnemyType::Easy], {0, 10.0f / 3, 20.0f / 3});
    ExpectTimes(spawns[EnemyType::Medium], {0.1f, 5.1f});

    EXPECT_TRUE(log.Contains("Началась волна с длительностью 10 секунд"));
    // This message comes once per group, the one below once for the whole wave after both groups
    // are done.
    EXPECT_EQ(log.Count("Все враги заспавнены."), 2);
    EXPECT_EQ(log.Count("Все враги волны заспавнены."), 1);
    EXPECT_TRUE(log.ContainsSubstring(" Active Enemy Spawners: 1"));
    EXPECT_EQ(static_cast<int>(waves->_spawned_enemies.size()), 5);
}

// Nine seconds over three enemies give a spacing of 3 seconds at speed 1; a higher speed divides
// it, so 1.5 would give 2 seconds.
TEST_F(WaveManagerTest, TheGameSpeedShortensTheSpacingOfSpawns) {
    for (const float speed : {GameSpeedScaleManager::kNormalSpeed, GameSpeedScaleManager::kFastSpeed}) {
        SCOPED_TRACE(speed);
        spawns.clear();
        // OneStage appends, so without this the previous round's stage would stay at index 0.
        config->stages.clear();
        OneStage({Wave(9, {Group(EnemyType::Easy, 3)})});
        GameSpeedScaleManager::cur_gameplay_speed = speed;
        flow->EndGame();
        StartRun();
        waves->ChangeWaveInProgressStatus(true);
        const float origin = Now() + kTick;
        RecordSpawns(9, origin);
        const float spacing = 3 / speed;
        ExpectTimes(spawns[EnemyType::Easy], {0, spacing, 2 * spacing});
        // The blow takes effect in the following frame, so both steps are needed to clear the
        // field before the next round.
        HitAllEnemies();
        Frames(1);
    }
}

// Duration divided by count gives no spacing for a count of zero. The empty group must still
// report that it is done, or the message for the whole wave would never come; hence two group
// messages although only one group spawns.
TEST_F(WaveManagerTest, AGroupOfNoEnemiesSpawnsNothingAndEndsAtOnce) {
    OneStage({Wave(4, {Group(EnemyType::Easy, 0), Group(EnemyType::Medium, 2)})});
    StartRun();
    waves->ChangeWaveInProgressStatus(true);
    RecordSpawns(6, Now());
    EXPECT_TRUE(spawns[EnemyType::Easy].empty());
    EXPECT_EQ(spawns[EnemyType::Medium].size(), 2u);
    EXPECT_EQ(waves->totalEnemiesInWave, 2);
    EXPECT_EQ(log.Count("Все враги заспавнены."), 2);
    EXPECT_EQ(log.Count("Все враги волны заспавнены."), 1);
}

// Three enemies in 6 seconds are due at 0, 2 and 4. The hold lasts from second 1 to second 6, past
// both remaining times, and is tried once through the game's pause and once through the wave's own
// status.
TEST_F(WaveManagerTest, SpawningHoldsWhilePausedOrWhileTheWaveIsHeld) {
    for (const bool byPause : {true, false}) {
        SCOPED_TRACE(byPause ? "pause" : "wave held");
        spawns.clear();
        config->stages.clear();
        OneStage({Wave(6, {Group(EnemyType::Easy, 3)})});
        flow->EndGame();
        StartRun();
        waves->ChangeWaveInProgressStatus(true);
        const float origin = Now() + kTick;
        RecordSpawns(1, origin);
        ASSERT_EQ(spawns[EnemyType::Easy].size(), 1u);
        if (byPause)
            flow->PauseGame();
        else
            waves->ChangeWaveInProgressStatus(false);
        RecordSpawns(5, origin);
        EXPECT_EQ(spawns[EnemyType::Easy].size(), 1u) << "nothing spawns while held";
        if (byPause)
            flow->ContinueGame();
        else
            waves->ChangeWaveInProgressStatus(true);
        // By the first schedule the third enemy is overdue too, yet only one may come in this half
        // second: a hold delays the rest of the group and does not release it in a burst.
        RecordSpawns(0.5f, origin);
        ASSERT_EQ(spawns[EnemyType::Easy].size(), 2u);
        EXPECT_NEAR(spawns[EnemyType::Easy][1], 6 + kTick, kTick + 1e-3f) << "the overdue enemy comes at once";
        HitAllEnemies();
        Frames(1);
    }
}

// Two waves are configured so that completing the first leads to a configured wave, not a
// generated one.
TEST_F(WaveManagerTest, AWaveEndsOneSecondAfterItsLastKillAndRevivesTheFallen) {
    OneStage({Wave(1, {Group(EnemyType::Easy, 2)}), Wave(1, {Group(EnemyType::Easy, 2)})});
    // The wallet's own bonus is paid on top of the 30 silver and 4 gold in the wave's
    // configuration; distinct values show that both parts arrive.
    wallet->SilverPerWave = 5;
    wallet->GoldPerWave = 2;
    std::vector<int> completed;
    waves->OnWaveCompleted.Subscribe([&](int index) { completed.push_back(index); });
    StartRun();
    Frames(12);
    HeroScript& fallen = *heroes[1];
    HeroScript& hurt = *heroes[0];
    fallen.HeroDeath(DeathType::Killed);
    hurt.GetHeroHealthManager()->DamageHero(30, nullptr);
    ASSERT_FALSE(fallen.isHeroAlive);

    waves->ChangeWaveInProgressStatus(true);
    // One and a half seconds: the two enemies are due at 0 and 0.5.
    Frames(90);
    ASSERT_EQ(LivingEnemies().size(), 2u);

    // One kill of two: the wave goes on.
    LivingEnemies()[0]->TakeDamage(1e6f);
    // Three seconds, well beyond the one-second completion delay, so a wave that ended on its
    // first kill would show here.
    Frames(180);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(waves->enemiesKilled, 1);

    HitAllEnemies();
    Frames(1);
    ASSERT_EQ(waves->enemiesKilled, 2);
    EXPECT_TRUE(waves->_spawned_enemies.empty());
    const float lastKill = Now();
    // Read after the kills have been paid, so the later difference holds the wave reward alone.
    // The wait that follows gives up after 3 seconds, so a wave that never completes fails the
    // test without hanging it.
    const float silver = wallet->CurrentSilverNumber, gold = wallet->GoldNumber;
    while (!log.Contains("Волна 1 / 2 завершена!") && Now() < lastKill + 3) Frames(1);
    EXPECT_NEAR(Now() - lastKill, 1.0f, kTick + 1e-3f);

    EXPECT_EQ(completed, std::vector<int>{0});
    EXPECT_TRUE(log.Contains("<color=green>[Analytics] >> wave_passed : {\"1\":\"None\"}</color>"));
    EXPECT_FLOAT_EQ(wallet->CurrentSilverNumber, silver + 30 + 5);
    EXPECT_FLOAT_EQ(wallet->GoldNumber, gold + 4 + 2);
    EXPECT_FALSE(waves->wave_spawn_in_progress());
    // The wave number counts from one and the index from zero, so both name the second wave. The
    // completion event above passed the zero-based index of the finished wave.
    EXPECT_EQ(waves->CurWaveNumber(), 2);
    EXPECT_EQ(waves->currentWaveIndex, 1);

    EXPECT_TRUE(fallen.isHeroAlive);
    // The revived hero returns with half of the maximum, 50 of 100, while the wounded one stays at
    // 70: completion revives but does not heal.
    EXPECT_FLOAT_EQ(fallen.GetHeroHealthManager()->GetCurrentHealth(), kHeroHealth / 2);
    EXPECT_FALSE(fallen.GetHeroAttackManager()->isAttackPaused);
    EXPECT_FLOAT_EQ(hurt.GetHeroHealthManager()->GetCurrentHealth(), kHeroHealth - 30)
        << "the living keep their health";

    Frames(180);
    EXPECT_TRUE(LivingEnemies().empty()) << "the next wave waits for the card offer";
}

TEST_F(WaveManagerTest, TheLastWaveOfAStageEndsTheStageAndStartsTheNextStagesBookkeeping) {
    OneStage({Wave(1, {Group(EnemyType::Easy, 1)})});
    OneStage({Wave(1, {Group(EnemyType::Easy, 1)})});
    // A stale record for the stage about to begin; entering that stage must reset it to 0.
    engine::Prefs::SetInt("HighestWaveOfStage1", 9);
    int stageEnds = 0;
    flow->OnStageEnd.Subscribe([&] { ++stageEnds; });
    StartRun();
    const float silverBefore = wallet->CurrentSilverNumber;
    PlayCurrentWave();

    EXPECT_EQ(stageEnds, 1);
    EXPECT_EQ(engine::Prefs::GetInt("stage"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("HighestWaveOfStage1"), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("HighestWaveOfStage0"));
    EXPECT_TRUE(log.Contains("CheckIsCurWaveHighest, PrefsStage: 1, CurStageNumber: 1"));
    EXPECT_EQ(waves->currentStageIndex, 1);
    // Unlike the wave number, the stage number is zero-based and equals the stage index.
    EXPECT_EQ(waves->CurStageNumber(), 1);
    EXPECT_EQ(waves->currentWaveIndex, 0);
    EXPECT_FLOAT_EQ(wallet->CurrentSilverNumber, silverBefore + 2 + 30) << "the kill and the stage's wave rewards";
    EXPECT_EQ(waves->curWaveConfig, config->stages[1].waves[0]) << "the next stage's first wave is ready";

    // With no stage left to move to, finishing the last configured wave must not raise the stage
    // event again.
    PlayCurrentWave();
    EXPECT_EQ(stageEnds, 1) << "the last stage never completes";
    EXPECT_EQ(engine::Prefs::GetInt("HighestWaveOfStage1"), 2);
}

TEST_F(WaveManagerTest, TheHighestWaveOfTheStageRisesWithCompletedWavesAndNeverFalls) {
    // Each row gives the stored record and what it must be after waves 1, 2 and 3. With 2 stored,
    // the first two waves change nothing and the third raises it to 3; with 7 stored, none of them
    // reaches it.
    const struct {
        int stored;
        std::vector<int> afterEachWave;
    } cases[] = {{0, {1, 2, 3}}, {2, {2, 2, 3}}, {7, {7, 7, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        config->stages.clear();
        OneStage({Wave(1, {Group(EnemyType::Easy, 1)}), Wave(1, {Group(EnemyType::Easy, 1)}),
                  Wave(1, {Group(EnemyType::Easy, 1)})});
        // Stored before the run starts, so the run meets it as the record of an earlier one.
        engine::Prefs::SetInt("HighestWaveOfStage0", c.stored);
        flow->EndGame();
        StartRun();
        for (const int expected : c.afterEachWave) {
            PlayCurrentWave();
            EXPECT_EQ(engine::Prefs::GetInt("HighestWaveOfStage0"), expected);
            EXPECT_EQ(waves->GetHighestWave(), expected);
        }
    }
}

TEST_F(WaveManagerTest, AfterTheLastConfiguredWaveEachWaveIsGeneratedFromThePreviousOne) {
    auto last = Wave(2, {Group(EnemyType::Easy, 5, 10, 2, 3), Group(EnemyType::Medium, 1, 40, 4, 2)});
    // Rerolls are filled in only to show below that a generated wave does not inherit them.
    last->rerolls = {{10}, {20}};
    OneStage({last});
    StartRun();
    EXPECT_FLOAT_EQ(waves->GeneratedExtraWavesCoef, 1.02f);
    PlayCurrentWave();

    // The reference stays valid while waves are appended, because only the stage's inner list
    // grows, not the list of stages.
    Stage& stage = config->stages[0];
    ASSERT_EQ(stage.waves.size(), 2u);
    ASSERT_EQ(waves->temorary_wave_configs.size(), 1u);
    const std::shared_ptr<WaveConfig> next = stage.waves[1];
    // The stage and the list of generated waves share one object, so a change through either is
    // seen in both.
    EXPECT_EQ(next, waves->temorary_wave_configs[0]);
    EXPECT_EQ(waves->curWaveConfig, next);
    EXPECT_FLOAT_EQ(next->waveDuration, 2 * 1.02f);
    EXPECT_FLOAT_EQ(next->SilverPerWave, 30 * 1.02f);
    EXPECT_FLOAT_EQ(next->GoldPerWave, 4 * 1.02f);
    EXPECT_FLOAT_EQ(next->SilverGiftForSkip, 7 * 1.02f);
    EXPECT_TRUE(next->rerolls.empty());
    ASSERT_EQ(next->enemies.size(), 2u);
    const EnemyConfig& easy = next->enemies[0];
    EXPECT_EQ(easy._enemy_type, EnemyType::Easy);
    // Counts are rounded up: 5 x 1.02 = 5.1 becomes 6, and the single medium enemy becomes 2. Even
    // a small multiplier therefore adds at least one enemy to a non-empty group.
    EXPECT_EQ(easy.count, 6);
    EXPECT_FLOAT_EQ(easy.health, 10 * 1.02f);
    EXPECT_FLOAT_EQ(easy.attack, 2 * 1.02f);
    // Speed is carried over unscaled, and the experience reward drops from 5 to 0, while health,
    // attack, silver and gold grow by the multiplier.
    EXPECT_FLOAT_EQ(easy.speed, 3);
    EXPECT_FLOAT_EQ(easy.rewardSilver, 2 * 1.02f);
    EXPECT_FLOAT_EQ(easy.rewardGold, 1 * 1.02f);
    EXPECT_FLOAT_EQ(easy.rewardExperience, 0);
    EXPECT_EQ(next->enemies[1]._enemy_type, EnemyType::Medium);
    EXPECT_EQ(next->enemies[1].count, 2);
    EXPECT_EQ(waves->totalEnemiesInWave, 8);

    PlayCurrentWave();
    ASSERT_EQ(stage.waves.size(), 3u);
    EXPECT_EQ(stage.waves[2]->enemies[0].count, 7) << "ceiling of 1.02 x 6";
    // Growth compounds, since each generated wave starts from the one before it and not from the
    // last configured wave.
    EXPECT_FLOAT_EQ(stage.waves[2]->enemies[0].health, 10 * 1.02f * 1.02f);
}

TEST_F(WaveManagerTest, EndingOrRestartingARunRemovesTheGeneratedWaves) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "end");
        config->stages.clear();
        auto only = Wave(1, {Group(EnemyType::Easy, 1)});
        OneStage({only});
        // The list outlives a run, so it is emptied here for the second round to count only its
        // own two waves.
        waves->temorary_wave_configs.clear();
        StartRun();
        PlayCurrentWave();
        PlayCurrentWave();
        // One configured wave plus one generated after each of the two completions.
        ASSERT_EQ(config->stages[0].waves.size(), 3u);
        if (restart)
            flow->RestartGame();
        else
            flow->EndGame();
        // Generated waves are written into the shared configuration; left there, they would be
        // played as configured waves in the next run.
        EXPECT_EQ(config->stages[0].waves, std::vector<std::shared_ptr<WaveConfig>>{only});
        EXPECT_EQ(waves->temorary_wave_configs.size(), 2u) << "the generated records themselves are kept";
        if (!restart) continue;
        Frames(1);
        EXPECT_EQ(waves->CurWaveNumber(), 1);
        EXPECT_EQ(waves->curWaveConfig, only);
        flow->EndGame();
    }
}

// Choosing an edge pair evenly differs from choosing a point evenly along the outline. For the 30
// x 6 rectangle the two long edges make up 60 of 72 units, so the latter would put about 0.83 of
// the points on them instead of 0.5.
TEST_F(WaveManagerTest, EdgePositionsLieOnTheRotatedRectangleAndBothEdgePairsAreEquallyLikely) {
    const struct {
        engine::Vector3 center;
        float yaw;
        float width, height;
    } cases[] = {{{0, 0, 0}, 0, 10, 10}, {{5, 1, 7}, 90, 30, 6}, {{-3, 0, 12}, 30, 4, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        waves->spawnCenter->SetPosition(c.center);
        const engine::Quaternion rotation = engine::Quaternion::Euler(0, c.yaw, 0);
        waves->spawnCenter->SetRotation(rotation);
        waves->spawnWidth = c.width;
        waves->spawnHeight = c.height;
        // For a unit quaternion, negating the vector part gives the inverse. It turns each point
        // back into the rectangle's own frame, where the edges lie at plus and minus half the
        // width on x and half the height on z.
        const engine::Quaternion inverse{-rotation.x, -rotation.y, -rotation.z, rotation.w};
        constexpr int kSamples = 4000;
        int frontBack = 0, leftRight = 0;
        std::set<int> edges;
        for (int i = 0; i < kSamples; ++i) {
            const engine::Vector3 local = inverse * (waves->GetRandomEdgePosition() - c.center);
            ASSERT_NEAR(local.y, 0, 1e-4f);
            const bool onZ = std::abs(std::abs(local.z) - c.height / 2) < 1e-3f;
            const bool onX = std::abs(std::abs(local.x) - c.width / 2) < 1e-3f;
            ASSERT_TRUE(onZ || onX) << local.x << ", " << local.z;
            ASSERT_LE(std::abs(local.x), c.width / 2 + 1e-3f);
            ASSERT_LE(std::abs(local.z), c.height / 2 + 1e-3f);
            // A corner lies on both pairs and is counted here alone, so the two tallies add up to
            // the number of samples.
            if (onZ) {
                ++frontBack;
                edges.insert(local.z < 0 ? 0 : 1);
            } else {
                ++leftRight;
                edges.insert(local.x < 0 ? 2 : 3);
            }
        }
        EXPECT_EQ(edges.size(), 4u);
        // With 4000 samples the standard deviation of the share is about 0.008, so the margin of
        // 0.04 is roughly five of them.
        EXPECT_NEAR(static_cast<float>(frontBack) / kSamples, 0.5f, 0.04f);
        EXPECT_NEAR(static_cast<float>(leftRight) / kSamples, 0.5f, 0.04f);
    }
}

TEST_F(WaveManagerTest, TheHudAveragesWeighEasyGroupsByTheirCount) {
    // In the second row attack is (2 x 10 + 3 x 20) / 5 = 16 and health (2 x 100 + 3 x 200) / 5 =
    // 160; the fifty hard enemies have no influence. A missing wave or an easy count of zero must
    // give 0, not a division by zero.
    const struct {
        const char* name;
        std::shared_ptr<WaveConfig> wave;
        float attack, health;
    } cases[] = {
        {"no current wave", nullptr, 0, 0},
        {"easy groups only count",
         Wave(5, {Group(EnemyType::Easy, 2, 100, 10), Group(EnemyType::Hard, 50, 1000, 90),
                  Group(EnemyType::Easy, 3, 200, 20)}),
         16, 160},
        {"no easy group", Wave(5, {Group(EnemyType::Medium, 4, 100, 10)}), 0, 0},
        {"easy groups of no enemies", Wave(5, {Group(EnemyType::Easy, 0, 100, 10)}), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        waves->curWaveConfig = c.wave;
        EXPECT_FLOAT_EQ(waves->GetAverageEnemyAttackDamage(), c.attack);
        EXPECT_FLOAT_EQ(waves->GetAverageEnemyHealth(), c.health);
    }
}

TEST_F(WaveManagerTest, ProgressGrowsEachPhysicsStepOnlyWhileTheWaveRunsUnpaused) {
    // Progress is a share of the duration: one second of a 10-second wave gives 0.1, and speed 1.5
    // gives 0.15. A pause or a held wave each stops it on its own.
    const struct {
        bool inProgress, paused;
        float speed;
        float afterOneSecond;
    } cases[] = {{true, false, 1, 0.1f}, {true, false, 1.5f, 0.15f}, {true, true, 1, 0}, {false, false, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inProgress << c.paused << c.speed);
        // No run is started; the fields are set directly. A wave without groups has nothing to
        // spawn, and progress is reset because the cases share one manager.
        waves->curWaveConfig = Wave(10, {});
        waves->cur_wave_progress = 0;
        waves->ChangeWaveInProgressStatus(c.inProgress);
        flow->isGamePaused = c.paused;
        GameSpeedScaleManager::cur_gameplay_speed = c.speed;
        Frames(60);  // 50 physics steps
        EXPECT_NEAR(waves->GetCurrentWaveProgress(), c.afterOneSecond, 1e-4f);
    }
}

TEST_F(WaveManagerTest, ASecondWaveManagerRemovesItself) {
    engine::SceneObject& duplicate = Create("SecondWaveManager");
    duplicate.AddComponent<WaveManager>();
    Frames(1);
    // The object is looked up by name because the reference above must not be used once the frame
    // has removed it. The first manager must remain the registered instance.
    EXPECT_EQ(scene.FindObject("SecondWaveManager"), nullptr);
    EXPECT_TRUE(WaveManager::Instance.Is(waves.Get()));
}

}  // namespace
