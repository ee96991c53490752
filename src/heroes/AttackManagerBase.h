#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "engine/Transform.h"

class HeroScript;
class Enemy;
namespace engine {
class Collider;
class Physics;
}  // namespace engine

// A hero's attack component: the attack parameters with their talent bonuses, run upgrades to
// them, and what the three fighting heroes share: the target search every 0.02 s and the
// projectile they fire. The healer's component uses only the parameters.
class AttackManagerBase : public engine::Component {
public:
    // Set by the hero's TurnTurretActivation and by TurnTurretActiveStatus.
    bool isAttackPaused = false;

    // Fighting heroes (scene-set): the base time between two attacks, where projectiles start,
    // the projectile, the shot's sound.
    float attackInterval = 1;
    engine::Ref<engine::Transform> firePoint;
    const engine::Template* bulletPrefab = nullptr;
    engine::Ref<engine::SoundSource> attackSound;
    // The enemy being attacked; kept when no enemy is in reach.
    engine::Ref<Enemy> currentTarget;

    // Stores the values with the hero's talent bonuses (the kinds then restart their loop).
    virtual void Initialize(float attackDamage, float attackSpeed, float critChance, float critModifier,
                            HeroScript& _hero_manager);
    // A run upgrade of AttackDamage, AttackSpeed, CritChance or CritModifier, with its talent bonus.
    virtual void UpgradeParameter(StandartChangableParameters parameter, float value);
    virtual void SetUpAttackRadius(float radius) { AttackRadius = radius; }

    float GetAttackDamage() const { return AttackDamage; }
    float GetCurAttackDamage() const { return AttackDamage; }
    float GetAttackSpeed() const { return AttackSpeed; }
    float GetAttackRadius() const { return AttackRadius; }
    float GetCritChance() const { return CritChance; }
    float GetCritModifier() const { return CritModifier; }
    bool IsAttackingSomeoneNow() const { return isAttackingSomeoneNow; }
    void TurnTurretActiveStatus(bool turn) { isAttackPaused = !turn; }
    // Starts one more target search (the healer restarts its heal loop instead).
    virtual void StartCheckingEnemies() { StartSequence(CheckForEnemies()); }

    void Inspect(engine::Inspector& in) const override;

protected:
    // The target search of the fighting heroes, for the component's life: every 0.02 s of game
    // time the nearest living enemy within AttackRadius becomes the target, and an attack starts
    // when none is running; while the hero is dead it looks once a second.
    engine::Sequence CheckForEnemies();
    // The nearest living enemy within AttackRadius (the earliest the query returned among equal
    // distances), or nullptr.
    Enemy* FindNearestLivingEnemy();
    // The enemy on an enemy's collider, through the cache.
    Enemy* EnemyOf(engine::Collider& collider);
    // The hero the search works for (the kind's own scene-set reference).
    virtual HeroScript* SearchingHero() const { return heroScript.Get(); }
    // The kind's attack sequence, started by the search when no attack runs.
    virtual engine::Sequence AttackTarget();
    // Drops a target that has died since it was chosen; answers whether one is left.
    bool KeepLivingTarget();
    // Stops every sequence of the component (searches, a running attack) and starts one search.
    void RestartTargetSearch();
    // Spawns the projectile at the fire point aimed at the current target (the caller plays the
    // shot's sound and effects).
    void ShootProjectile(float damage, bool isCrit, float explosionRadius, float AoEPercentage);
    static bool RunPaused();
    static bool WaveRunning();
    // The wait between two attacks at `speed`, shortened by the game-speed setting.
    float AttackWait(float speed) const;
    // The two probability checks (a fraction 0..1): out of range is an error and a miss; or
    // anything above 1 is certain and only a negative one is an error.
    static bool CheckProbabilityWithin01(float probability);
    static bool CheckProbabilityUpTo1(float probability);
    float Bonus(StandartChangableParameters parameter) const;

    float AttackDamage = 10;
    float AttackSpeed = 1;
    float AttackRadius = 10;
    float CritChance = 0;
    float CritModifier = 0;
    bool isAttackingSomeoneNow = false;
    engine::Ref<HeroScript> heroScript;

    // Collider to enemy, by the collider's identity (a freed collider's address may be reused by
    // a new one, its identity never is). Entries are never removed.
    std::unordered_map<std::uint64_t, engine::Ref<Enemy>> enemyColliders;

private:
    // The living enemy on a collider, or nullptr: what the search asks of each collider.
    Enemy* LivingEnemyOf(engine::Collider& collider);
    // Answers the last search again when it provably finds the same: found is set and true.
    Enemy* RepeatLastSearch(const engine::Physics& physics, const engine::Vector3& center, bool& found);

    // The cache's last entry used, looked at first: a search asks about the same few colliders
    // step after step. No identity is 0.
    std::uint64_t lastKey_ = 0;
    engine::Ref<Enemy> lastEnemy_;
    // The last search's question, and each collider it asked about with the answer, in order.
    // A search with the same question over the same physics snapshot asks about the same
    // colliders in the same order for as long as each answers the same, and so finds the same
    // enemy: the searches a hero runs side by side query the physics once a step between them.
    struct LastSearch {
        std::uint64_t snapshot = 0;  // 0: nothing to answer again
        engine::Vector3 center;
        float radius = 0;
        // Read only while the snapshot holds, which no collider leaves the physics without.
        std::vector<std::pair<engine::Collider*, bool>> asked;
    };
    LastSearch lastSearch_;
};
