/*
 * Checks how heroes pick targets, how their projectiles deal damage and return for reuse, and how
 * attack values and probability checks behave. The target tests let a few frames run and then read
 * currentTarget, or call the search by hand through a probe. The projectile tests wait with
 * RunUntil for a health change or a flying Bullet and then compare exact health. Attack speeds
 * near zero give long waits between attacks, so a test sees a single shot or next to no damage
 * while it moves, kills or adds enemies itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "heroes/Bullet.h"
#include "heroes/HeroTestScene.h"

namespace {

class AttackTest : public test::HeroTestScene {
protected:
    // Every projectile in flight.
    std::vector<Bullet*> Bullets() const { return scene.FindAll<Bullet>(); }
};

TEST_F(AttackTest, TheSearchChoosesTheNearestLivingEnemyAndTheFirstQueriedAmongEquals) {
    SwordsmanScript& swordsman = *heroes.swordsman;  // at (0, 0, 1.5)
    // Tiny damage and a wait of 1 / 0.001 = 1000 s between attacks keep the swordsman from
    // disturbing the enemies' health during the test.
    Start(swordsman, {0.001f, 0.001f});
    swordsman.attackManager->SetUpAttackRadius(10);
    // Distances from the swordsman: 6 here, 3 for both of the next two, 1 for the dead one and
    // 28.5 for the one out of reach.
    Enemy& far = SpawnEnemy({0, 0, 7.5f});
    Enemy* first = &SpawnEnemy({3, 0, 1.5f});
    Enemy* twin = &SpawnEnemy({-3, 0, 1.5f});
    SpawnEnemy({0, 0, 2.5f}, 0);  // nearer, but dead
    SpawnEnemy({0, 0, 30});       // out of reach
    Frames(3);
    // Of two at the same distance, the one the sphere query answers first. That order is the
    // grid's, not creation order: the twin made second is the first answered here (checked, so
    // that a search going by creation order would fail), and it must win.
    const auto answered = scene.physics().OverlapSphere(swordsman.transform().position(), 10);
    const auto place = [&answered](Enemy* e) {
        return std::find_if(answered.begin(), answered.end(),
                            [e](engine::Collider* c) { return c->GetComponent<Enemy>() == e; }) -
               answered.begin();
    };
    ASSERT_LT(place(twin), place(first)) << "the arrangement no longer tells grid order from creation order";
    // From here `first` means the one the query answers first, whatever the order of creation.
    std::swap(first, twin);
    EXPECT_TRUE(swordsman.attackManager->currentTarget.Is(first));
    first->TakeDamage(1e6f);
    Frames(3);
    EXPECT_TRUE(swordsman.attackManager->currentTarget.Is(twin));
    twin->TakeDamage(1e6f);
    Frames(3);
    EXPECT_TRUE(swordsman.attackManager->currentTarget.Is(&far)) << "never the dead one nearer";
}

// An attack component whose search a test can run by hand.
struct SearchProbe final : AttackManagerBase {
    using AttackManagerBase::FindNearestLivingEnemy;
};

// A search asked again, after whatever may have changed in between, answers what a search on a
// fresh component would: the nearest living enemy in reach, as the sphere query and the enemies'
// health say now.
TEST_F(AttackTest, ASearchAskedAgainAnswersWhatAFreshSearchWould) {
    // The reference answer keeps nothing between calls: it walks the sphere query, skips what is
    // not a living enemy and measures to the collider's centre. The strict less-than keeps the
    // earlier one when two are equally far.
    const auto expected = [this](const SearchProbe& probe) -> Enemy* {
        const engine::Vector3 center = probe.transform().position();
        Enemy* best = nullptr;
        float bestDistance = 0;
        for (engine::Collider* c : scene.physics().OverlapSphere(center, probe.GetAttackRadius())) {
            Enemy* enemy = c->gameObject().CompareTag("Enemy") ? c->GetComponent<Enemy>() : nullptr;
            if (!enemy || enemy->health <= 0) continue;
            const float d = engine::Vector3::Distance(c->WorldCenter(), center);
            if (!best || d < bestDistance) {
                best = enemy;
                bestDistance = d;
            }
        }
        return best;
    };
    // A probe at x with a dead enemy 1 away, the nearest living 2 away and another 4 away.
    struct Field {
        float x;
        SearchProbe* probe;
        Enemy *dead, *nearest, *farther;
    };
    // Apart from the first, each change alters one kind of thing that an answer kept from the
    // earlier search could depend on: health, who is there, positions or reach. With reach 1
    // neither living enemy, at 2 and 4, can be found, so growing it goes from nobody to the
    // nearest and shrinking it does the reverse.
    const struct {
        const char* what;
        float radius;
        std::function<void(Field&)> change;
    } cases[] = {
        {"nothing", 10, [](Field&) {}},
        {"the nearest dies", 10, [](Field& f) { f.nearest->TakeDamage(1e6f); }},
        {"the dead one nearer lives again", 10, [](Field& f) { f.dead->health = 50; }},
        {"a nearer one arrives", 10,
         [this](Field& f) {
             SpawnEnemy({f.x + 0.5f, 0, 0});
         }},
        {"the nearest steps away, and positions are taken again", 10,
         [this](Field& f) {
             f.nearest->transform().SetPosition({f.x + 30, 0, 0});
             // The move has to reach the physics before the query is asked again; the enemy at 4
             // is then the nearest living one.
             scene.physics().SyncTransforms();
         }},
        {"the searcher moves", 10,
         [](Field& f) {
             // From 4.5 the living enemies at 2 and 4 are 2.5 and 0.5 away, so the answer changes
             // from `nearest` to `farther`.
             f.probe->transform().SetPosition({f.x + 4.5f, 0, 0});
         }},
        {"the reach grows", 1, [](Field& f) { f.probe->SetUpAttackRadius(10); }},
        {"the reach shrinks", 10, [](Field& f) { f.probe->SetUpAttackRadius(1); }},
        {"everyone in reach dies", 10,
         [](Field& f) {
             f.nearest->TakeDamage(1e6f);
             f.farther->TakeDamage(1e6f);
         }},
    };
    // Before any enemy was ever seen, and once the first has come.
    {
        engine::SceneObject& o = Create("probe before any enemy");
        o.transform().SetPosition({-1000, 0, 0});
        auto& probe = o.AddComponent<SearchProbe>();
        ASSERT_EQ(probe.FindNearestLivingEnemy(), nullptr);
        // Asked twice, so that an empty answer has already been repeated before the first enemy
        // arrives and must not be held on to.
        ASSERT_EQ(probe.FindNearestLivingEnemy(), nullptr);
        Enemy& first = SpawnEnemy({-1002, 0, 0});
        EXPECT_EQ(probe.FindNearestLivingEnemy(), &first);
    }
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on its own stretch of ground, far from the heroes and the other cases.
        x += 1000;
        engine::SceneObject& o = Create(std::string("probe: ") + c.what);
        o.transform().SetPosition({x, 0, 0});
        Field f{x, &o.AddComponent<SearchProbe>(), nullptr, nullptr, nullptr};
        f.probe->SetUpAttackRadius(c.radius);
        f.dead = &SpawnEnemy({x + 1, 0, 0}, 0);
        f.nearest = &SpawnEnemy({x + 2, 0, 0});
        f.farther = &SpawnEnemy({x + 4, 0, 0});
        Enemy* const first = f.probe->FindNearestLivingEnemy();
        ASSERT_EQ(first, expected(*f.probe));
        ASSERT_EQ(f.probe->FindNearestLivingEnemy(), first) << "the same question over the same snapshot";
        c.change(f);
        EXPECT_EQ(f.probe->FindNearestLivingEnemy(), expected(*f.probe));
    }
}

TEST_F(AttackTest, TheTargetIsKeptWhenNobodyIsInReach) {
    WizardScript& wizard = *heroes.wizard;
    Start(wizard, {0.001f, 0.001f});
    Enemy& enemy = SpawnEnemy({1.5f, 0, 5});
    Frames(2);
    ASSERT_TRUE(wizard.attackManager->currentTarget.Is(&enemy));
    // 80 away, where the search finds nobody; an empty result must leave the earlier target in
    // place.
    enemy.transform().SetPosition({1.5f, 0, 80});
    Frames(5);
    EXPECT_TRUE(wizard.attackManager->currentTarget.Is(&enemy));
}

TEST_F(AttackTest, ACritMultipliesOnlyTheDirectHitAndTheSplashSparesTheAim) {
    // A fireball that is critical for certain: 20 x 3 to its aim, 50 % of 20 to a neighbour.
    WizardScript& wizard = *heroes.wizard;  // at (1.5, 0, 0)
    // Damage 20, a crit chance of 1 and a modifier of 3; the wait of 100 s between attacks leaves
    // room for one fireball in the test.
    Start(wizard, {20, 0.01f, 1, 3});
    wizard.AoeDamagePercent = 50;
    Enemy& aim = SpawnEnemy({1.5f, 0, 6}, 1000);
    Enemy& neighbour = SpawnEnemy({2.5f, 0, 6.6f}, 1000);
    Enemy& outside = SpawnEnemy({1.5f, 0, 9.5f}, 1000);
    ASSERT_TRUE(RunUntil([&] { return aim.health < 1000; }, 3));
    // A splash on the aim as well would leave 930. The neighbour is about 1.2 from the aim and
    // loses 10, without the crit; the third stands 3.5 away and loses nothing.
    EXPECT_FLOAT_EQ(aim.health, 1000 - 60);
    EXPECT_FLOAT_EQ(neighbour.health, 1000 - 10);
    EXPECT_FLOAT_EQ(outside.health, 1000);
    EXPECT_TRUE(log.Contains("isCrit: True"));
}

TEST_F(AttackTest, AFireballThatTouchesABystanderHurtsOnlyByItsSplash) {
    WizardScript& wizard = *heroes.wizard;
    Start(wizard, {20, 0.01f, 0, 3});
    wizard.AoeDamagePercent = 50;
    Enemy& aim = SpawnEnemy({1.5f, 0, 8}, 1000);
    Frames(1);
    ASSERT_TRUE(wizard.attackManager->currentTarget.Is(&aim));
    // Someone steps into the fireball's path once it is on its way.
    ASSERT_TRUE(RunUntil([&] { return !Bullets().empty(); }, 1));
    // Added after launch, so the fireball keeps its aim and merely meets this one on the way.
    Enemy& bystander = SpawnEnemy({1.5f, 0, 3}, 1000);
    Enemy& beside = SpawnEnemy({2.5f, 0, 3.5f}, 1000);
    ASSERT_TRUE(RunUntil([&] { return bystander.health < 1000; }, 2));
    // Both lose 50 % of 20 = 10: the one touched gets no direct hit, because it is not the aim.
    EXPECT_FLOAT_EQ(bystander.health, 990);
    EXPECT_FLOAT_EQ(beside.health, 990);
    EXPECT_FLOAT_EQ(aim.health, 1000) << "its aim takes nothing";
    Frames(2);
    EXPECT_TRUE(Bullets().empty()) << "spent on the first contact";
}

TEST_F(AttackTest, ASpentProjectileHidesAtOnceAndFliesAgainWithItsExplosionOnceThatHasPlayed) {
    WizardScript& wizard = *heroes.wizard;  // at (1.5, 0, 0)
    Start(wizard, {20, 0.25f, 0, 3});       // a fireball every 4 s
    Enemy& aim = SpawnEnemy({1.5f, 0, 8}, 1000);
    ASSERT_TRUE(RunUntil([&] { return !Bullets().empty(); }, 2));
    // Taken while the fireball flies, because Bullets() no longer lists it once it is spent.
    const engine::Ref<engine::SceneObject> fireball(Bullets()[0]->gameObject());
    const engine::Ref<engine::ParticleEffect> explosion = Bullets()[0]->bullet_explosion;
    ASSERT_TRUE(RunUntil([&] { return aim.health < 1000; }, 2));
    EXPECT_FLOAT_EQ(aim.health, 980);
    EXPECT_TRUE(Bullets().empty()) << "spent on the first contact";
    ASSERT_TRUE(fireball && explosion);
    EXPECT_FALSE(fireball->activeSelf());
    EXPECT_TRUE(explosion->isPlaying);
    // An explosion still under the hidden fireball would be inactive with it, so it is detached
    // while it plays.
    EXPECT_EQ(explosion->transform().parent(), nullptr) << "left where it struck";
    EXPECT_TRUE(explosion->gameObject().activeInHierarchy());
    // The pool's count is kept to show that the second shot makes no new object.
    const std::size_t made = scene.pool().Made();

    // A tenth of a second past the explosion's length, after which it must hang under its hidden
    // fireball again, ready for reuse.
    scene.RunFor(Bullet::kExplosionSeconds + 0.1f, kFrame);
    EXPECT_FALSE(explosion->isPlaying);
    EXPECT_EQ(explosion->transform().parent(), &fireball->transform()) << "back with its projectile";
    EXPECT_FALSE(explosion->gameObject().activeInHierarchy());

    // The next shot is the same fireball, and it hits as the first did.
    ASSERT_TRUE(RunUntil([&] { return !Bullets().empty(); }, 3));
    EXPECT_TRUE(fireball.Is(&Bullets()[0]->gameObject()));
    EXPECT_EQ(scene.pool().Made(), made);
    ASSERT_TRUE(RunUntil([&] { return aim.health < 980; }, 2));
    EXPECT_FLOAT_EQ(aim.health, 960);
}

TEST_F(AttackTest, AShotWhoseAimIsGoneFliesOnStraightAndIsPutAwayAfterAWhile) {
    WizardScript& wizard = *heroes.wizard;
    Start(wizard, {20, 0.01f, 0, 3});
    Enemy& aim = SpawnEnemy({1.5f, 0, 9.5f}, 1000);
    ASSERT_TRUE(RunUntil([&] { return !Bullets().empty(); }, 2));
    Bullet& fireball = *Bullets()[0];
    scene.Destroy(aim.gameObject());
    // The destruction is given a frame to take effect before the reference to the aim is tested.
    Frames(1);
    ASSERT_FALSE(fireball.target);
    const engine::Vector3 before = fireball.transform().position();
    // Stops half a second short of the limit; the further second below ends about half a second
    // past it.
    scene.RunFor(Bullet::kStraySeconds - 0.5f, kFrame);
    ASSERT_EQ(Bullets().size(), 1u) << "still on its way";
    EXPECT_GT(engine::Vector3::Distance(before, fireball.transform().position()), 50);
    scene.RunFor(1, kFrame);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(AttackTest, TalentBonusesApplyToTheAttackValuesAndToTheirUpgrades) {
    ArcherScript& archer = *heroes.archer;
    talents->AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackSpeed, 0.5f);
    talents->AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::CritModifier, 1);
    Start(archer, {10, 2, 0.2f, 1.5f});
    // 2 x (1 + 0.5) = 3 and 1.5 x (1 + 1) = 3, while damage has no bonus and stays 10.
    EXPECT_FLOAT_EQ(archer.attackManager->GetAttackSpeed(), 3);
    EXPECT_FLOAT_EQ(archer.attackManager->GetCritModifier(), 3);
    EXPECT_FLOAT_EQ(archer.attackManager->GetAttackDamage(), 10);
    archer.HandleStandartParameterUpgrade(StandartChangableParameters::AttackSpeed, 4);
    // The upgrade replaces the base value and the bonus is applied afresh: 4 x 1.5 = 6, not 4 or
    // 7.
    EXPECT_FLOAT_EQ(archer.attackManager->GetAttackSpeed(), 6);
    EXPECT_TRUE(log.Contains("Parameter AttackSpeed was upgraded!"));
}

TEST_F(AttackTest, AnUntouchedAttackComponentHasItsDefaults) {
    const AttackManagerBase& attack = *heroes.healer->attackManager;
    EXPECT_FLOAT_EQ(attack.GetAttackDamage(), 10);
    EXPECT_FLOAT_EQ(attack.GetAttackSpeed(), 1);
    EXPECT_FLOAT_EQ(attack.GetAttackRadius(), 10);
}

TEST_F(AttackTest, ProbabilityChecksTreatOutOfRangeValuesByClass) {
    constexpr const char* kRangeError = "Вероятность должна быть в диапазоне от 0.0 до 1.0!";
    constexpr const char* kNegativeError = "Вероятность должна быть в диапазоне от 0.0";
    // The archer takes 1.5 as certain and logs nothing, while the swordsman and the wizard refuse
    // values above 1 with the range error. The ends 0 and 1 are valid for the healer. A null error
    // means the log must stay empty.
    const struct {
        const char* name;
        bool (*check)(float);
        float probability;
        bool result;
        const char* error;
    } cases[] = {
        {"archer above 1", &ArcherAttackManager::CheckProbability, 1.5f, true, nullptr},
        {"archer negative", &ArcherAttackManager::CheckProbability, -0.1f, false, kNegativeError},
        {"archer 1", &ArcherAttackManager::CheckProbability, 1, true, nullptr},
        {"swordsman above 1", &SwordsmanAttackManager::CheckProbability, 1.5f, false, kRangeError},
        {"wizard above 1", &WizardAttackManager::CheckProbability, 1.01f, false, kRangeError},
        {"healer negative", &HealerAttackManager::CheckProbability, -1, false, kRangeError},
        {"healer 1", &HealerAttackManager::CheckProbability, 1, true, nullptr},
        {"healer 0", &HealerAttackManager::CheckProbability, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(c.check(c.probability), c.result) << c.name;
        if (c.error)
            EXPECT_TRUE(log.Contains(c.error)) << c.name;
        else
            EXPECT_TRUE(log.Texts().empty()) << c.name;
    }
}

}  // namespace
