#pragma once
#include <memory>
#include <vector>

#include "config/Enumerations.h"
#include "config/HeroUpgradesConfig.h"
#include "config/SpecialUpgradeParameter.h"
#include "engine/Component.h"
#include "engine/ParticleEffect.h"
#include "engine/Sound.h"
#include "upgrades/SpecialParameterN1N2Values.h"

class AttackManagerBase;
class HeroHealthManagerBase;
class Enemy;

// A parameter's value at the hero's permanent level, without talent bonus.
float PermanentStandartValue(const HeroUpgradesConfig& config, StandartChangableParameters parameter);
SpecialUpgradeParameter PermanentSpecialValues(const HeroUpgradesConfig& config, SpecialChangableParameters parameter);

// The base of the four hero kinds: the hero's type, its alive flag and its skill cooldown; it
// routes damage and parameter changes to the hero's attack and health components.
class HeroScript : public engine::Component {
public:
    HeroType heroType = HeroType::Swordsman;
    engine::Ref<AttackManagerBase> _atack_manager;
    engine::Ref<HeroHealthManagerBase> _health_manager;
    engine::Ref<engine::ParticleEffect> hero_death_effect;
    engine::Ref<engine::SoundSource> hero_death_sound;
    // Fights, can be hit and counts as alive; false until the hero is first started.
    bool isHeroAlive = false;
    float SpecialPerkCoolDownInSec = 3;

    // 0 just after the skill was used, 1 when it is ready; may pass 1 by up to one frame.
    float coolDownProgress() const { return coolDownProgress_; }

    // Alive, full health, regeneration restarted (the kinds add their idle pose and attack loop).
    virtual void OnGameStart();
    virtual void TurnTurretActivation(bool active);
    // Laid down silently at the run's end, the charm cleared.
    virtual void OnGameEnd();
    virtual void DamageHero(float damage, Enemy* enemy);
    // A hero dies once; only a killing runs the roster's death check, the effect and the sound.
    virtual void HeroDeath(DeathType deathType);
    virtual void SetUpConfigurableParams(float AttackRadius, float specialPerkCoolDownInSec);
    virtual void SetUpHeroAttackParametersWithItsConfig(float AttackDamage, float AttackSpeed, float CritChance,
                                                        float CritModifier);
    virtual void SetUpHeroHealthWithItsConfig(float Health, float HealthRegenSpeed, float DefensePercent);
    // The hero's special values from its permanent levels (no talent bonus).
    virtual void SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& heroes_upgrades_config);
    // A standard run upgrade: attack parameters to the attack component, health ones to the health component.
    virtual void HandleStandartParameterUpgrade(StandartChangableParameters parameter, float new_value);
    // A special run upgrade; the kinds set their value (with its talent bonus) and then call this.
    virtual void HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                               SpecialParameterN1N2Values n1N2Values);
    virtual void HandleStandartParameterUpgrade(SpecialChangableParameters parameter, float n1_value, float n2_value);

    engine::Ref<AttackManagerBase> GetHeroAttackManager() const { return _atack_manager; }
    engine::Ref<HeroHealthManagerBase> GetHeroHealthManager() const { return _health_manager; }

    void Inspect(engine::Inspector& in) const override;

protected:
    // The skill's cooldown: the progress climbs from 0 to 1 over SpecialPerkCoolDownInSec of game
    // time, frame by frame; the frame after it reaches 1 the skill's mode flag is cleared. The
    // flag is a field of the hero kind, which the sequence cannot outlive.
    engine::Sequence CalculateCoolDown(bool& modeFlag);
    // What a skill button does first: refused while the skill cools down or the hero is dead;
    // otherwise the mode flag is set and the cooldown begins.
    bool BeginSkill(bool& modeFlag);
    // This hero's values of one of its special parameters at its permanent level, from its own
    // entry of the list.
    SpecialUpgradeParameter OwnSpecialValues(const HeroUpgradesConfigList& list,
                                             SpecialChangableParameters parameter) const;
    // The talent bonus of a special parameter of this hero, (0, 0) without talents.
    SpecialParameterN1N2Values SpecialBonus(SpecialChangableParameters parameter) const;

    float coolDownProgress_ = 1;
};
