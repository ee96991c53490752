#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ParticleEffect.h"

class Enemy;
namespace engine {
class Collider;
}

// An icy rain: falls on its spot 1 s after it was cast and hurts every enemy within its radius,
// its main target by `damage`, the others by a share of it; never critical.
class WizardIceBulletScript final : public engine::Component {
public:
    static constexpr float kFallSeconds = 1;
    static constexpr float kLingerSeconds = 1;

    engine::Ref<engine::ParticleEffect> icyRain;
    float damage = 0;
    float FireballExtraDamagePercentage = 0;
    float explosionRadius = 0;
    engine::Ref<Enemy> main_aim;

    void SetUpBullet(Enemy& _main_aim, float _new_damage, float fireballExtraDamagePercentage, float explosion_radius);
    void DealMainDamage(Enemy& enemy) const;
    void DealAoEDamage(Enemy& enemy) const;

    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence IcyRainFalling();
    std::vector<engine::Collider*> hit_;
};
