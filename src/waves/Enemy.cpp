#include "waves/Enemy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "analytics/HeroMeters.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/TimedDestroy.h"
#include "heroes/GameSpeedScaleManager.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "waves/DiamondsRewarded.h"
#include "waves/MobsVisualCritScript.h"
#include "waves/MobsVisualDamageScript.h"
#include "waves/MobsVisualRewardScript.h"
#include "waves/SpawnedEnemies.h"
#include "waves/WaveManager.h"

namespace {
constexpr float kNoHeroDistance = 100000;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool GamePaused() { return GamePlayManager::Instance && GamePlayManager::Instance->isGamePaused; }

// The heroes as the enemies see them in one frame: where each stands and the collider it is
// hit through. The heroes are four and stand still, so every enemy of the frame shares this one
// look instead of asking the roster's references, the transforms and the physics grid itself.
struct HeroView {
    HeroScript* hero;
    engine::Ref<engine::Transform> transform;  // the hero's, which an enemy walking to it aims at
    engine::Vector3 position;
    const engine::Collider* collider;  // enabled, on the hero's object tagged "Hero"; or none
    engine::Vector3 colliderCenter;
    float colliderRadius;
};

// The heroes as the enemies of one frame see them, and of which frame and roster; and the
// collider of each hero's object, kept per hero. One of these a roster.
struct HeroesLook {
    struct Kept {
        engine::Ref<HeroScript> hero;
        const std::string* tag;
        std::uint32_t componentsVersion;
        const engine::Collider* collider;
    };
    std::vector<HeroView> views;
    engine::ObjectRegistry::Id roster{};
    std::uint64_t frame = ~0ull;
    std::vector<Kept> kept;
};

// The first collider of a hero's object when the object is tagged "Hero", or none. Looking it
// up is a pass of casts over the object's components; the answer is kept per hero and asked
// again only once the object's tag or its list of components has changed.
const engine::Collider* TaggedHeroCollider(HeroesLook& look, const engine::Ref<HeroScript>& hero) {
    std::vector<HeroesLook::Kept>& kept = look.kept;
    const engine::SceneObject& object = hero->gameObject();
    const std::string* const tag = &object.tag();
    const std::uint32_t version = object.componentsVersion();
    auto it = std::find_if(kept.begin(), kept.end(), [&](const HeroesLook::Kept& k) { return k.hero == hero; });
    if (it != kept.end() && it->tag == tag && it->componentsVersion == version) return it->collider;
    if (it == kept.end()) {
        // Heroes gone since are forgotten so the list stays the roster's size.
        std::erase_if(kept, [](const HeroesLook::Kept& k) { return !k.hero; });
        it = kept.insert(kept.end(), HeroesLook::Kept{hero, nullptr, 0, nullptr});
    }
    it->tag = tag;
    it->componentsVersion = version;
    it->collider = object.CompareTag("Hero") ? object.GetComponent<engine::Collider>() : nullptr;
    return it->collider;
}

[[gnu::noinline]] const std::vector<HeroView>& LookAtHeroes(HeroesLook& look, const HeroesManager* manager,
                                                            engine::ObjectRegistry::Id roster, std::uint64_t frame) {
    look.frame = frame;
    look.roster = roster;
    std::vector<HeroView>& views = look.views;
    views.clear();
    if (!manager) return views;
    for (const auto& ref : manager->GetHeroesList()) {
        HeroScript* hero = ref.Get();
        if (!hero) continue;
        HeroView view{hero, hero->transform(), hero->transform().position(), nullptr, {}, 0};
        if (const engine::Collider* collider = TaggedHeroCollider(look, ref);
            collider && collider->isActiveAndEnabled()) {
            view.collider = collider;
            view.colliderCenter = collider->WorldCenter();
            view.colliderRadius = collider->radius();
        }
        views.push_back(view);
    }
    return views;
}

// Every enemy asks each frame: the answer is looked up once a frame, and the asking is inline.
const std::vector<HeroView>& HeroesThisFrame() {
    static const std::vector<HeroView> kNobody;
    HeroesManager* manager = HeroesManager::Instance.Get();
    if (!manager) return kNobody;
    auto* look = static_cast<HeroesLook*>(manager->enemiesLook.get());
    if (!look) {
        manager->enemiesLook = std::make_shared<HeroesLook>();
        look = static_cast<HeroesLook*>(manager->enemiesLook.get());
    }
    const engine::ObjectRegistry::Id id = manager->ObjectId();
    const std::uint64_t now = engine::Time::frameCount();
    if (now == look->frame && id.slot == look->roster.slot && id.generation == look->roster.generation)
        return look->views;
    return LookAtHeroes(*look, manager, id, now);
}
}  // namespace

Enemy::~Enemy() {
    // At scene teardown the wave manager, and its list, may already be gone.
    if (listedIn_ && SpawnedEnemies::Exists(listedIn_)) listedIn_->Marked(*this);
    if (EnemyRoster* roster = EnemyRoster::ByNumber(rosterNumber_)) roster->Remove(*this);
}

void Enemy::StopBeingAlive() {
    IsAlive = false;
    if (listedIn_) listedIn_->Marked(*this);
}

void Enemy::Initialize(EnemyType type, float health_, float attack_, float speed_, float silver, float gold,
                       float experience, engine::Ref<engine::Transform> aim) {
    enemyType = type;
    health = health_;
    attack = attack_;
    speed = speed_;
    rewardSilver = silver;
    rewardGold = gold;
    rewardExperience = experience;
    _aim = aim;
    const auto& drops = GamePlayManager::Instance ? GamePlayManager::Instance->EnemyDiamondConfig : nullptr;
    rewardDiamonds = DiamondsRewarded(drops.get(), type);
    speed_backup = speed;
    initial_health = cur_healthbar_amount = health;
}

void Enemy::OnEnabled() {
    if (!GamePlayManager::Instance) return;
    GamePlayManager::Instance->enemyRoster.Add(*this);
}

void Enemy::OnDisabled() {
    if (EnemyRoster* roster = EnemyRoster::ByNumber(rosterNumber_)) roster->Remove(*this);
    rosterNumber_ = 0;
}

void Enemy::OnBeforeFirstFrame() {
    slot_ = transform().place().slot;
    attackPlace_ = 0;
    scene().sequences().StartSteps<&Enemy::AttackStep>(*this);
}

engine::Vector3 Enemy::Here() const {
    if (slot_ && !slot_->parented) return slot_->local;
    return transform().position();
}

namespace {
// The living hero nearest to `here` of this frame's, and how far it is (kNoHeroDistance
// without one).
const HeroView* NearestLivingHero(const engine::Vector3& here, float& distance) {
    float best = kNoHeroDistance * kNoHeroDistance;
    const HeroView* nearest = nullptr;
    for (const HeroView& view : HeroesThisFrame()) {
        if (!view.hero->isHeroAlive) continue;
        const float d = engine::Vector3::SqrDistance(view.position, here);
        if (d < best) {
            best = d;
            nearest = &view;
        }
    }
    distance = nearest ? std::sqrt(best) : kNoHeroDistance;
    return nearest;
}
}  // namespace

HeroScript* Enemy::NearestLivingHeroInReach() const {
    const engine::Vector3 here = Here();
    float best = kNoHeroDistance * kNoHeroDistance;
    HeroScript* nearest = nullptr;
    for (const HeroView& view : HeroesThisFrame()) {
        if (!view.collider || !view.hero->isHeroAlive) continue;
        const float reach = AttackRadius + view.colliderRadius;
        if (engine::Vector3::SqrDistance(view.colliderCenter, here) > reach * reach) continue;
        engine::Log::Info("HeroInAttackArea");
        const float d = engine::Vector3::SqrDistance(view.position, here);
        if (d < best) {
            best = d;
            nearest = view.hero;
        }
    }
    return nearest;
}

void Enemy::OnPhysicsStep() {
    float distance;
    if (const HeroView* nearest = NearestLivingHero(Here(), distance)) {
        // As with the agent below: the enemy is written only when something changed.
        if (!(_aim == nearest->transform)) _aim = nearest->transform;
    }

    // Nothing below pauses the game or unpauses it: asked once.
    if (distance >= AttackRadius + 0.5f && !GamePaused()) {
        if (!isWalking && health > 0 && IsAlive) PlayAnim(EnemyAnimation::Walk);
        if (engine::Transform* aim = IsAlive ? _aim.Get() : nullptr) {
            if (engine::NavAgent* walker = agent.Get()) {
                // Written only when they change: a crowd's agents then stay clean in the cache
                // (the hero they walk to mostly stands still), which a hundred thousand of them
                // feel. Bit for bit, so that a signed zero is written as before.
                if (!SameBits(walker->speed, speed)) walker->speed = speed;
                if (walker->isOnNavMesh) {
                    const engine::Vector3 to = aim->position();
                    if (!walker->hasDestination || !SameBits(walker->destination, to)) walker->SetDestination(to);
                }
            }
            if (!isWalking) isWalking = true;
        }
    } else {
        if (isWalking && IsAlive) PlayAnim(EnemyAnimation::Idle);
        if (engine::NavAgent* walker = agent.Get(); walker && !SameBits(walker->speed, 0.0f)) walker->speed = 0;
        if (isWalking) isWalking = false;
    }

    if (health < cur_healthbar_amount)
        cur_healthbar_amount -= cur_healthbar_amount * 0.06f * GameSpeedScaleManager::cur_gameplay_speed;
    if (cur_healthbar_amount <= 0.01f && healthBarShown_) healthBarShown_ = false;
}

engine::StepWait Enemy::UntilUnpaused() {
    return engine::StepWait::Until(
        [](void* self) {
            const Enemy& enemy = *static_cast<const Enemy*>(self);
            return !enemy.isEnemyPaused && !GamePaused();
        },
        this);
}

// Every enemy of a wave runs this cycle: written as steps, it keeps its place in the enemy
// (one byte) instead of a coroutine frame of its own.
engine::StepWait Enemy::AttackStep() {
    STEPS_BEGIN(attackPlace_);
    while (IsAlive) {
        engine::Log::Info("CheckTurret");
        STEP_AWAIT(attackPlace_, UntilUnpaused());
        if (StrikeHeroInReach()) {
            STEP_AWAIT(attackPlace_, engine::StepWait::Seconds(1.5f));
            STEP_AWAIT(attackPlace_, UntilUnpaused());
            STEP_AWAIT(attackPlace_, engine::StepWait::Seconds(1.5f));
            STEP_AWAIT(attackPlace_, UntilUnpaused());
        }
        STEP_AWAIT(attackPlace_, engine::StepWait::Seconds(0.1f));
    }
    STEPS_END(attackPlace_);
}

bool Enemy::StrikeHeroInReach() {
    HeroScript* nearest = NearestLivingHeroInReach();
    if (!nearest) return false;
    _hero = *nearest;
    isWalking = false;
    if (health > 0 && IsAlive) PlayAnim(EnemyAnimation::Idle);
    HitHero();
    return true;
}

void Enemy::HitHero() {
    if (!IsAlive) return;
    PlayAnim(EnemyAnimation::Attack);
    if (_hero)
        if (const auto health_manager = _hero->GetHeroHealthManager()) health_manager->DamageHero(attack, this);
}

void Enemy::TakeDamage(float damage) {
    engine::Log::Info("Enemy Damaged: {0}", damage);
    if (!IsAlive) return;
    LoseHealth(damage);
    StartSequence(VisualiseDamage(engine::TruncateToInt(damage), false));
    if (cur_healthbar_amount > 0) ShowHealthBar();
}

void Enemy::TakeCritDamage(float damage) {
    if (!IsAlive) return;
    LoseHealth(damage);
    if (damage >= 1) StartSequence(VisualiseDamage(engine::TruncateToInt(damage), true));
}

void Enemy::LoseHealth(float damage) {
    const float before = health;
    health = std::max(health - damage, 0.0f);
    // Only the wave's enemies count to the heroes' meters, not the menu's background fight.
    if (MeterSource::Current().active && before > health && listedIn_)
        HeroMeters::EnemyLostHealth(before - health, health <= 0);
}

engine::Vector3 Enemy::PopupPoint() const {
    if (_visual_damage_spawn_point) return _visual_damage_spawn_point->position();
    return transform().TransformPoint({0, kind_->popupHeight, 0});
}

void Enemy::ShowHealthBar() {
    if (kind_->hasHealthBar && !healthBarShown_) healthBarShown_ = true;
}

const engine::Template& Enemy::DeathEffectTemplate() {
    static const engine::Template effect{"DeathEffect", {{"kind", "DeathEffect"}}};
    return effect;
}

void Enemy::PlayDeathEffect() {
    if (!kind_->hasDeathEffect || enemy_death_effect) return;
    // The effect outlives the enemy: it stays where the enemy fell and goes back to the pool of
    // parts when it is done, to stand where the next one falls.
    const engine::Ref<engine::SceneObject> effect =
        scene().partsPool().Take(DeathEffectTemplate(), transform().position(), transform().rotation());
    enemy_death_effect = effect->GetComponent<engine::ParticleEffect>();
}

void Enemy::PlayDeathSound() {
    if (!death_sound && kind_->deathSound && !gameObject().IsBeingDestroyed()) {
        engine::Scene::Construction batch(scene());
        engine::SoundSource& source = gameObject().AddComponent<engine::SoundSource>();
        source.clip = *kind_->deathSound;
        death_sound = source;
    }
    if (death_sound) death_sound->Play();
}

engine::Ref<engine::SceneObject> Enemy::SpawnPopup(const engine::Template* source) {
    if (!source) return {};
    return scene().popupPool().Take(*source, PopupPoint(), engine::Quaternion::Euler(-90, -180, 0));
}

engine::Sequence Enemy::VisualiseDamage(int damage, bool isCrit) {
    if (damage < 1) co_return;
    const engine::Vector3 at = PopupPoint();
    engine::Ref<engine::SceneObject> popup = SpawnPopup(kind_->_visual_damage);
    if (popup) {
        if (auto* text = popup->GetComponent<MobsVisualDamageScript>()) {
            text->SetUpDamageText(-damage);
            if (isCrit) text->MakeThisDamageCrit();
        }
    }
    if (isCrit) {
        if (engine::Ref<engine::SceneObject> crit = SpawnPopup(kind_->_visual_crit))
            if (auto* marker = crit->GetComponent<MobsVisualCritScript>()) marker->SetUpCritObj();
    }
    MobsVisualDamageScript::JumpAndVanish(popup, at);
    co_await engine::NextFrame{};
    if (health <= 0) Death();
}

void Enemy::VisualiseReward() {
    if (!GamePlayManager::Instance || !GamePlayManager::Instance->isGameStarted) return;
    engine::Ref<engine::SceneObject> popup = SpawnPopup(kind_->_visual_reward);
    if (!popup) return;
    const float silverModifier = SilverGoldManager::Instance ? SilverGoldManager::Instance->SilverModifier : 0;
    const float goldModifier = SilverGoldManager::Instance ? SilverGoldManager::Instance->GoldModifier : 0;
    if (auto* reward = popup->GetComponent<MobsVisualRewardScript>())
        reward->SetUpReward(rewardSilver * silverModifier, rewardGold * goldModifier, rewardDiamonds);
}

void Enemy::Death() {
    if (!IsAlive) return;
    if (GamePlayManager::Instance) GamePlayManager::Instance->EnemyKilled(*this);
    if (WaveManager::Instance && WaveManager::Instance->IsListed(*this)) VisualiseReward();
    PlayDeathEffect();
    if (enemy_death_effect) enemy_death_effect->Play();
    PlayDeathSound();
    StopBeingAlive();
    if (spawnedBy_) spawnedBy_->SpawnedEnemyKilled();
    OnEnemyKilled.Invoke();
    DeleteEnemy();
}

void Enemy::DeleteEnemy() {
    speed = 0;
    health = 0;
    StopBeingAlive();
    StopAllSequences();
    StartSequence(SinkAndDestroy());
}

engine::Sequence Enemy::SinkAndDestroy() {
    if (agent) agent->SetEnabled(false);
    co_await engine::WaitForSeconds(0.2f);
    PlayAnim(EnemyAnimation::Death);
    co_await engine::WaitForSeconds(2.0f);
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = from - engine::Vector3{0, 3, 0};
    float elapsed = 0;
    while (elapsed < 2.0f) {
        elapsed += engine::Time::deltaTime();
        transform().SetPosition(engine::Vector3::Lerp(from, to, std::min(elapsed / 2.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    transform().SetPosition(to);
    scene().Destroy(gameObject());
}

void Enemy::PlayAnim(EnemyAnimation animation) {
    if (!anim) return;
    switch (animation) {
        case EnemyAnimation::Idle: anim->SetTrigger("idle"); break;
        case EnemyAnimation::Walk: anim->SetTrigger("walk"); break;
        case EnemyAnimation::Attack: anim->SetTrigger("attack"); break;
        case EnemyAnimation::Death: anim->SetTrigger(engine::Random::Range(0, 2) != 0 ? "death2" : "death"); break;
        case EnemyAnimation::Hit: break;
    }
}

void Enemy::PauseEnemy() {
    speed = 0;
    isEnemyPaused = true;
}

void Enemy::UnPauseEnemy() {
    isEnemyPaused = false;
    speed = speed_backup;
}

void Enemy::Inspect(engine::Inspector& in) const {
    in.Field("enemyType", enemyType);
    in.Field("health", health);
    in.Field("attack", attack);
    in.Field("speed", speed);
    in.Field("IsAlive", IsAlive);
    in.Field("isWalking", isWalking);
    in.Field("isEnemyPaused", isEnemyPaused);
    in.Field("rewardDiamonds", rewardDiamonds);
    in.Field("position", transform().position());
}
