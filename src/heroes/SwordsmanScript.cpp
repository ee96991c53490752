/*
 * Drives the swordsman's animations, his timed stance change and the two special values that
 * upgrades raise. The current stance is the shared state: ChangeStance flips it, PlayAnim reads it
 * to pick the attack trigger, and the shield and sword objects are switched to match.
 * AbsoluteDefense and ChangeStanceN are filled from the config list and recomputed when their
 * parameter is upgraded.
 */
#include "heroes/SwordsmanScript.h"

#include "engine/Log.h"

void SwordsmanScript::OnGameStart() {
    HeroScript::OnGameStart();
    PlayAnim(SwordsmanAnimations::Idle);
    if (attackManager) attackManager->StartCheckingEnemies();
    engine::Log::Info("Swordsman Started CHecking Enemies");
}

void SwordsmanScript::HeroDeath(DeathType deathType) {
    // Sampled before the base handler runs, so a death call on a hero who was already dead starts
    // no death animation.
    const bool wasAlive = isHeroAlive;
    HeroScript::HeroDeath(deathType);
    if (wasAlive && deathType == DeathType::Killed) StartSequence(DeathAnimPlay());
}

engine::Sequence SwordsmanScript::DeathAnimPlay() {
    co_await engine::WaitForSeconds(kDeathAnimDelay);
    PlayAnim(SwordsmanAnimations::Death);
}

void SwordsmanScript::SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& list) {
    AbsoluteDefense = OwnSpecialValues(list, SpecialChangableParameters::AbsoluteDefendse).N1_level_parameter_value;
    ChangeStanceN = OwnSpecialValues(list, SpecialChangableParameters::ChangeStance).N1_level_parameter_value;
    engine::Log::Info("SwordsmanSpecialParametersSetted");
}

void SwordsmanScript::HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                                    SpecialParameterN1N2Values values) {
    // The bonus is a fraction on top of one: a value of 20 with a bonus of 0.1 gives 22. The field
    // is overwritten rather than added to, so repeated upgrades do not compound.
    if (parameter == SpecialChangableParameters::AbsoluteDefendse)
        AbsoluteDefense = values.N1_value * (1 + SpecialBonus(parameter).N1_value);
    else if (parameter == SpecialChangableParameters::ChangeStance)
        ChangeStanceN = values.N1_value * (1 + SpecialBonus(parameter).N1_value);
    HeroScript::HandleSpecialParameterUpgrade(parameter, values);
}

void SwordsmanScript::PlayAnim(SwordsmanAnimations animation) {
    if (!anim) return;
    switch (animation) {
        case SwordsmanAnimations::Attack:
            // While the stance is still None, neither trigger is set.
            if (CurrentStance_ == SwordsmanStance::Defense) anim->SetTrigger("attack1H");
            if (CurrentStance_ == SwordsmanStance::Fighting) anim->SetTrigger("attack2H");
            break;
        case SwordsmanAnimations::Death: anim->SetTrigger("death"); break;
        case SwordsmanAnimations::Hit: break;
        case SwordsmanAnimations::ChangeStance: anim->SetTrigger("changeEquip"); break;
        case SwordsmanAnimations::Idle: anim->SetTrigger("idle"); break;
    }
}

void SwordsmanScript::SwitchCurStance() {
    // When BeginSkill refuses, no sequence starts and the stance stays as it is.
    if (BeginSkill(isInStanceChangingProcess)) StartSequence(ChangeStance());
}

engine::Sequence SwordsmanScript::ChangeStance() {
    PlayAnim(SwordsmanAnimations::ChangeStance);
    co_await engine::WaitForSeconds(kStanceChangeSeconds);
    // Decided after the wait, so attacks during the 0.7 s still use the old stance's trigger.
    // Fighting goes to Defense and anything else goes to Fighting.
    const bool toFighting = CurrentStance_ != SwordsmanStance::Fighting;
    CurrentStance_ = toFighting ? SwordsmanStance::Fighting : SwordsmanStance::Defense;
    if (const auto& effect = toFighting ? FightingEffect : DefenseEffect) effect->Play();
    if (shieldObj) shieldObj->SetActive(!toFighting);
    if (swordObj) swordObj->SetActive(toFighting);
}

void SwordsmanScript::Inspect(engine::Inspector& in) const {
    HeroScript::Inspect(in);
    in.Field("CurrentStance", CurrentStance_);
    in.Field("AbsoluteDefense", AbsoluteDefense);
    in.Field("ChangeStanceN", ChangeStanceN);
    in.Field("isInStanceChangingProcess", isInStanceChangingProcess);
}
