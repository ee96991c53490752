/*
 * Finds an enemy for a hero, starts the attack on it and supplies what an attack needs:
 * parameters, waits, chance checks and the projectile. CheckForEnemies loops as a sequence, puts
 * its find into currentTarget and starts AttackTarget, which a hero kind overrides;
 * isAttackingSomeoneNow holds the loop back from a second attack. Two caches serve the search, one
 * from collider to enemy and one of the last query, while health is read anew each time. Bonus
 * reads the hero that Initialize stores.
 */
#include "heroes/AttackManagerBase.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/GamePlayManager.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "heroes/Bullet.h"
#include "heroes/GameSpeedScaleManager.h"
#include "heroes/HeroScript.h"
#include "progression/TalentsManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {
constexpr float kSearchInterval = 0.02f;
constexpr float kDeadHeroSearchInterval = 1.0f;
constexpr engine::QueryFilter kEnemies = engine::QueryFilter::Tagged("Enemy");

// Slot in the upper half, generation in the lower: slot 3, generation 7 gives 3 * 2^32 + 7. The
// slot is widened before the shift, which would otherwise push it out of a 32-bit value.
std::uint64_t KeyOf(const engine::Collider& collider) {
    const engine::ObjectRegistry::Id id = collider.ObjectId();
    return static_cast<std::uint64_t>(id.slot) << 32 | id.generation;
}
}  // namespace

// The bonus is a fraction for use as 1 + bonus, so the 0 returned without a talents manager or a
// hero leaves a parameter as it was.
float AttackManagerBase::Bonus(StandartChangableParameters parameter) const {
    if (!TalentsManager::Instance || !heroScript) return 0;
    return TalentsManager::Instance->GetExtraValueToParameter(heroScript->heroType, parameter);
}

void AttackManagerBase::Initialize(float attackDamage, float attackSpeed, float critChance, float critModifier,
                                   HeroScript& _hero_manager) {
    heroScript = _hero_manager;
    const float damageBonus = Bonus(StandartChangableParameters::AttackDamage);
    // Worked out from the value passed in, not from the stored one, so repeated calls do not
    // compound: 10 with a bonus of 0.2 gives 12 each time.
    AttackDamage = attackDamage * (1 + damageBonus);
    engine::Log::Info("{0} - attackdamagetalent: {1}", _hero_manager.heroType, damageBonus);
    AttackSpeed = attackSpeed * (1 + Bonus(StandartChangableParameters::AttackSpeed));
    CritChance = critChance * (1 + Bonus(StandartChangableParameters::CritChance));
    CritModifier = critModifier * (1 + Bonus(StandartChangableParameters::CritModifier));
    // A kind that restarts its search next cuts off the running attack, and the search starts no
    // attack while this flag is set.
    isAttackingSomeoneNow = false;
}

// The value replaces the old one rather than adding to it, with the talent bonus applied afresh.
// Other parameters change nothing here but are still logged.
void AttackManagerBase::UpgradeParameter(StandartChangableParameters parameter, float value) {
    const float v = value * (1 + Bonus(parameter));
    switch (parameter) {
        case StandartChangableParameters::AttackDamage: AttackDamage = v; break;
        case StandartChangableParameters::AttackSpeed: AttackSpeed = v; break;
        case StandartChangableParameters::CritChance: CritChance = v; break;
        case StandartChangableParameters::CritModifier: CritModifier = v; break;
        default: break;
    }
    engine::Log::Info("Parameter {0} was upgraded!", parameter);
}

engine::Sequence AttackManagerBase::CheckForEnemies() {
    for (;;) {
        const HeroScript* hero = SearchingHero();
        if (!hero || !hero->isHeroAlive) {
            // The hero is looked at again after this wait, so one that comes back to life may
            // stand up to a second before searching.
            co_await engine::WaitForSeconds(kDeadHeroSearchInterval);
            continue;
        }
        if (Enemy* nearest = FindNearestLivingEnemy()) {
            // Replaced even while an attack runs, so an attack sequence that reads currentTarget
            // after a wait may see a different enemy than before it.
            currentTarget = *nearest;
            if (!isAttackingSomeoneNow) StartSequence(AttackTarget());
        }
        co_await engine::WaitForSeconds(kSearchInterval);
    }
}

Enemy* AttackManagerBase::EnemyOf(engine::Collider& collider) {
    const std::uint64_t key = KeyOf(collider);
    if (key != lastKey_) {
        if (const auto it = enemyColliders.find(key); it != enemyColliders.end()) {
            lastEnemy_ = it->second;
        } else {
            Enemy* enemy = collider.GetComponent<Enemy>();
            // Leaves lastKey_ and lastEnemy_ alone, as the two must go on describing the same
            // collider.
            if (!enemy) return nullptr;
            enemyColliders.emplace(key, *enemy);
            lastEnemy_ = *enemy;
        }
        lastKey_ = key;
    }
    return lastEnemy_.Get();
}

Enemy* AttackManagerBase::LivingEnemyOf(engine::Collider& collider) {
    Enemy* enemy = EnemyOf(collider);
    return enemy && enemy->health > 0 ? enemy : nullptr;
}

// Replays the recorded answers against the enemies' present health. With A accepted, B refused and
// C accepted, the result is C; if A has died since, the replay gives up with found false and a
// real query follows. A true found with nullptr means that nobody is in reach.
Enemy* AttackManagerBase::RepeatLastSearch(const engine::Physics& physics, const engine::Vector3& center, bool& found) {
    found = false;
    const LastSearch& last = lastSearch_;
    // Centre and radius are compared bit by bit, so the slightest move or radius change calls for
    // a new query.
    if (last.snapshot == 0 || last.snapshot != physics.Snapshot() ||
        std::memcmp(&last.center, &center, sizeof center) != 0 ||
        std::bit_cast<std::uint32_t>(last.radius) != std::bit_cast<std::uint32_t>(AttackRadius))
        return nullptr;
    Enemy* nearest = nullptr;
    for (const auto& [collider, accepted] : last.asked) {
        Enemy* enemy = LivingEnemyOf(*collider);
        if ((enemy != nullptr) != accepted) return nullptr;
        if (enemy) nearest = enemy;
    }
    found = true;
    return nearest;
}

Enemy* AttackManagerBase::FindNearestLivingEnemy() {
    engine::Physics& physics = scene().physics();
    const engine::Vector3 center = transform().position();
    bool repeated = false;
    if (Enemy* again = RepeatLastSearch(physics, center, repeated); repeated) return again;

    // The nearest is always the last collider the query accepted: its enemy is kept from there
    // rather than looked up a second time.
    lastSearch_.snapshot = 0;
    // The record is marked invalid above before it is emptied and refilled, and becomes valid
    // again only once the query is complete.
    lastSearch_.asked.clear();
    Enemy* accepted = nullptr;
    const auto living = [this, &accepted](engine::Collider& collider) {
        Enemy* enemy = LivingEnemyOf(collider);
        lastSearch_.asked.emplace_back(&collider, enemy != nullptr);
        if (!enemy) return false;
        accepted = enemy;
        return true;
    };
    engine::Collider* nearest = physics.Nearest(center, AttackRadius, kEnemies, living);
    // Taken after the query: a query that had to take positions again starts a new snapshot.
    lastSearch_.snapshot = physics.Snapshot();
    lastSearch_.center = center;
    lastSearch_.radius = AttackRadius;
    return nearest ? accepted : nullptr;
}

engine::Sequence AttackManagerBase::AttackTarget() { co_return; }

// Health is the test, so a target that has died but still exists is dropped too.
bool AttackManagerBase::KeepLivingTarget() {
    if (currentTarget && currentTarget->health <= 0) currentTarget = nullptr;
    return static_cast<bool>(currentTarget);
}

void AttackManagerBase::RestartTargetSearch() {
    StopAllSequences();
    StartSequence(CheckForEnemies());
}

// Without a manager the run counts as not paused, whereas WaveRunning then answers that no wave
// runs.
bool AttackManagerBase::RunPaused() { return GamePlayManager::Instance && GamePlayManager::Instance->isGamePaused; }

bool AttackManagerBase::WaveRunning() {
    return WaveManager::Instance && WaveManager::Instance->wave_spawn_in_progress();
}

// Needs a current target, which is dereferenced unchecked; KeepLivingTarget tells whether there is
// one. Without a projectile template nothing is fired and only the log line is written.
void AttackManagerBase::ShootProjectile(float damage, bool isCrit, float explosionRadius, float AoEPercentage) {
    Enemy& target = *currentTarget;
    if (bulletPrefab) {
        const engine::Vector3 from = firePoint ? firePoint->position() : transform().position();
        const engine::Ref<engine::SceneObject> shot =
            scene().pool().Take(*bulletPrefab, from, engine::Quaternion::Identity());
        shot->transform().LookAt(target.transform().position());
        engine::Log::Info("isCrit: {0}", isCrit);
        if (Bullet* bullet = shot->GetComponent<Bullet>()) {
            bullet->SetUpBullet(damage, isCrit, CritModifier, target, target.transform(), explosionRadius,
                                AoEPercentage);
            if (heroScript) bullet->shooter = heroScript->heroType;
        }
    } else {
        engine::Log::Info("isCrit: {0}", isCrit);
    }
}

// An interval of 1 s at speed 2 and game speed 1.5 gives 1 / 2 / 1.5, about 0.33 s. The speed must
// be above zero.
float AttackManagerBase::AttackWait(float speed) const {
    return attackInterval / speed / GameSpeedScaleManager::cur_gameplay_speed;
}

// Takes a fraction, not a percentage: 25 is an error and a miss. A chance raised to 1.3 misses
// here but is certain in CheckProbabilityUpTo1.
bool AttackManagerBase::CheckProbabilityWithin01(float probability) {
    if (probability < 0 || probability > 1) {
        engine::Log::Error("Вероятность должна быть в диапазоне от 0.0 до 1.0!");
        return false;
    }
    return engine::Random::Value() <= probability;
}

bool AttackManagerBase::CheckProbabilityUpTo1(float probability) {
    if (probability < 0) {
        engine::Log::Error("Вероятность должна быть в диапазоне от 0.0");
        return false;
    }
    return engine::Random::Value() <= std::min(probability, 1.0f);
}

void AttackManagerBase::Inspect(engine::Inspector& in) const {
    in.Field("AttackDamage", AttackDamage);
    in.Field("AttackSpeed", AttackSpeed);
    in.Field("AttackRadius", AttackRadius);
    in.Field("CritChance", CritChance);
    in.Field("CritModifier", CritModifier);
    in.Field("isAttackPaused", isAttackPaused);
    in.Field("isAttackingSomeoneNow", isAttackingSomeoneNow);
    in.Field("attackInterval", attackInterval);
    in.Field("currentTarget", currentTarget);
}
