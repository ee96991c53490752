#include "heroes/ArcherScript.h"

#include "engine/Log.h"

void ArcherScript::OnGameStart() {
    HeroScript::OnGameStart();
    PlayAnim(ArcherAnimations::Idle);
    if (attackManager) attackManager->StartCheckingEnemies();
}

void ArcherScript::HeroDeath(DeathType deathType) {
    const bool wasAlive = isHeroAlive;
    HeroScript::HeroDeath(deathType);
    if (wasAlive && deathType == DeathType::Killed) PlayAnim(ArcherAnimations::Death);
}

void ArcherScript::SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& list) {
    DoubleShotChance = OwnSpecialValues(list, SpecialChangableParameters::DoubleShot).N1_level_parameter_value;
    RapidFire = OwnSpecialValues(list, SpecialChangableParameters::RapidFire).N1_level_parameter_value;
    engine::Log::Info("ArcherSpecialParametersSetted");
}

void ArcherScript::HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                                 SpecialParameterN1N2Values values) {
    if (parameter == SpecialChangableParameters::DoubleShot)
        DoubleShotChance = values.N1_value * (1 + SpecialBonus(parameter).N1_value);
    else if (parameter == SpecialChangableParameters::RapidFire)
        RapidFire = values.N1_value * (1 + SpecialBonus(parameter).N1_value);
    HeroScript::HandleSpecialParameterUpgrade(parameter, values);
}

void ArcherScript::PlayAnim(ArcherAnimations animation) {
    if (!anim) return;
    switch (animation) {
        case ArcherAnimations::Attack: anim->SetBool("attack", true); break;
        case ArcherAnimations::Death: anim->SetTrigger("death"); break;
        case ArcherAnimations::Hit: break;
        case ArcherAnimations::Idle: anim->SetTrigger("idle"); break;
        case ArcherAnimations::Shot: anim->SetTrigger("shot"); break;
    }
}

void ArcherScript::StopAnim(ArcherAnimations animation) {
    if (anim && animation == ArcherAnimations::Attack) anim->SetBool("attack", false);
}

void ArcherScript::TurnHighSpeedShoot() {
    if (BeginSkill(isHighSpeedActivated)) StartSequence(HighSpeedMode());
}

engine::Sequence ArcherScript::HighSpeedMode() {
    if (CastRapidFire) CastRapidFire->Play();
    if (attackManager) attackManager->TurnHighSpeedShooting(true);
    co_await engine::WaitForSeconds(kHighSpeedSeconds);
    if (attackManager) attackManager->TurnHighSpeedShooting(false);
    if (CastRapidFire) CastRapidFire->Stop();
}

void ArcherScript::Inspect(engine::Inspector& in) const {
    HeroScript::Inspect(in);
    in.Field("DoubleShotChance", DoubleShotChance);
    in.Field("RapidFire", RapidFire);
    in.Field("isHighSpeedActivated", isHighSpeedActivated);
}
