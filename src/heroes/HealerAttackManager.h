#pragma once
#include "engine/Resources.h"
#include "heroes/AttackManagerBase.h"

class HealerScript;
class HeroesManager;

// The healer's "attacks": a heal loop that, while a wave runs, heals the most hurt other hero
// once per cycle, or every hurt one when the all-heal chance comes up. AttackDamage is the
// health of one heal; crits make a heal bigger.
class HealerAttackManager final : public AttackManagerBase {
public:
    engine::Ref<HealerScript> _hero_manager;
    const engine::Template* healParticleSystem = nullptr;
    engine::Ref<HeroesManager> heroesManager;
    bool isHeroPaused = false;

    void Initialize(float attackDamage, float attackSpeed, float critChance, float critModifier,
                    HeroScript& hero) override;
    // Stops every sequence of the component and starts the one heal loop.
    void StartCheckingEnemies() override;
    void HealHero(HeroScript* hero);
    void TurnTurretActiveStatus(bool turn) { isHeroPaused = !turn; }
    // A probability outside 0..1 is an error and a miss.
    static bool CheckProbability(float probability) { return CheckProbabilityWithin01(probability); }

    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence HealHeroes();
    bool HealerAlive() const;
    bool MayHeal() const;
};
