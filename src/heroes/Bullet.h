#pragma once
#include <string>
#include <vector>

#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ParticleEffect.h"
#include "engine/Sound.h"
#include "engine/Transform.h"

class Enemy;
namespace engine {
class Collider;
}

// A projectile: flies to its aim and is spent on the first enemy it touches, hurting its aim
// directly (critically when so fired) and, with a splash radius, every other enemy around the
// point of impact by a share of its damage. Projectiles come from the scene's pool: a spent one
// hides at once and goes back, with its explosion, once the explosion has played.
class Bullet final : public engine::Component {
public:
    // How long the explosion plays where the projectile struck.
    static constexpr float kExplosionSeconds = 2;
    // How long a projectile whose aim is gone flies straight on before it is put away unspent.
    static constexpr float kStraySeconds = 5;

    float speed = 10;  // units per second
    float damage = 5;
    bool isBulletActive = true;
    float explosionRadius = 5;  // 0: no splash
    float AoEPercentage = 25;   // splash damage as a percentage of `damage`
    engine::Ref<engine::ParticleEffect> bullet_explosion;
    engine::Ref<engine::SoundSource> audio_explosion;
    bool isCritBullet = false;
    float CritModifier = 1;
    engine::Ref<engine::Transform> target;
    engine::Ref<Enemy> enemy_aim;
    // The hero that fired it, whose meters its hits count to.
    HeroType shooter = HeroType::Swordsman;
    // How the window draws it, set from its template: the sprite and its length in metres.
    std::string sprite = "Effects/Arrow";
    float spriteLength = 1.1f;

    void SetUpBullet(float _new_damage, bool isCrit, float critModifier, Enemy& _enemy, engine::Transform& _target,
                     float explosion_radius, float aoePercentage);

    void OnEnabled() override;
    void OnFrame() override;
    void OnTriggerContact(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) const override;

private:
    // Waits for the explosion, brings it back under the projectile and puts both away.
    engine::Sequence PutAwayAfterExplosion();

    std::vector<engine::Collider*> splash_;
    float strayTime_ = 0;
};
