/*
 * Flies a pooled projectile to its aim and deals its damage on contact. SetUpBullet fills in the
 * shot, OnFrame moves it, and OnTriggerContact spends it on an enemy and starts the sequence that
 * returns it to the pool. isBulletActive lets a flight strike only once; OnEnabled sets it again
 * for the next one.
 */
#include "heroes/Bullet.h"

#include "analytics/MeterSource.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "waves/Enemy.h"

namespace {
constexpr engine::QueryFilter kEnemies = engine::QueryFilter::Tagged("Enemy");
}  // namespace

// Overwrites what an earlier flight of the same pooled object left behind. Speed and shooter are
// not set here.
void Bullet::SetUpBullet(float _new_damage, bool isCrit, float critModifier, Enemy& _enemy, engine::Transform& _target,
                         float explosion_radius, float aoePercentage) {
    damage = _new_damage;
    isCritBullet = isCrit;
    CritModifier = critModifier;
    enemy_aim = _enemy;
    target = _target;
    explosionRadius = explosion_radius;
    AoEPercentage = aoePercentage;
}

void Bullet::OnEnabled() {
    // Made or taken from the pool again: ready for a new flight.
    isBulletActive = true;
    strayTime_ = 0;
}

void Bullet::OnFrame() {
    engine::Transform& self = transform();
    const float step = speed * engine::Time::deltaTime();
    if (target) {
        const engine::Vector3 aim = target->position();
        // Steers for a point one unit above the target's position, while the projectile is turned
        // towards the position itself.
        const engine::Vector3 direction = (aim + engine::Vector3::Up() - self.position()).Normalized();
        self.SetPosition(self.position() + direction * step);
        self.LookAt(aim);
        return;
    }
    self.SetPosition(self.position() + self.forward() * step);
    // Without a bound, every shot whose aim died on the way would fly on for the rest of the run.
    strayTime_ += engine::Time::deltaTime();
    if (strayTime_ >= kStraySeconds) scene().pool().Give(gameObject());
}

void Bullet::OnTriggerContact(engine::Collider& other) {
    engine::SceneObject& touched = other.gameObject();
    if (!touched.CompareTag("Enemy")) return;
    engine::Log::Info("Enemy: {0} touched!", touched.name());
    Enemy* enemy = touched.GetComponent<Enemy>();
    // Several enemies may be touched before the projectile is gone; after the first hit the flag
    // turns the others away.
    if (!enemy || !isBulletActive) return;

    // Direct damage is for the aim alone: 20 with a crit modifier of 2 deals 40.
    if (enemy_aim.Is(enemy)) {
        const MeterSource::Scope credit(shooter, MeterKind::Direct);
        if (isCritBullet)
            enemy->TakeCritDamage(damage * CritModifier);
        else
            enemy->TakeDamage(damage);
    }
    if (explosionRadius > 0) {
        // Taken from the plain damage even for a critical shot: 40 at 25 percent gives 10 to each
        // bystander.
        const float splash = damage * AoEPercentage / 100;
        const MeterSource::Scope credit(shooter, MeterKind::Splash);
        scene().physics().OverlapSphere(transform().position(), explosionRadius, kEnemies, splash_);
        for (engine::Collider* c : splash_) {
            Enemy* bystander = c->GetComponent<Enemy>();
            if (bystander && !enemy_aim.Is(bystander)) bystander->TakeDamage(splash);
        }
    }

    isBulletActive = false;
    if (bullet_explosion) {
        // Detached before the projectile is hidden, as a child would be hidden along with it.
        bullet_explosion->transform().SetParent(nullptr, true);
        bullet_explosion->Play();
    }
    if (audio_explosion) audio_explosion->Play();
    // Spent: out of sight and out of every query at once; the explosion plays on by itself.
    gameObject().SetActive(false);
    StartSequence(PutAwayAfterExplosion());
}

engine::Sequence Bullet::PutAwayAfterExplosion() {
    co_await engine::WaitForSeconds(kExplosionSeconds);
    if (bullet_explosion) {
        bullet_explosion->Stop();
        // Must happen before the projectile returns to the pool, or its next explosion would play
        // at the old point of impact.
        bullet_explosion->transform().SetParent(&transform(), false);
        bullet_explosion->transform().SetLocalPosition({});
    }
    scene().pool().Give(gameObject());
}

void Bullet::Inspect(engine::Inspector& in) const {
    in.Field("damage", damage);
    in.Field("isCritBullet", isCritBullet);
    in.Field("explosionRadius", explosionRadius);
    in.Field("AoEPercentage", AoEPercentage);
    in.Field("isBulletActive", isBulletActive);
}
