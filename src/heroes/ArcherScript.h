#pragma once
#include <cstdint>

#include "engine/Animator.h"
#include "heroes/ArcherAttackManager.h"
#include "heroes/ArcherHealthManager.h"
#include "heroes/HeroScript.h"

enum class ArcherAnimations : std::int32_t { Attack = 0, Death = 1, Hit = 2, Idle = 3, Shot = 4 };

// The archer: shoots arrows at the nearest enemy in reach, a volley may be a double shot, and
// its skill raises its attack speed for 3 s.
class ArcherScript final : public HeroScript {
public:
    static constexpr float kHighSpeedSeconds = 3;

    engine::Ref<engine::Animator> anim;
    engine::Ref<ArcherAttackManager> attackManager;
    engine::Ref<ArcherHealthManager> healthManager;
    engine::Ref<engine::ParticleEffect> CastRapidFire;
    float DoubleShotChance = 0;  // a fraction
    float RapidFire = 0;         // percent added to the attack speed in high-speed mode
    bool isHighSpeedActivated = false;

    void OnGameStart() override;
    void HeroDeath(DeathType deathType) override;
    void SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& heroes_upgrades_config) override;
    void HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                       SpecialParameterN1N2Values n1N2Values) override;

    // "attack" is a flag (StopAnim clears it); the others are triggers.
    void PlayAnim(ArcherAnimations animation);
    void StopAnim(ArcherAnimations animation);
    // The skill button.
    void TurnHighSpeedShoot();

    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence HighSpeedMode();
};
