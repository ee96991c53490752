#pragma once
#include "engine/ParticleEffect.h"
#include "heroes/FightingAttackManager.h"

class WizardScript;

// The wizard's attacks: a 0.3 s cast, then a fireball with a radius-2 splash, or, when armed,
// an icy rain on the target's spot.
class WizardAttackManager final : public FightingAttackManager<WizardScript> {
public:
    static constexpr float kCastSeconds = 0.3f;
    static constexpr float kFireballSplashRadius = 2;
    static constexpr float kIcyRainRadius = 5;

    engine::Ref<engine::ParticleEffect> attackEffect;
    const engine::Template* icyRainBulletPrefab = nullptr;
    bool isTurretPaused = false;
    bool isIcyRain = false;  // the next shot is an icy rain

    void TurnTurretActiveStatus(bool turn) { isTurretPaused = !turn; }
    void TurnIcyRainMode(bool turn) { isIcyRain = turn; }
    void ShootAtTarget(bool isCrit);
    // A probability outside 0..1 is an error and a miss.
    static bool CheckProbability(float probability) { return CheckProbabilityWithin01(probability); }

    void Inspect(engine::Inspector& in) const override;

protected:
    engine::Sequence AttackTarget() override;

private:
    bool CanShoot() const;
};
