#pragma once
#include <cstdint>

#include "config/Enumerations.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/NavAgent.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Sound.h"
#include "engine/Transform.h"
#include "waves/EnemyKind.h"

class EnemyRoster;
class GamePlayManager;
class HeroScript;
class SpawnedEnemies;
class WaveManager;

enum class EnemyAnimation : std::int32_t { Idle = 0, Walk = 1, Attack = 2, Death = 3, Hit = 4 };

template <>
struct engine::EnumInfo<EnemyAnimation> {
    static constexpr std::array<std::pair<EnemyAnimation, std::string_view>, 5> entries{
        {{EnemyAnimation::Idle, "Idle"},
         {EnemyAnimation::Walk, "Walk"},
         {EnemyAnimation::Attack, "Attack"},
         {EnemyAnimation::Death, "Death"},
         {EnemyAnimation::Hit, "Hit"}}};
};

// A spawned enemy: walks to the nearest living hero, hits heroes in reach on a fixed cadence,
// takes damage, dies one frame after the killing hit, pays through the game flow and sinks away.
class Enemy final : public engine::Component {
public:
    ~Enemy() override;

    // What every physics step reads comes first, side by side, so that a crowd's step touches
    // as few cache lines of each enemy as it can; the rest follows, packed (a wave holds a
    // hundred thousand of them).
    float health = 0;
    float speed = 0;
    float AttackRadius = 3;
    float initial_health = 0, cur_healthbar_amount = 0;
    bool IsAlive = true;
    bool isWalking = false;
    bool isEnemyPaused = false;

private:
    // Where the attack cycle goes on from at its next step: beside the fields that step reads,
    // so that a step touches the enemy's first two cache lines only.
    std::uint8_t attackPlace_ = 0;
    bool healthBarShown_ = false;
    // The game flow's roster this enemy is in while enabled, by its number (see EnemyRoster),
    // and its place there: in the room the fields before leave up to the next eight bytes.
    static constexpr std::uint32_t kUnrostered = 0xffffffffu;
    std::uint16_t rosterNumber_ = 0;
    std::uint32_t rosterPlace_ = kUnrostered;

public:
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Transform> _aim;

private:
    const engine::PositionTable::Slot* slot_ = nullptr;  // the transform's, kept from the first frame

public:
    engine::Ref<engine::Animator> anim;

    EnemyType enemyType = EnemyType::Easy;
    float attack = 0;
    float rewardSilver = 0, rewardGold = 0, rewardExperience = 0;
    int rewardDiamonds = 0;
    float speed_backup = 0;

private:
    std::uint32_t listPlace_ = 0;  // in the wave's list of spawned enemies

public:
    // Its health bar, its kind's healthBarHeight above it, when its kind has one: shown from a hit until
    // the bar has run down, filled to cur_healthbar_amount of the initial health. The bar is the
    // enemy's own data, which the front ends draw: a wave's crowd is hit by the thousand, and an
    // object of its own for every bar would double what a hit enemy holds.
    bool HealthBarShown() const { return healthBarShown_; }
    float HealthBarFill() const { return initial_health != 0 ? cur_healthbar_amount / initial_health : 1.0f; }

    // Its popups, the height they and its health bar stand at, whether it has a bar, a death
    // effect and a death sound.
    const EnemyKind& kind() const { return *kind_; }
    void SetKind(const EnemyKind& kind) { kind_ = &EnemyKind::Shared(kind); }
    // Where popups rise from; without one, the kind's popupHeight above the enemy.
    engine::Ref<engine::Transform> _visual_damage_spawn_point;
    engine::Event<> OnEnemyKilled;
    // Made where the enemy falls, when its kind has one; it goes by itself once done.
    engine::Ref<engine::ParticleEffect> enemy_death_effect;
    // Made at the death, playing its kind's death sound, when there is one: a wave's enemies
    // would otherwise each carry a source that plays once.
    engine::Ref<engine::SoundSource> death_sound;
    engine::Ref<HeroScript> _hero;

    void Initialize(EnemyType type, float health, float attack, float speed, float rewardSilver, float rewardGold,
                    float rewardExperience, engine::Ref<engine::Transform> aim);
    void TakeDamage(float damage);
    void TakeCritDamage(float damage);
    void PlayAnim(EnemyAnimation animation);
    void HitHero();
    void Death();
    void DeleteEnemy();
    void PauseEnemy();
    void UnPauseEnemy();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnBeforeFirstFrame() override;
    void OnPhysicsStep() override;
    void Inspect(engine::Inspector& in) const override;
    // Asked for by the scheduler a few steps ahead of the attack cycle's: where the enemy stands.
    void StepAhead() const {
        if (slot_) __builtin_prefetch(slot_);
    }

private:
    friend class EnemyRoster;
    friend class SpawnedEnemies;
    friend class WaveManager;
    // IsAlive goes false, and the wave's list hears of it.
    void StopBeingAlive();
    // The attack cycle, run as a step sequence: each step goes from one wait to the next. While
    // alive, every tenth of a second and once not paused, it looks for a hero in reach; it hits
    // the nearest, then twice rests 1.5 s and waits until not paused, then rests a tenth.
    engine::StepWait AttackStep();
    // Hits the nearest living hero in reach, standing still to do it; false when none is.
    bool StrikeHeroInReach();
    // Until it is paused neither by itself nor by the game flow.
    engine::StepWait UntilUnpaused();
    engine::Sequence VisualiseDamage(int damage, bool isCrit);
    // Health goes down by `damage`, never below 0; what it really lost goes to the meters.
    void LoseHealth(float damage);
    engine::Sequence SinkAndDestroy();
    void VisualiseReward();
    engine::Vector3 PopupPoint() const;
    static const engine::Template& DeathEffectTemplate();
    void ShowHealthBar();
    void PlayDeathEffect();
    void PlayDeathSound();
    engine::Ref<engine::SceneObject> SpawnPopup(const engine::Template* source);
    // Where the enemy stands: read from the scene's table while it has no parent.
    engine::Vector3 Here() const;
    // The nearest living hero whose collider is within AttackRadius, logging each one in reach.
    HeroScript* NearestLivingHeroInReach() const;

    const EnemyKind* kind_ = &EnemyKind::None();
    SpawnedEnemies* listedIn_ = nullptr;  // the list this enemy is in; it unlinks itself when it goes
    // The wave manager that spawned it: it counts the kill and sweeps its list before anyone
    // else hears of it.
    engine::Ref<WaveManager> spawnedBy_;
};
