#pragma once
#include "engine/ParticleEffect.h"
#include "heroes/FightingAttackManager.h"

class ArcherScript;

// The archer's attacks: a 0.7 s draw, then volleys of one or two arrows with one crit roll, and
// a faster cadence while high-speed mode runs.
class ArcherAttackManager final : public FightingAttackManager<ArcherScript> {
public:
    static constexpr float kWindUpSeconds = 0.7f;
    static constexpr float kDoubleShotDelay = 0.1f;

    engine::Ref<engine::ParticleEffect> attackEffect;
    bool isTurretPaused = false;
    bool isHighSpeedActivated = false;

    void TurnTurretActiveStatus(bool turn) { isTurretPaused = !turn; }
    void TurnHighSpeedShooting(bool turn) { isHighSpeedActivated = turn; }
    void ShootAtTarget(bool isCrit);
    // Anything above 1 is certain; only a negative probability is an error.
    static bool CheckProbability(float probability) { return CheckProbabilityUpTo1(probability); }

    void Inspect(engine::Inspector& in) const override;

protected:
    engine::Sequence AttackTarget() override;

private:
    // Attacks per attackInterval now: raised by RapidFire percent in high-speed mode.
    float CurrentSpeed() const;
};
