/*
 * Carries one icy rain from its set-up to its return to the pool. SetUpBullet stores the target
 * and the figures and starts the sequence, which waits for the fall, damages the enemies in the
 * radius and lingers before giving the object back. Since the object is reused, SetUpBullet has to
 * overwrite everything the previous rain left.
 */
#include "heroes/WizardIceBulletScript.h"

#include "analytics/MeterSource.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "waves/Enemy.h"

namespace {
constexpr engine::QueryFilter kEnemies = engine::QueryFilter::Tagged("Enemy");
}  // namespace

void WizardIceBulletScript::SetUpBullet(Enemy& _main_aim, float _new_damage, float fireballExtraDamagePercentage,
                                        float explosion_radius) {
    main_aim = _main_aim;
    damage = _new_damage;
    FireballExtraDamagePercentage = fireballExtraDamagePercentage;
    explosionRadius = explosion_radius;
    StartSequence(IcyRainFalling());
}

void WizardIceBulletScript::DealMainDamage(Enemy& enemy) const { enemy.TakeDamage(damage); }

void WizardIceBulletScript::DealAoEDamage(Enemy& enemy) const {
    // The share is a percentage: a damage of 200 at 30 percent deals 60.
    enemy.TakeDamage(damage * FireballExtraDamagePercentage / 100);
}

engine::Sequence WizardIceBulletScript::IcyRainFalling() {
    if (icyRain) icyRain->Play();
    co_await engine::WaitForSeconds(kFallSeconds);
    if (explosionRadius > 0) {
        // Lives until the end of this block, so it covers every hit below and is gone before the
        // next wait.
        const MeterSource::Scope credit(HeroType::Wizard, MeterKind::IcyRain);
        // Enemies are looked up when the rain lands, not when it is cast, so one that has left the
        // radius by then is spared.
        scene().physics().OverlapSphere(transform().position(), explosionRadius, kEnemies, hit_);
        for (engine::Collider* c : hit_) {
            if (Enemy* enemy = c->GetComponent<Enemy>()) {
                if (main_aim.Is(enemy))
                    DealMainDamage(*enemy);
                else
                    DealAoEDamage(*enemy);
            }
        }
    }
    co_await engine::WaitForSeconds(kLingerSeconds);
    if (icyRain) icyRain->Stop();
    // Spent: nothing more happens to it; the next rain may be this one again.
    scene().pool().Give(gameObject());
}

void WizardIceBulletScript::Inspect(engine::Inspector& in) const {
    in.Field("damage", damage);
    in.Field("FireballExtraDamagePercentage", FireballExtraDamagePercentage);
    in.Field("explosionRadius", explosionRadius);
}
