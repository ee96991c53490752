#pragma once
#include <cstdint>

#include "engine/Animator.h"
#include "heroes/HealerAttackManager.h"
#include "heroes/HealerHealthManager.h"
#include "heroes/HeroScript.h"

enum class HealerAnimations : std::int32_t { Heal = 0, Death = 1, Hit = 2, Idle = 3 };

// The healer: heals the most hurt of the other heroes once per cycle while a wave runs, now and
// then all of them; its skill gives one hero a charm that turns enemy hits into health.
class HealerScript final : public HeroScript {
public:
    static constexpr float kCastSeconds = 3;

    engine::Ref<engine::Animator> anim;
    engine::Ref<HealerAttackManager> attackManager;
    engine::Ref<HealerHealthManager> healthManager;
    engine::Ref<engine::ParticleEffect> ProtectiveCharmCast;
    float AllHealChance = 0;  // percent
    float ProtectiveCharmAddHealthAmount = 0;
    float ProtectiveCharmHitsNum = 0;
    bool isProtectiveCharmMode = false;

    void OnGameStart() override;
    void HeroDeath(DeathType deathType) override;
    void SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& heroes_upgrades_config) override;
    void HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                       SpecialParameterN1N2Values n1N2Values) override;

    void PlayAnim(HealerAnimations animation);
    // The skill button: the charm is given at once, wave or not.
    void TurnProtectiveCharmnMode();
    // Who gets the charm: the most hurt living hero (the healer included); with nobody hurt the
    // swordsman if alive and uncharmed, else the living hero with the least health.
    HeroScript* ChooseCharmTarget() const;

    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence PlayProtectiveCharmMode();
};
