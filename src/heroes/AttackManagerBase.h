#pragma once
#include "engine/Component.h"

class HeroScript;

// A hero's attack component. The fighting itself belongs to the hero kinds; the roster and the
// background fight only pause and resume it.
class AttackManagerBase : public engine::Component {
public:
    bool isAttackPaused = false;
    float AttackRadius = 5;
    float AttackDamage = 0, AttackSpeed = 0, CritChance = 0, CritModifier = 0;
    engine::Ref<HeroScript> _hero_script;

    void SetUpAttackRadius(float attackRadius) { AttackRadius = attackRadius; }
    virtual void Initialize(float attackDamage, float attackSpeed, float critChance, float critModifier,
                            HeroScript& hero) {
        AttackDamage = attackDamage;
        AttackSpeed = attackSpeed;
        CritChance = critChance;
        CritModifier = critModifier;
        _hero_script = hero;
    }

    void Inspect(engine::Inspector& in) const override {
        in.Field("isAttackPaused", isAttackPaused);
        in.Field("AttackRadius", AttackRadius);
        in.Field("AttackDamage", AttackDamage);
        in.Field("AttackSpeed", AttackSpeed);
    }
};
