#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "engine/Transform.h"

class HeroScript;
class Enemy;

// A hero's health: maximum, defence, regeneration during waves, the protective charm, and death
// when a hit would leave 0.1 or less.
class HeroHealthManagerBase : public engine::Component {
public:
    // Maximum health, talent bonus included.
    float Health() const { return Health_; }
    engine::Ref<engine::SoundSource> hit_sound;
    engine::Ref<engine::ParticleEffect> protectiveCharmEffect;
    const engine::Template* _visual_damage = nullptr;
    engine::Ref<engine::Transform> _visual_damage_spawn_point;
    int protectiveCharmNumberOfHits = 0;
    int protectiveAddHealthAmount = 0;

    virtual void Initialize(float health, float healthRegenSpeed, float defensePercent, HeroScript& hero);
    virtual void SetUpTurretHealth();
    virtual void DamageHero(float damage, Enemy* enemy);
    virtual void AddHealth(float num);
    virtual void TurnProtectiveCharm(int numberOfHits, int addHealthAmount);

    float GetCurrentHealth() const { return cur_health; }
    float GetCurHealth() const { return cur_health; }
    float GetCurHealthRegeneration() const { return HealthRegenSpeed; }
    void OnZeroHealth();
    void UpgradeParameter(StandartChangableParameters parameter, float value);
    void ResetProtectiveCharm();
    void SetUpOnlyHalthOfNeededHealth() { cur_health = Health_ * 0.5f; }
    engine::Sequence VisualiseDamage(int damage, bool isHeal);

    void Inspect(engine::Inspector& in) const override;

protected:
    virtual engine::Sequence RegenerateHealth();
    // A protective charm takes the hit instead: health added, one charm hit used, a green popup
    // of the incoming damage. Answers whether there was a charm.
    bool AbsorbWithCharm(float damage);
    // Takes `reduced` off, or kills the hero when `dies`; then the hit's sound and popup.
    void LoseHealth(float reduced, bool dies);
    float Bonus(StandartChangableParameters parameter) const;

    float HealthRegenSpeed = 0;
    float DefensePercent = 0;
    float cur_health = 0;
    engine::Ref<HeroScript> _hero_manager;

private:
    float Health_ = 0;
};
