/*
 * Runs enemies through a simulated scene, frame by frame, from spawning through walking, hitting
 * and being hit to falling and removal. A spawned enemy takes its values from the wave group, aims
 * at the nearest living hero, stops in reach and strikes on a repeating cycle. Damage lowers its
 * health at once, but the death, with its payment, sound and effect, follows a frame later, after
 * which the body sinks and is destroyed. Popups and effects come from pools, so several tests hold
 * Refs to the scene objects and compare the pools' counts of objects made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animator.h"
#include "engine/NavAgent.h"
#include "engine/ParticleEffect.h"
#include "engine/Sound.h"
#include "waves/MobsVisualCritScript.h"
#include "waves/MobsVisualDamageScript.h"
#include "waves/MobsVisualRewardScript.h"
#include "waves/WaveTestScene.h"

namespace {

using test::Group;

constexpr float kTick = 1.0f / 60;  // the fixture's frame

class EnemyTest : public test::WaveTestScene {
protected:
    void SetUp() override {
        WaveTestScene::SetUp();
        // Heroes are started one by one and the flag is set by hand, so a run counts as under way
        // without StartGame. The flag must be set before spawning: an enemy spawned without it is
        // not listed with the wave and pays nothing.
        for (HeroScript* hero : heroes) hero->OnGameStart();
        flow->isGameStarted = true;
    }

    // An enemy of the wave (listed while a run is under way) placed at `at`.
    Enemy& Spawn(const engine::Vector3& at, const EnemyConfig& group = Group(EnemyType::Easy, 1, 40, 7, 3)) {
        const engine::Ref<Enemy> enemy = waves->SpawnEnemy(group);
        enemy->transform().SetPosition(at);
        return *enemy;
    }

    float HealthOf(const HeroScript& hero) const { return hero.GetHeroHealthManager()->GetCurrentHealth(); }
    HeroScript& Swordsman() { return *heroes[0]; }
    HeroScript& Archer() { return *heroes[1]; }
    HeroScript& Wizard() { return *heroes[2]; }

    // Counts only what FindAll reports; a popup put back in its pool is no longer among them,
    // which is how the tests read 0 while the object itself still exists.
    template <class T>
    int CountOf() const {
        return static_cast<int>(scene.FindAll<T>().size());
    }
};

TEST_F(EnemyTest, InitializeStoresTheWaveValuesAndRollsTheDiamondDrop) {
    // The drop table must be in place before the spawn, since the roll happens as the enemy is set
    // up; probability 1 makes the 3 diamonds certain.
    auto drops = std::make_shared<EnemyDiamondConfig>();
    drops->enemies_and_diamonds_settings = {{EnemyType::Medium, 3, 1.0f}};
    flow->EnemyDiamondConfig = drops;
    EnemyConfig group = Group(EnemyType::Medium, 1, 40, 7, 2.5f);
    group.rewardSilver = 11;
    group.rewardGold = 3;
    group.rewardExperience = 9;
    const engine::Ref<Enemy> enemy = waves->SpawnEnemy(group);

    EXPECT_EQ(enemy->enemyType, EnemyType::Medium);
    EXPECT_FLOAT_EQ(enemy->health, 40);
    EXPECT_FLOAT_EQ(enemy->attack, 7);
    EXPECT_FLOAT_EQ(enemy->speed, 2.5f);
    EXPECT_FLOAT_EQ(enemy->speed_backup, 2.5f);
    EXPECT_FLOAT_EQ(enemy->rewardSilver, 11);
    EXPECT_FLOAT_EQ(enemy->rewardGold, 3);
    EXPECT_FLOAT_EQ(enemy->rewardExperience, 9);
    EXPECT_EQ(enemy->rewardDiamonds, 3);
    EXPECT_FLOAT_EQ(enemy->initial_health, 40);
    EXPECT_FLOAT_EQ(enemy->cur_healthbar_amount, 40);
    EXPECT_TRUE(enemy->_aim == waves->pointForEnemiesToReach);
    EXPECT_TRUE(waves->IsListed(*enemy));

    // Spawned 0.2 above the spawn edge, facing the turret across the ground.
    EXPECT_NEAR(enemy->transform().position().y, 0.2f, 1e-5f);
    engine::Vector3 toTurret = waves->pointForEnemiesToReach->position() - enemy->transform().position();
    // The height difference is dropped because the enemy turns only across the ground; with it,
    // the normalised x and z would come out shorter than those of a level forward.
    toTurret.y = 0;
    const engine::Vector3 forward = enemy->transform().forward();
    EXPECT_NEAR(forward.x, toTurret.Normalized().x, 1e-4f);
    EXPECT_NEAR(forward.z, toTurret.Normalized().z, 1e-4f);
}

TEST_F(EnemyTest, WalksToTheNearestLivingHeroAndStopsHalfAUnitOutsideItsReach) {
    Enemy& enemy = Spawn({0, 0, 12});
    Frames(1);
    EXPECT_TRUE(enemy.isWalking);
    EXPECT_TRUE(enemy._aim == Swordsman().transform());
    EXPECT_EQ(enemy.anim->lastTrigger, "walk");
    EXPECT_FLOAT_EQ(enemy.agent->speed, 3);
    EXPECT_EQ(enemy.agent->destination, Swordsman().transform().position());

    Frames(240);
    EXPECT_FALSE(enemy.isWalking);
    EXPECT_FLOAT_EQ(enemy.agent->speed, 0);
    EXPECT_EQ(enemy.anim->lastTrigger, "idle");
    const int walks = enemy.anim->TriggerCount("walk");
    Frames(30);
    EXPECT_EQ(enemy.anim->TriggerCount("walk"), walks) << "standing in reach, it stays standing";
    const float distance = engine::Vector3::Distance(enemy.transform().position(), Swordsman().transform().position());
    EXPECT_LT(distance, enemy.AttackRadius + 0.5f);
    // The lower bound allows two frames of overshoot: 2 * 3 / 60 = 0.1 units past the stopping
    // distance.
    EXPECT_GE(distance, enemy.AttackRadius + 0.5f - 2 * 3 * kTick - 1e-4f);

    // With the swordsman gone, the archer and the wizard are as near: the first in the roster wins.
    Swordsman().HeroDeath(DeathType::Killed);
    Frames(1);
    EXPECT_TRUE(enemy._aim == Archer().transform());
    EXPECT_TRUE(enemy.isWalking);
    EXPECT_EQ(enemy.anim->TriggerCount("walk"), walks + 1);
    EXPECT_EQ(enemy.agent->destination, Archer().transform().position());
}

TEST_F(EnemyTest, WithNoHeroAliveTheLastTargetStays) {
    // With no living hero to choose, the search leaves _aim as it was, so the enemy keeps walking
    // towards the fallen swordsman rather than losing its target.
    Enemy& enemy = Spawn({0, 0, 12});
    Frames(1);
    for (HeroScript* hero : heroes) hero->HeroDeath(DeathType::ForceDeath);
    Frames(5);
    EXPECT_TRUE(enemy._aim == Swordsman().transform());
    EXPECT_TRUE(enemy.isWalking);
}

TEST_F(EnemyTest, HitsTheNearestLivingHeroInReachAboutEveryThreeSeconds) {
    // All four heroes are within reach; the swordsman is nearest, then the wizard.
    Enemy& enemy = Spawn({0.8f, 0, 1.2f});
    Frames(1);
    EXPECT_EQ(log.Count("CheckTurret"), 1);
    EXPECT_EQ(log.Count("HeroInAttackArea"), 4);
    EXPECT_TRUE(enemy._hero.Is(&Swordsman()));
    EXPECT_FALSE(enemy.isWalking);

    std::vector<float> hits;
    float health = HealthOf(Swordsman());
    const float first = Now();
    // The first hit fell in the frame before the loop, so it is entered by hand at 0; the loop
    // catches the ones at 3.1, 6.2 and 9.3 seconds, and the next would come at 12.4, past its ten.
    hits.push_back(0);
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        if (HealthOf(Swordsman()) < health) hits.push_back(Now() - first);
        health = HealthOf(Swordsman());
    }
    ASSERT_EQ(hits.size(), 4u);
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i], 3.1f * static_cast<float>(i), kTick + 1e-3f);
    EXPECT_FLOAT_EQ(HealthOf(Swordsman()), kHeroHealth - 4 * 7);
    EXPECT_FLOAT_EQ(HealthOf(Wizard()), kHeroHealth);
    EXPECT_EQ(enemy.anim->TriggerCount("attack"), 4);

    Swordsman().HeroDeath(DeathType::Killed);
    // The loop stopped at 10 seconds, so three more cover the hit due at 12.4 and no other, which
    // the wizard takes as the nearest one left.
    Frames(60 * 3);
    EXPECT_TRUE(enemy._hero.Is(&Wizard()));
    EXPECT_FLOAT_EQ(HealthOf(Wizard()), kHeroHealth - 7);
    EXPECT_FLOAT_EQ(HealthOf(Archer()), kHeroHealth);
}

// Which heroes an enemy can hit follows their objects' colliders and tags from one frame to the
// look to the next: a collider taken away, a new one added, a tag changed and changed back.
TEST_F(EnemyTest, HeroesInReachFollowTheirCollidersAndTags) {
    Spawn({0.8f, 0, 1.2f});
    // The heroes in reach at the enemy's next look (it looks once an attack cycle).
    const auto inReachAtNextLook = [&] {
        const int before = log.Count("HeroInAttackArea");
        for (int i = 0; i < 60 * 4 && log.Count("HeroInAttackArea") == before; ++i) Frames(1);
        return log.Count("HeroInAttackArea") - before;
    };
    ASSERT_EQ(inReachAtNextLook(), 4);
    engine::SceneObject& swordsman = Swordsman().gameObject();
    scene.Destroy(*swordsman.GetComponent<engine::Collider>());
    EXPECT_EQ(inReachAtNextLook(), 3);
    EXPECT_EQ(inReachAtNextLook(), 3);
    swordsman.AddComponent<engine::Collider>().SetRadius(0.6f);
    EXPECT_EQ(inReachAtNextLook(), 4);
    swordsman.SetTag("Untagged");
    EXPECT_EQ(inReachAtNextLook(), 3);
    swordsman.SetTag("Hero");
    EXPECT_EQ(inReachAtNextLook(), 4);
}

TEST_F(EnemyTest, TheAttackCycleWaitsWhileThePlayerPauses) {
    Enemy& enemy = Spawn({0, 0, 3.5f});
    Frames(1);
    ASSERT_FLOAT_EQ(HealthOf(Swordsman()), kHeroHealth - 7);
    Frames(60);
    flow->PauseGame();
    EXPECT_TRUE(enemy.isEnemyPaused);
    EXPECT_FLOAT_EQ(enemy.speed, 0);
    // Six seconds are nearly two cycles; unchanged health shows that no hit lands while paused.
    Frames(60 * 6);
    EXPECT_FLOAT_EQ(HealthOf(Swordsman()), kHeroHealth - 7);

    flow->ContinueGame();
    // The next hit is due 1.6 seconds after continuing. With the 1 second before the pause that
    // makes 2.6, half a second short of a full 3.1 cycle, so the cycle does not simply freeze and
    // resume where it stood. The wait below gives up after 5 seconds so that a missing hit fails
    // the test instead of hanging it.
    const float resumed = Now();
    EXPECT_FALSE(enemy.isEnemyPaused);
    EXPECT_FLOAT_EQ(enemy.speed, 3);
    while (HealthOf(Swordsman()) == kHeroHealth - 7 && Now() < resumed + 5) Frames(1);
    EXPECT_NEAR(Now() - resumed, 1.6f, 2 * kTick);
}

TEST_F(EnemyTest, DamageIsLoggedClampedAtZeroAndShownOnTheBar) {
    Enemy& enemy = Spawn({0, 0, 15});
    Frames(1);
    ASSERT_FALSE(enemy.HealthBarShown());

    // The log keeps the fraction and health drops by all of it, while the popup cuts 12.5 to a
    // whole -12.
    enemy.TakeDamage(12.5f);
    EXPECT_TRUE(log.Contains("Enemy Damaged: 12.5"));
    EXPECT_FLOAT_EQ(enemy.health, 27.5f);
    EXPECT_TRUE(enemy.HealthBarShown());
    EXPECT_FLOAT_EQ(enemy.HealthBarFill(), 1) << "the bar runs down from full";
    const auto popups = scene.FindAll<MobsVisualDamageScript>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->text, "-12");
    EXPECT_FALSE(popups[0]->isCrit);

    // The shown amount runs after health: within a second it goes from 40 to at most 27.5 but
    // stays above 25.85, which leaves room for a step that carries it a little past the target.
    Frames(60);
    EXPECT_LE(enemy.cur_healthbar_amount, 27.5f);
    EXPECT_GT(enemy.cur_healthbar_amount, 27.5f * 0.94f);
    EXPECT_FLOAT_EQ(enemy.HealthBarFill(), enemy.cur_healthbar_amount / 40);
    EXPECT_TRUE(enemy.IsAlive);

    enemy.TakeDamage(100);
    EXPECT_FLOAT_EQ(enemy.health, 0);
}

// The bar is the enemy's own: a hit shows it without making anything, it runs down to what the
// health is and hides once run down to nothing, and a hit after that shows it again.
TEST_F(EnemyTest, TheBarShowsOnAHitRunsDownAndHidesOnceEmpty) {
    Enemy& enemy = Spawn({0, 0, 15});
    Frames(1);
    // Objects are counted before the hit to show that the bar exists already: only the popup may
    // add to the count.
    const std::size_t objects = scene.ObjectCount();
    enemy.TakeDamage(10);
    EXPECT_TRUE(enemy.HealthBarShown());
    EXPECT_EQ(scene.ObjectCount(), objects + 1) << "the damage popup alone";

    scene.RunFor(3);
    EXPECT_TRUE(enemy.HealthBarShown());
    EXPECT_LE(enemy.HealthBarFill(), 30.0f / 40) << "run down to the health left";
    EXPECT_GT(enemy.HealthBarFill(), 30.0f / 40 * 0.94f) << "and no further";

    enemy.TakeDamage(30);  // the killing hit: the bar runs down to nothing as the enemy sinks
    Frames(1);
    EXPECT_TRUE(enemy.HealthBarShown());
    EXPECT_LT(enemy.HealthBarFill(), 0.75f);
    for (int i = 0; i < 300 && enemy.HealthBarShown(); ++i) Frames(1);
    EXPECT_FALSE(enemy.HealthBarShown()) << "hidden once run down";
    EXPECT_LE(enemy.cur_healthbar_amount, 0.01f);
}

// The effect where an enemy fell goes back to the pool of parts once done, and plays again where
// the next one falls: deaths that go on make no effect each.
TEST_F(EnemyTest, TheEffectWhereAnEnemyFellPlaysAgainWhereTheNextFalls) {
    Enemy& first = Spawn({0, 0, 15});
    Frames(1);
    first.TakeDamage(1000);
    Frames(1);
    ASSERT_TRUE(first.enemy_death_effect);
    // The Ref is to the effect's own object, not reached through the enemy, because the enemy is
    // destroyed before the effect is looked at again.
    const engine::Ref<engine::SceneObject> effect(first.enemy_death_effect->gameObject());
    EXPECT_TRUE(first.enemy_death_effect->isPlaying);
    scene.RunFor(4.5f);  // the fallen has sunk and gone too, its bar back in the pool
    ASSERT_TRUE(effect) << "kept for the next death";
    EXPECT_FALSE(effect->activeSelf()) << "done after its three seconds";

    const std::size_t made = scene.partsPool().Made();
    // The next enemy stands elsewhere, so that a reused effect left in its old place would be
    // noticed.
    Enemy& next = Spawn({6, 0, -15});
    Frames(1);
    next.TakeDamage(1000);
    Frames(1);
    ASSERT_TRUE(next.enemy_death_effect);
    EXPECT_EQ(&next.enemy_death_effect->gameObject(), effect.Get());
    EXPECT_EQ(scene.partsPool().Made(), made) << "no new effect";
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(next.enemy_death_effect->isPlaying);
    EXPECT_NEAR(engine::Vector3::Distance(effect->transform().position(), next.transform().position()), 0, 1e-4f)
        << "it stands where the next one fell";
    // Checks 2.5 and 3.5 seconds after the second death bracket the effect's three seconds.
    scene.RunFor(2.5f);
    EXPECT_TRUE(effect->activeSelf()) << "its three seconds count afresh";
    scene.RunFor(1.0f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(EnemyTest, CriticalDamageShowsTheCritMarkerWithoutLogOrBar) {
    Enemy& enemy = Spawn({0, 0, 15});
    Frames(1);
    // 15.9 is cut to -15, not rounded to -16, while health loses the full 15.9, leaving 24.1.
    enemy.TakeCritDamage(15.9f);
    EXPECT_FLOAT_EQ(enemy.health, 40 - 15.9f);
    EXPECT_FALSE(log.ContainsSubstring("Enemy Damaged"));
    EXPECT_FALSE(enemy.HealthBarShown());
    const auto popups = scene.FindAll<MobsVisualDamageScript>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->text, "-15");
    EXPECT_TRUE(popups[0]->isCrit);
    const auto markers = scene.FindAll<MobsVisualCritScript>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(markers[0]->isShown);
}

TEST_F(EnemyTest, PopupsComeBackFromThePoolWithTheirOwnLookAndText) {
    // A crit's popup and marker, a plain hit's popup and the kill's reward popup, each back in
    // the pool once done; the next hits and kill show the same objects with what they have to
    // say now, and nothing new is made.
    Enemy& first = Spawn({0, 0, 15});
    Frames(1);
    first.TakeCritDamage(15.9f);
    // The crit leaves 24.1, so this hit kills and adds the reward popup beside the two damage
    // popups.
    first.TakeDamage(100);
    Frames(2);
    ASSERT_EQ(CountOf<MobsVisualDamageScript>(), 2);
    ASSERT_EQ(CountOf<MobsVisualRewardScript>(), 1);
    const engine::Ref<engine::SceneObject> marker(scene.FindAll<MobsVisualCritScript>().at(0)->gameObject());
    const engine::Ref<engine::SceneObject> reward(scene.FindAll<MobsVisualRewardScript>().at(0)->gameObject());
    scene.RunFor(1.5f);
    ASSERT_EQ(CountOf<MobsVisualDamageScript>() + CountOf<MobsVisualCritScript>() + CountOf<MobsVisualRewardScript>(),
              0);
    ASSERT_TRUE(marker && reward) << "kept for the next hits";
    const std::size_t made = scene.popupPool().Made();

    // A modifier of 1 and no gold make the reward text predictable: 4 silver reads +4.0 with a
    // single sprite.
    wallet->SilverModifier = 1;
    EnemyConfig paying = Group(EnemyType::Easy, 1, 40, 7, 3);
    paying.rewardSilver = 4;
    paying.rewardGold = 0;
    Enemy& second = Spawn({0, 0, -15}, paying);
    Frames(1);
    second.TakeDamage(7);
    const auto popups = scene.FindAll<MobsVisualDamageScript>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->text, "-7");
    EXPECT_FALSE(popups[0]->isCrit);
    // Scale and colour are checked because the object may last have served a crit, and that look
    // must not carry over.
    EXPECT_FLOAT_EQ(popups[0]->scale, 1);
    EXPECT_FLOAT_EQ(popups[0]->color.g, 1) << "white again";
    second.TakeCritDamage(50);
    Frames(2);
    const auto markers = scene.FindAll<MobsVisualCritScript>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(marker.Is(&markers[0]->gameObject()));
    const auto rewards = scene.FindAll<MobsVisualRewardScript>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(reward.Is(&rewards[0]->gameObject()));
    EXPECT_EQ(rewards[0]->text, "+4.0<sprite index=0>");
    EXPECT_EQ(scene.popupPool().Made(), made);
}

TEST_F(EnemyTest, HitsBelowOneShowNothingAndNeverKill) {
    // Half a point is paired with health well above it and with health it uses up exactly. In the
    // second pairing health reaches 0, yet the enemy lives on, because a hit under 1 makes no
    // popup and goes without the death check.
    const struct {
        bool crit;
        float health;
    } cases[] = {{false, 10}, {false, 0.5f}, {true, 10}, {true, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.crit ? "crit " : "plain ") << c.health);
        Enemy& enemy = Spawn({0, 0, 15}, Group(EnemyType::Easy, 1, c.health));
        Frames(1);
        const int killed = waves->enemiesKilled;
        if (c.crit)
            enemy.TakeCritDamage(0.5f);
        else
            enemy.TakeDamage(0.5f);
        EXPECT_FLOAT_EQ(enemy.health, c.health - 0.5f);
        Frames(3);
        EXPECT_EQ(CountOf<MobsVisualDamageScript>(), 0);
        EXPECT_TRUE(enemy.IsAlive) << "no death check without a popup";
        EXPECT_EQ(waves->enemiesKilled, killed);
        enemy.DeleteEnemy();
    }
}

TEST_F(EnemyTest, DiesOneFrameAfterTheKillingHitAndOnlyOnce) {
    const struct {
        const char* name;
        bool listed;
        int hits;
        float silver;
        int rewardPopups;
    } cases[] = {{"wave enemy", true, 1, 11, 1},
                 {"two killing hits in one frame", true, 2, 11, 1},
                 {"background enemy", false, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whether the enemy is listed is settled at the spawn, so the flag is set from the case
        // just for that moment and switched on again below.
        flow->isGameStarted = c.listed;
        EnemyConfig group = Group(EnemyType::Easy, 1, 40, 7, 3);
        group.rewardSilver = 11;
        Enemy& enemy = Spawn({0, 0, 15}, group);
        int killedEvents = 0;
        enemy.OnEnemyKilled.Subscribe([&] { ++killedEvents; });
        Frames(1);
        flow->isGameStarted = true;  // the reward popup needs a run; only listing decides payment
        // Wallet, kill count and popups carry over from case to case, so each is compared with its
        // value just before the hits.
        const float silver = wallet->CurrentSilverNumber;
        const int killed = waves->enemiesKilled;
        const int popupsBefore = CountOf<MobsVisualRewardScript>();

        // Both hits come before any frame has run: the second finds health at 0 and the enemy
        // still alive, and must not bring a second payment or kill event.
        for (int i = 0; i < c.hits; ++i) enemy.TakeDamage(1000);
        EXPECT_TRUE(enemy.IsAlive);
        Frames(1);
        EXPECT_FALSE(enemy.IsAlive);
        EXPECT_EQ(killedEvents, 1);
        EXPECT_EQ(waves->enemiesKilled, killed + 1) << "the wave counts every enemy it spawned";
        EXPECT_FLOAT_EQ(wallet->CurrentSilverNumber, silver + c.silver);
        EXPECT_EQ(CountOf<MobsVisualRewardScript>() - popupsBefore, c.rewardPopups);
        EXPECT_FALSE(waves->IsListed(enemy));
        EXPECT_TRUE(enemy.death_sound->isPlaying);
        ASSERT_TRUE(enemy.enemy_death_effect);
        EXPECT_TRUE(enemy.enemy_death_effect->isPlaying);
        EXPECT_EQ(enemy.enemy_death_effect->transform().parent(), nullptr) << "the effect stays where the enemy fell";
    }
}

TEST_F(EnemyTest, TheRewardPopupShowsThePaymentWithTheWalletsModifiers) {
    auto drops = std::make_shared<EnemyDiamondConfig>();
    drops->enemies_and_diamonds_settings = {{EnemyType::Easy, 2, 1.0f}};
    flow->EnemyDiamondConfig = drops;
    // Silver 2 becomes 3 and gold 1 becomes 2, while the 2 diamonds, rolled at the spawn, take no
    // modifier.
    wallet->SilverModifier = 1.5f;
    wallet->GoldModifier = 2;
    Enemy& enemy = Spawn({0, 0, 15});
    Frames(1);
    enemy.TakeDamage(1000);
    Frames(1);
    const auto popups = scene.FindAll<MobsVisualRewardScript>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FLOAT_EQ(popups[0]->silver, 2 * 1.5f);
    EXPECT_FLOAT_EQ(popups[0]->gold, 1 * 2.0f);
    EXPECT_EQ(popups[0]->diamonds, 2);
}

TEST_F(EnemyTest, AFallenEnemySinksThreeUnitsAndIsRemoved) {
    const engine::Ref<Enemy> enemy = Spawn({0, 0, 15});
    Frames(1);
    enemy->TakeDamage(1000);
    Frames(1);
    // The checkpoints are counted from the death frame, and fell + t - Now() keeps any rounding of
    // a RunFor to whole frames from adding up.
    const float fell = Now();
    // The death animation starts about 0.2 seconds in, and sinking at 1.5 units a second from
    // about 2.2: 1.5 units down at 3.2 seconds, 3 units at 4.2, then the object goes.
    const float y0 = enemy->transform().position().y;
    EXPECT_FALSE(enemy->agent->enabled());
    EXPECT_FLOAT_EQ(enemy->speed, 0);
    EXPECT_FLOAT_EQ(enemy->health, 0);

    // Either of two death triggers may be picked, so only their sum is fixed.
    const auto deathTriggers = [&] { return enemy->anim->TriggerCount("death") + enemy->anim->TriggerCount("death2"); };
    scene.RunFor(0.15f);
    EXPECT_EQ(deathTriggers(), 0);
    scene.RunFor(0.1f);
    EXPECT_EQ(deathTriggers(), 1);
    scene.RunFor(fell + 2.15f - Now());
    EXPECT_FLOAT_EQ(enemy->transform().position().y, y0) << "it lies still for two seconds";
    scene.RunFor(fell + 3.2f - Now());
    EXPECT_NEAR(enemy->transform().position().y, y0 - 1.5f, 3 * 1.5f * kTick);
    scene.RunFor(fell + 4.15f - Now());
    ASSERT_TRUE(enemy);
    EXPECT_NEAR(enemy->transform().position().y, y0 - 3, 6 * 1.5f * kTick);
    scene.RunFor(0.1f);
    EXPECT_FALSE(enemy) << "destroyed once it has sunk";
}

TEST_F(EnemyTest, TheRunsEndRemovesLivingEnemiesWithoutPaying) {
    const engine::Ref<Enemy> enemy = Spawn({0, 0, 15});
    int killedEvents = 0;
    enemy->OnEnemyKilled.Subscribe([&] { ++killedEvents; });
    Frames(1);
    const float gold = wallet->GoldNumber;
    // The run's end makes the enemy fall and vanish like a killed one, but skips the kill event,
    // the count and the payment.
    flow->EndGame();
    EXPECT_FALSE(enemy->IsAlive);
    EXPECT_FLOAT_EQ(enemy->speed, 0);
    EXPECT_EQ(killedEvents, 0);
    EXPECT_EQ(waves->enemiesKilled, 0);
    EXPECT_FLOAT_EQ(wallet->GoldNumber, gold);
    scene.RunFor(4.5f);
    EXPECT_FALSE(enemy);
}

TEST_F(EnemyTest, PauseAndContinueRestoreTheSpeedAndADisabledEnemyIsLeftAlone) {
    Enemy& walking = Spawn({0, 0, 15});
    Enemy& disabled = Spawn({3, 0, 15});
    Frames(1);
    // Disabling takes it out of those the flow pauses and continues, so its speed stays 3;
    // enabling puts it back.
    disabled.SetEnabled(false);

    flow->PauseGame();
    EXPECT_TRUE(walking.isEnemyPaused);
    EXPECT_FLOAT_EQ(walking.speed, 0);
    EXPECT_FALSE(disabled.isEnemyPaused);
    EXPECT_FLOAT_EQ(disabled.speed, 3);
    Frames(2);
    EXPECT_FLOAT_EQ(walking.agent->speed, 0) << "a paused enemy stands";

    flow->ContinueGame();
    EXPECT_FALSE(walking.isEnemyPaused);
    EXPECT_FLOAT_EQ(walking.speed, 3);
    Frames(2);
    EXPECT_FLOAT_EQ(walking.agent->speed, 3);

    disabled.SetEnabled(true);
    flow->PauseGame();
    EXPECT_TRUE(disabled.isEnemyPaused) << "enabled again, it listens again";
}

TEST_F(EnemyTest, AnimationsSetTheirTriggers) {
    Enemy& enemy = Spawn({0, 0, 15});
    engine::Animator& anim = *enemy.anim;
    const struct {
        EnemyAnimation animation;
        const char* trigger;
    } cases[] = {{EnemyAnimation::Idle, "idle"}, {EnemyAnimation::Walk, "walk"}, {EnemyAnimation::Attack, "attack"}};
    for (const auto& c : cases) {
        enemy.PlayAnim(c.animation);
        EXPECT_EQ(anim.lastTrigger, c.trigger);
    }
    const std::size_t before = anim.TotalTriggers();
    enemy.PlayAnim(EnemyAnimation::Hit);
    EXPECT_EQ(anim.TotalTriggers(), before);

    // At even odds 400 plays give about 200 of each; the allowance of 50 is five standard
    // deviations, so chance hardly ever fails it.
    constexpr int kDeaths = 400;
    for (int i = 0; i < kDeaths; ++i) enemy.PlayAnim(EnemyAnimation::Death);
    const int death = anim.TriggerCount("death"), death2 = anim.TriggerCount("death2");
    EXPECT_EQ(death + death2, kDeaths);
    EXPECT_NEAR(death, kDeaths / 2, kDeaths / 8);
}

}  // namespace
