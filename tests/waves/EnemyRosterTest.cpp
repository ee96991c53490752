/*
 * Drives a live wave scene to check which enemies the game flow's roster holds, in what order it
 * walks them, and that pause, continue and the run's end act on exactly those. Enemies enter the
 * roster when spawned or enabled and leave when disabled or destroyed; a returning one goes to the
 * end. The tests compare the roster with plain vectors of pointers kept beside it. The last tests
 * turn to the death sound, made at the death, and to the clips shared by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sound.h"
#include "waves/EnemyRoster.h"
#include "waves/WaveTestScene.h"

namespace {

using test::Group;

class EnemyRosterTest : public test::WaveTestScene {
protected:
    void SetUp() override {
        WaveTestScene::SetUp();
        flow->isGameStarted = true;
    }
    Enemy& Spawn() { return *waves->SpawnEnemy(Group(EnemyType::Easy, 1, 40, 7, 3)); }
};

TEST_F(EnemyRosterTest, PauseContinueAndEndReachEveryEnabledEnemyAndNoOther) {
    // Raw pointers serve here because enemy 7 alone is destroyed and each later loop skips it; the
    // Ref below is what tells that it is gone.
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 9; ++i) enemies.push_back(&Spawn());
    Frames(1);
    // Leavers of every kind: disabled, destroyed with its object, and one that comes back.
    enemies[1]->SetEnabled(false);
    enemies[4]->SetEnabled(false);
    enemies[4]->SetEnabled(true);
    const engine::Ref<Enemy> removed(*enemies[7]);
    scene.Destroy(enemies[7]->gameObject());
    Frames(1);
    ASSERT_FALSE(removed);
    // Nine spawned, less the disabled 1 and the destroyed 7; enemy 4 left and rejoined, so it
    // counts once.
    EXPECT_EQ(flow->enemyRoster.size(), 7u);

    flow->PauseGame();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (i == 7) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(enemies[i]->isEnemyPaused, i != 1);
        EXPECT_FLOAT_EQ(enemies[i]->speed, i != 1 ? 0.0f : 3.0f);
    }
    flow->ContinueGame();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (i == 7) continue;
        EXPECT_FALSE(enemies[i]->isEnemyPaused);
        EXPECT_FLOAT_EQ(enemies[i]->speed, 3);
    }
    flow->EndGame();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (i == 7) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(enemies[i]->IsAlive, i == 1) << "the run's end takes every enabled enemy";
    }
}

TEST_F(EnemyRosterTest, AnEnemyThatJoinsDuringTheEndIsLeftForTheNextOne) {
    Enemy& early = Spawn();
    Enemy* late = nullptr;
    // The guard on late lets the subscriber spawn only once, so the second Invoke below ends the
    // latecomer without adding another.
    flow->OnGameEnd.Subscribe([&] {
        if (!late) late = &Spawn();
    });
    flow->EndGame();
    EXPECT_FALSE(early.IsAlive);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->IsAlive) << "spawned by the end's own subscriber, as the menu's fight does";
    flow->OnGameEnd.Invoke();
    EXPECT_FALSE(late->IsAlive);
}

// Of 300 enemies the 100 at multiples of 3 stay. The walk back from 298 in steps of 9 hits 34
// indices, 298 down to 1, each one more than a multiple of 3 and so disabled before; the roster
// ends with 134.
TEST_F(EnemyRosterTest, ThousandsLeavingAndComingKeepTheOrderOfEnabling) {
    std::vector<engine::Ref<Enemy>> enemies;
    for (int i = 0; i < 300; ++i) enemies.emplace_back(Spawn());
    // Most leave (the holes are closed in passes), some come back at the end of the order.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) enemies[static_cast<std::size_t>(i)]->SetEnabled(false);
    // Backwards, so that their order in the roster is not the order they were made in.
    for (int i = 298; i > 0; i -= 9) enemies[static_cast<std::size_t>(i)]->SetEnabled(true);
    std::vector<Enemy*> expected;
    for (int i = 0; i < 300; i += 3) expected.push_back(enemies[static_cast<std::size_t>(i)].Get());
    for (int i = 298; i > 0; i -= 9) expected.push_back(enemies[static_cast<std::size_t>(i)].Get());

    std::vector<Enemy*> seen;
    flow->enemyRoster.ForEach([&](Enemy& e) { seen.push_back(&e); });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(flow->enemyRoster.size(), expected.size());
    for (const auto& e : enemies) EXPECT_EQ(flow->enemyRoster.Contains(*e), e->enabled());
}

// Disabling inside ForEach must take effect at once for enemies not yet reached, yet leave the
// walk's position intact: had entries shifted to close the gaps, enemy 5 could be skipped.
TEST_F(EnemyRosterTest, AnEnemyLeavingDuringAWalkIsNotCalledAndNothingMoves) {
    std::vector<engine::Ref<Enemy>> enemies;
    for (int i = 0; i < 6; ++i) enemies.emplace_back(Spawn());
    std::vector<Enemy*> seen;
    flow->enemyRoster.ForEach([&](Enemy& e) {
        seen.push_back(&e);
        // The first one sends away all but the last: no hole is closed under the walk.
        if (&e == enemies[0].Get())
            for (int i = 1; i < 5; ++i) enemies[static_cast<std::size_t>(i)]->SetEnabled(false);
    });
    EXPECT_EQ(seen, (std::vector<Enemy*>{enemies[0].Get(), enemies[5].Get()}));
    EXPECT_EQ(flow->enemyRoster.size(), 2u);
    EXPECT_TRUE(flow->enemyRoster.Contains(*enemies[5]));
}

TEST_F(EnemyRosterTest, AnEnemyThatOutlivesItsGameFlowJoinsTheNextAndLeavesOnlyThatOne) {
    Enemy& survivor = Spawn();
    Frames(1);
    ASSERT_TRUE(flow->enemyRoster.Contains(survivor));
    scene.Destroy(flow->gameObject());
    Frames(1);
    ASSERT_FALSE(flow);
    // The next game flow's roster takes the place the first one left.
    const engine::Ref<GamePlayManager> next = Create("GamePlayManager").AddComponent<GamePlayManager>();
    Frames(1);
    ASSERT_TRUE(GamePlayManager::Instance.Is(next.Get()));
    // The newcomer is the new roster's only entry, so if the survivor's disabling acted on a
    // remembered place in the old roster, the newcomer would be the one wrongly removed.
    Enemy& newcomer = Spawn();
    EXPECT_TRUE(next->enemyRoster.Contains(newcomer));
    EXPECT_FALSE(next->enemyRoster.Contains(survivor));

    survivor.SetEnabled(false);  // it was in the roster that is gone, not in this one
    EXPECT_EQ(next->enemyRoster.size(), 1u);
    EXPECT_TRUE(next->enemyRoster.Contains(newcomer));
    survivor.SetEnabled(true);
    EXPECT_TRUE(next->enemyRoster.Contains(survivor));
    EXPECT_EQ(next->enemyRoster.size(), 2u);
    next->PauseGame();
    EXPECT_TRUE(survivor.isEnemyPaused);
    EXPECT_TRUE(newcomer.isEnemyPaused);
    survivor.SetEnabled(false);
    EXPECT_EQ(next->enemyRoster.size(), 1u);
    EXPECT_TRUE(next->enemyRoster.Contains(newcomer));
}

// The sound source component appears only at the death, while the clip belongs to the template and
// is one object for both enemies. The second enemy shows that one death gives no other enemy a
// source.
TEST_F(EnemyRosterTest, TheDeathSoundIsMadeAtTheDeathWithTheTemplatesClip) {
    Enemy& enemy = Spawn();
    Enemy& other = Spawn();
    Frames(1);
    EXPECT_EQ(enemy.GetComponent<engine::SoundSource>(), nullptr) << "no source while it lives";
    ASSERT_NE(enemy.kind().deathSound, nullptr);
    EXPECT_EQ(enemy.kind().deathSound, other.kind().deathSound) << "one clip for the template";
    EXPECT_EQ(enemy.kind().deathSound->name, "Sounds/EnemyDeath");
    enemy.TakeDamage(1000);
    Frames(1);
    ASSERT_TRUE(enemy.death_sound);
    EXPECT_EQ(enemy.GetComponent<engine::SoundSource>(), enemy.death_sound.Get());
    EXPECT_EQ(enemy.death_sound->clip.name, "Sounds/EnemyDeath");
    EXPECT_EQ(enemy.death_sound->playCount, 1);
    EXPECT_EQ(other.GetComponent<engine::SoundSource>(), nullptr);
}

TEST(SoundClipTest, SharedClipsAreOnePerName) {
    const engine::SoundClip& a = engine::SoundClip::Shared("Sounds/A");
    const engine::SoundClip& b = engine::SoundClip::Shared("Sounds/B");
    // The name is put together at run time, so equal addresses can only come from a look-up by the
    // text, not by a literal's pointer.
    EXPECT_EQ(&engine::SoundClip::Shared(std::string("Sounds/") + "A"), &a);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name, "Sounds/A");
    EXPECT_EQ(b.name, "Sounds/B");
}

}  // namespace
