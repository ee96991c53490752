#pragma once
#include "engine/ParticleEffect.h"
#include "heroes/FightingAttackManager.h"

class SwordsmanScript;

// The swordsman's strikes: no wind-up, one crit roll per strike, and the stance value added to
// each strike in the fighting stance.
class SwordsmanAttackManager final : public FightingAttackManager<SwordsmanScript> {
public:
    engine::Ref<engine::ParticleEffect> swordHitEffect;

    void ShootAtTarget(bool isCrit);
    // A probability outside 0..1 is an error and a miss.
    static bool CheckProbability(float probability) { return CheckProbabilityWithin01(probability); }

protected:
    engine::Sequence AttackTarget() override;
};
