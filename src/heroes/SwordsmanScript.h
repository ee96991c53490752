#pragma once
#include <cstdint>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "heroes/HeroScript.h"
#include "heroes/SwordsmanAttackManager.h"
#include "heroes/SwordsmanHealthManager.h"

enum class SwordsmanStance : std::int32_t { None = 0, Fighting = 1, Defense = 2 };

template <>
struct engine::EnumInfo<SwordsmanStance> {
    static constexpr std::array<std::pair<SwordsmanStance, std::string_view>, 3> entries{
        {{SwordsmanStance::None, "None"},
         {SwordsmanStance::Fighting, "Fighting"},
         {SwordsmanStance::Defense, "Defense"}}};
};

enum class SwordsmanAnimations : std::int32_t { Attack = 0, Death = 1, Hit = 2, ChangeStance = 3, Idle = 4 };

// The swordsman: strikes the nearest enemy in reach and is the hardest hero to hurt; its skill
// toggles between the fighting stance (the stance value added to strikes) and the defence
// stance (taken off hits).
class SwordsmanScript final : public HeroScript {
public:
    static constexpr float kStanceChangeSeconds = 0.7f;
    static constexpr float kDeathAnimDelay = 0.2f;

    engine::Ref<engine::Animator> anim;
    float AbsoluteDefense = 0;
    float ChangeStanceN = 0;
    engine::Ref<SwordsmanAttackManager> attackManager;
    engine::Ref<SwordsmanHealthManager> healthManager;
    engine::Ref<engine::SceneObject> shieldObj;
    engine::Ref<engine::SceneObject> swordObj;
    engine::Ref<engine::ParticleEffect> FightingEffect;
    engine::Ref<engine::ParticleEffect> DefenseEffect;
    bool isInStanceChangingProcess = false;

    // Defence from the first frame on, then changed only by the skill; kept across runs.
    SwordsmanStance CurrentStance() const { return CurrentStance_; }

    void OnGameStart() override;
    void HeroDeath(DeathType deathType) override;
    void SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& heroes_upgrades_config) override;
    void HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                       SpecialParameterN1N2Values n1N2Values) override;

    void PlayAnim(SwordsmanAnimations animation);
    // The skill button: the stance changes 0.7 s later.
    void SwitchCurStance();

    void OnBeforeFirstFrame() override { CurrentStance_ = SwordsmanStance::Defense; }
    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence DeathAnimPlay();
    engine::Sequence ChangeStance();

    SwordsmanStance CurrentStance_ = SwordsmanStance::None;
};
