#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ParticleEffect.h"
#include "engine/Sound.h"

class AttackManagerBase;
class HeroHealthManagerBase;
class Enemy;

// The base of the four hero kinds: the hero's type, its alive flag and its skill cooldown; it
// routes damage and parameter changes to the hero's attack and health components.
class HeroScript : public engine::Component {
public:
    HeroType heroType = HeroType::Swordsman;
    engine::Ref<AttackManagerBase> _atack_manager;
    engine::Ref<HeroHealthManagerBase> _health_manager;
    engine::Ref<engine::ParticleEffect> hero_death_effect;
    engine::Ref<engine::SoundSource> hero_death_sound;
    bool isHeroAlive = false;
    float SpecialPerkCoolDownInSec = 3;

    float coolDownProgress() const { return coolDownProgress_; }

    virtual void OnGameStart();
    virtual void TurnTurretActivation(bool active);
    virtual void OnGameEnd();
    virtual void DamageHero(float damage, Enemy* enemy);
    virtual void HeroDeath(DeathType deathType);
    virtual void SetUpConfigurableParams(float AttackRadius, float specialPerkCoolDownInSec);

    engine::Ref<AttackManagerBase> GetHeroAttackManager() const { return _atack_manager; }
    engine::Ref<HeroHealthManagerBase> GetHeroHealthManager() const { return _health_manager; }

    void Inspect(engine::Inspector& in) const override;

protected:
    float coolDownProgress_ = 1;
};
