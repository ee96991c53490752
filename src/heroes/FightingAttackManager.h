#pragma once
#include "heroes/AttackManagerBase.h"

// What the archer's, swordsman's and wizard's attack components share: their own hero kind's
// script, and a target search started before the first frame and restarted (alone) at every
// run start.
template <class HeroKind>
class FightingAttackManager : public AttackManagerBase {
public:
    engine::Ref<HeroKind> _hero_manager;

    void Initialize(float attackDamage, float attackSpeed, float critChance, float critModifier,
                    HeroScript& hero) override {
        AttackManagerBase::Initialize(attackDamage, attackSpeed, critChance, critModifier, hero);
        RestartTargetSearch();
    }

    void OnBeforeFirstFrame() override { StartCheckingEnemies(); }

protected:
    HeroScript* SearchingHero() const override { return _hero_manager.Get(); }
};
