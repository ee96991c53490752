#pragma once
#include <cstdint>

#include "engine/Animator.h"
#include "heroes/HeroScript.h"
#include "heroes/WizardAttackManager.h"
#include "heroes/WizardHealthManager.h"

enum class WizardAnimations : std::int32_t { Attack = 0, Death = 1, Hit = 2, Idle = 3 };

// The wizard: casts fireballs that splash around their impact; its skill turns the next attack
// into an icy rain on the target's spot.
class WizardScript final : public HeroScript {
public:
    static constexpr float kCastSeconds = 3;

    engine::Ref<engine::Animator> anim;
    engine::Ref<WizardAttackManager> attackManager;
    engine::Ref<WizardHealthManager> healthManager;
    engine::Ref<engine::ParticleEffect> CastIcyRain;
    float AoeDamagePercent = 0;          // fireball splash, percent of the fireball's damage
    float FireballN1DamagePercent = 0;   // icy rain's damage to its main target (the value itself)
    float FireballAoEDamagePercent = 0;  // icy rain's damage to the others, percent of the above
    bool isIcyRainMode = false;

    void OnGameStart() override;
    void HeroDeath(DeathType deathType) override;
    void SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& heroes_upgrades_config) override;
    void HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                       SpecialParameterN1N2Values n1N2Values) override;

    void PlayAnim(WizardAnimations animation);
    // The skill button: arms the icy rain for the next shot.
    void TurnIcyRainMode();

    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence ChangeIcyRainMode();
};
