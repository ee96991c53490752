// The run's meters: each hero is credited with what the enemies really lost to it, by kind, and
// with the health it really gave back; hits, kills and silver count only while a run is counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/HeroMeters.h"
#include "heroes/HeroTestScene.h"
#include "heroes/WizardAttackManager.h"

namespace {

// Adds HeroMeters to the hero scene and wires it to the scene's flow, waves and roster. The tests
// drive it through the events those raise and read the totals back through Of(). A hit reaches a
// hero's meter when three things hold: a run has begun, the enemy is in the waves' list, and a
// MeterSource::Scope naming the hero is open while the damage is dealt.
class HeroMetersTest : public test::HeroTestScene {
protected:
    HeroMetersTest() {
        // The batch lasts to the end of the constructor, so the component gets its three
        // references while it is still open.
        engine::Scene::Construction batch(scene);
        meters = Create("HeroMeters").AddComponent<HeroMeters>();
        meters->game_play_manager = flow;
        meters->wave_manager = waves;
        meters->heroes_manager = roster;
    }

    // The run starts as far as the meters hear of it.
    void BeginRun() { flow->OnGameStart.Invoke(); }
    // An enemy of the wave (only those count), standing still.
    Enemy& WaveEnemy(const engine::Vector3& at, float health) {
        Enemy& enemy = SpawnEnemy(at, health);
        // This entry is all that sets a wave's enemy apart from one made by SpawnEnemy alone.
        waves->_spawned_enemies.emplace_back(enemy);
        return enemy;
    }
    const HeroMeter& Of(HeroType hero) const { return meters->Of(hero); }

    engine::Ref<HeroMeters> meters;
};

TEST_F(HeroMetersTest, AHitIsCreditedWithWhatTheEnemyReallyLostAndOnlyForTheWavesEnemies) {
    struct Case {
        const char* name;
        float health;  // the enemy's, before the hit
        float damage;
        bool listed, credited, alive;
        double lost;
        int kills;
    };
    const Case cases[] = {
        {"a plain hit", 100, 30, true, true, true, 30, 0},
        {"a killing hit counts only the health that was left", 10, 25, true, true, true, 10, 1},
        {"an enemy of the menu's fight counts nothing", 100, 30, false, true, true, 0, 0},
        {"a hit nobody is behind counts nothing", 100, 30, true, false, true, 0, 0},
        {"a dead enemy loses nothing", 100, 30, true, true, false, 0, 0},
    };
    // Without a run the rows that expect 0 would pass for the wrong reason.
    BeginRun();
    for (const Case& c : cases) {
        // Clears the totals of the previous row but leaves the run counting: the killing row,
        // which comes after a Reset, still expects 10 lost and 1 kill.
        meters->Reset();
        Enemy& enemy = c.listed ? WaveEnemy({0, 0, 30}, c.health) : SpawnEnemy({0, 0, 30}, c.health);
        // The flag is set by hand and the health stays at 100, so the dead row gets its 0 from the
        // flag and not from an empty health.
        enemy.IsAlive = c.alive;
        if (c.credited) {
            // The credit lasts as long as this block. The other branch deals the same damage with
            // no scope open.
            const MeterSource::Scope credit(HeroType::Archer, MeterKind::Direct);
            enemy.TakeDamage(c.damage);
        } else {
            enemy.TakeDamage(c.damage);
        }
        // In the killing row 25 damage meets 10 health, so 10 is credited and not 25.
        EXPECT_DOUBLE_EQ(Of(HeroType::Archer).directDamage, c.lost) << c.name;
        EXPECT_EQ(Of(HeroType::Archer).kills, c.kills) << c.name;
        EXPECT_EQ(meters->enemiesKilled, c.kills) << c.name;
        EXPECT_DOUBLE_EQ(Of(HeroType::Swordsman).DamageDealt() + Of(HeroType::Wizard).DamageDealt(), 0) << c.name;
    }
}

TEST_F(HeroMetersTest, TheWizardsDamageAddsUpToWhatTheWavesEnemiesLostToIt) {
    BeginRun();
    WizardScript& wizard = *heroes.wizard;  // at (1.5, 0, 0)
    Start(wizard, {20, 1, 0, 2});
    wizard.AoeDamagePercent = 50;
    wizard.FireballN1DamagePercent = 30;
    wizard.FireballAoEDamagePercent = 40;
    Enemy& aim = WaveEnemy({1.5f, 0, 8}, 1000);
    Enemy& near = WaveEnemy({2.5f, 0, 8.5f}, 1000);
    Enemy& weak = WaveEnemy({1.5f, 0, 9}, 15);          // dies to the first splash or rain
    Enemy& bystander = SpawnEnemy({1, 0, 8.5f}, 1000);  // of the menu's fight: hurt, never counted
    // The rain has to be on before the six seconds are played, or the rain meter checked below
    // would stay at 0.
    wizard.TurnIcyRainMode();
    scene.RunFor(6, 0.02f);

    const HeroMeter& m = Of(HeroType::Wizard);
    // Worked out from the enemies' own health, independently of the meters. The bystander is left
    // out on purpose: if its loss were credited, the sum would come out too high.
    const double lost = (1000 - aim.health) + (1000 - near.health) + (15 - weak.health);
    EXPECT_GT(m.directDamage, 0);
    EXPECT_GT(m.splashDamage, 0);
    EXPECT_GT(m.icyRainDamage, 0);
    EXPECT_NEAR(m.DamageDealt(), lost, 1e-3);
    // Shows that the bystander really was hit; otherwise its absence from the sum would prove
    // nothing.
    EXPECT_LT(bystander.health, 1000) << "the splash reached it";
    EXPECT_EQ(m.kills, 1);
    EXPECT_EQ(meters->enemiesKilled, 1);
    for (const HeroType other : {HeroType::Swordsman, HeroType::Archer, HeroType::Healer})
        EXPECT_DOUBLE_EQ(Of(other).DamageDealt(), 0) << engine::EnumText(other);
}

TEST_F(HeroMetersTest, HealingCountsWhatTheHealerGaveBackAndTheCharmItsHitsAndHealth) {
    BeginRun();
    for (HeroScript* hero : {(HeroScript*)heroes.swordsman.Get(), (HeroScript*)heroes.archer.Get(),
                             (HeroScript*)heroes.wizard.Get(), (HeroScript*)heroes.healer.Get()})
        Start(*hero, {10, 1}, 100, 0, 0);
    heroes.healer->AllHealChance = 0;
    HeroHealthManagerBase& archer = HealthOf(*heroes.archer);
    archer.DamageHero(95, nullptr);  // left with 5: one heal of 10 brings it to 15
    EXPECT_DOUBLE_EQ(Of(HeroType::Archer).damageTaken, 95);
    waves->ChangeWaveInProgressStatus(true);
    // Stops at the first rise above 5, so the healer's meter is compared with what the archer
    // really gained.
    ASSERT_TRUE(RunUntil([&] { return archer.GetCurHealth() > 5; }, 1.1f));
    EXPECT_DOUBLE_EQ(Of(HeroType::Healer).healingDone, archer.GetCurHealth() - 5);
    waves->ChangeWaveInProgressStatus(false);

    // Healing past the maximum counts only up to it; health given by an upgrade is nobody's heal.
    HeroHealthManagerBase& wizard = HealthOf(*heroes.wizard);
    // The wizard goes from 100 to 97, so a heal of 50 has room for 3.
    wizard.DamageHero(3, nullptr);
    const double before = Of(HeroType::Healer).healingDone;
    {
        const MeterSource::Scope credit(HeroType::Healer, MeterKind::Heal);
        wizard.AddHealth(50);
    }
    EXPECT_DOUBLE_EQ(Of(HeroType::Healer).healingDone, before + 3);
    wizard.AddHealth(50);
    EXPECT_DOUBLE_EQ(Of(HeroType::Healer).healingDone, before + 3);

    // The charm takes two hits for the wizard, each giving back 4; the third one hurts.
    wizard.DamageHero(20, nullptr);
    wizard.TurnProtectiveCharm(2, 4);
    // Both starting figures are read after the hit of 20, so the checks below see the three charm
    // hits alone.
    const double taken = Of(HeroType::Wizard).damageTaken;
    const double healed = Of(HeroType::Healer).healingDone;
    for (int hit = 0; hit < 3; ++hit) wizard.DamageHero(10, nullptr);
    EXPECT_EQ(Of(HeroType::Wizard).charmHitsAbsorbed, 2);
    // No scope is opened around these hits, yet the 4 + 4 given back by the charm is credited to
    // the healer.
    EXPECT_DOUBLE_EQ(Of(HeroType::Healer).healingDone, healed + 8);
    EXPECT_DOUBLE_EQ(Of(HeroType::Wizard).damageTaken, taken + 10);
    // 80 before the charm, 84 and 88 after the two absorbed hits, 78 after the third.
    EXPECT_FLOAT_EQ(wizard.GetCurHealth(), 100 - 20 + 8 - 10);
}

TEST_F(HeroMetersTest, ARunStartClearsTheMetersAndItsEndStopsThem) {
    Enemy& enemy = WaveEnemy({0, 0, 30}, 1000);
    // One call makes a credited hit of 10, earns 5 silver and spends 2. The silver calls are
    // static and reach the meters without a reference to them.
    const auto hit = [&] {
        const MeterSource::Scope credit(HeroType::Swordsman, MeterKind::Splash);
        enemy.TakeDamage(10);
        HeroMeters::SilverEarned(5);
        HeroMeters::SilverSpent(2);
    };
    hit();
    EXPECT_DOUBLE_EQ(Of(HeroType::Swordsman).splashDamage, 0) << "no run under way";
    BeginRun();
    hit();
    hit();
    // Two hits counted. Had the one before the run been kept, this would be 30, and the silver 15
    // and 6.
    EXPECT_DOUBLE_EQ(Of(HeroType::Swordsman).splashDamage, 20);
    EXPECT_DOUBLE_EQ(meters->silverEarned, 10);
    EXPECT_DOUBLE_EQ(meters->silverSpent, 4);
    waves->OnWaveCompleted.Invoke(0);
    EXPECT_EQ(meters->wavesCompleted, 1);
    scene.RunFor(1, 0.02f);
    EXPECT_NEAR(meters->gameSeconds, 1, 1e-4);
    // The flag is set with no event raised, so the meters have to look at it as the frames pass.
    flow->isGamePaused = true;
    scene.RunFor(1, 0.02f);
    EXPECT_NEAR(meters->gameSeconds, 1, 1e-4) << "a paused run's time does not count";
    flow->isGamePaused = false;

    flow->OnGameEnd.Invoke();
    hit();
    EXPECT_DOUBLE_EQ(Of(HeroType::Swordsman).splashDamage, 20) << "kept for the end page, no longer counted";
    BeginRun();
    EXPECT_DOUBLE_EQ(Of(HeroType::Swordsman).splashDamage, 0);
    EXPECT_EQ(meters->wavesCompleted, 0);
    EXPECT_DOUBLE_EQ(meters->gameSeconds, 0);
    // The stage's end stops the counting by itself; OnGameEnd is not raised in this second run.
    flow->OnStageEnd.Invoke();
    EXPECT_TRUE(meters->stageCompleted);
    EXPECT_FALSE(meters->counting);
}

TEST_F(HeroMetersTest, TheHeroesFallOnlyOnceTheyHadStoodThisRun) {
    BeginRun();
    Frames(2);
    EXPECT_FALSE(meters->heroesFell) << "not yet woken: they have not fallen";
    // BeginRun does not wake the heroes here, so the roster is told directly. From now on there
    // are standing heroes who can fall.
    roster->OnGameStart();
    Frames(2);
    EXPECT_FALSE(meters->heroesFell);
    for (const auto& hero : roster->GetHeroesList()) hero->HeroDeath(DeathType::Killed);
    // The fall is noticed as frames pass, not at the moment of death.
    Frames(2);
    EXPECT_TRUE(meters->heroesFell);
    // The heroes are still dead, but the new run clears the flag at once, before a frame is
    // played.
    BeginRun();
    EXPECT_FALSE(meters->heroesFell) << "a new run";
}

}  // namespace
