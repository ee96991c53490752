#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "waves/SpawnedEnemies.h"
#include "waves/WaveTestScene.h"

namespace {

using test::Group;

// The wave's list checked against the plain list it stands for: every spawned enemy appended,
// and every kill sweeping out whoever is not alive or is gone by then.
class SpawnedEnemiesTest : public test::WaveTestScene {
protected:
    void SetUp() override {
        WaveTestScene::SetUp();
        flow->isGameStarted = true;
    }

    Enemy& Spawn() {
        Enemy& enemy = *waves->SpawnEnemy(Group(EnemyType::Easy, 1, 10));
        spawned.emplace_back(enemy);
        oracle.emplace_back(enemy);
        enemy.OnEnemyKilled.Subscribe(
            [this] { std::erase_if(oracle, [](const engine::Ref<Enemy>& e) { return !e || !e->IsAlive; }); });
        return enemy;
    }

    void ExpectSameAsOracle(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(waves->_spawned_enemies.size(), oracle.size());
        EXPECT_EQ(waves->_spawned_enemies.empty(), oracle.empty());
        for (const engine::Ref<Enemy>& e : spawned) {
            if (!e) continue;
            const bool listed =
                std::any_of(oracle.begin(), oracle.end(), [&](const engine::Ref<Enemy>& o) { return o == e; });
            EXPECT_EQ(waves->IsListed(*e), listed);
        }
    }

    std::vector<engine::Ref<Enemy>> spawned, oracle;
};

TEST_F(SpawnedEnemiesTest, KillsDeletionsAndRemovalsInAnyMixAnswerLikeASweptList) {
    std::mt19937 random(5);
    for (int i = 0; i < 40; ++i) Spawn();
    ExpectSameAsOracle("spawning");
    for (int round = 0; round < 60; ++round) {
        std::vector<Enemy*> living;
        for (const engine::Ref<Enemy>& e : spawned)
            if (e && e->IsAlive && !e->IsBeingDestroyed() && e->health > 0) living.push_back(e.Get());
        std::shuffle(living.begin(), living.end(), random);
        // A few of each: killing hits (the enemy dies next frame), deletion without a death (as
        // at the end of a run), removal from the scene without either, and newcomers.
        const std::size_t n = living.size();
        for (std::size_t i = 0; i < n; ++i) {
            switch (random() % 8) {
                case 0:
                case 1: living[i]->TakeDamage(1000); break;
                case 2: living[i]->DeleteEnemy(); break;
                case 3: scene.Destroy(living[i]->gameObject()); break;
                default: break;
            }
        }
        for (int i = static_cast<int>(random() % 4); i > 0; --i) Spawn();
        ExpectSameAsOracle("hits, deletions and removals");
        Frames(1 + static_cast<int>(random() % 40));
        ExpectSameAsOracle("the frames after them");
        if (HasFatalFailure()) return;
    }
}

TEST_F(SpawnedEnemiesTest, AnEnemyListedTwiceOrAfterItsDeathIsListedAsASweepWouldSee) {
    Enemy& enemy = Spawn();
    waves->_spawned_enemies.emplace_back(enemy);
    EXPECT_EQ(waves->_spawned_enemies.size(), 1u) << "listed once";

    flow->isGameStarted = false;
    Enemy& background = *waves->SpawnEnemy(Group(EnemyType::Easy, 1, 10));
    EXPECT_FALSE(waves->IsListed(background));
    background.DeleteEnemy();
    waves->_spawned_enemies.emplace_back(background);
    EXPECT_TRUE(waves->IsListed(background)) << "not alive, but no kill has swept the list since";
    EXPECT_EQ(waves->_spawned_enemies.size(), 2u);

    enemy.TakeDamage(1000);
    Frames(1);
    EXPECT_FALSE(waves->IsListed(background));
    EXPECT_TRUE(waves->_spawned_enemies.empty());
}

TEST_F(SpawnedEnemiesTest, ADeadEnemyDroppedByAListThatIsGoneCanBeListedElsewhere) {
    flow->isGameStarted = false;  // not in the wave's own list
    Enemy& enemy = *waves->SpawnEnemy(Group(EnemyType::Easy, 1, 10));
    auto other = std::make_unique<SpawnedEnemies>();
    other->emplace_back(enemy);
    enemy.DeleteEnemy();  // dead, so the next sweep drops it
    other->RemoveDead();
    EXPECT_FALSE(other->Contains(enemy));
    other.reset();  // the enemy outlives the list that dropped it

    waves->_spawned_enemies.emplace_back(enemy);  // must not reach the list that is gone
    EXPECT_TRUE(waves->IsListed(enemy));
    EXPECT_EQ(waves->_spawned_enemies.size(), 1u);
}

}  // namespace
