/*
 * Handles the wizard's start, death, upgrades, animations and icy rain skill. The splash and rain
 * values are kept here and read by WizardAttackManager when it shoots, so an upgrade counts from
 * the next shot. The skill does not drop the rain itself: it arms the attack manager, whose next
 * completed shot becomes the rain.
 */
#include "heroes/WizardScript.h"

#include "engine/Log.h"

void WizardScript::OnGameStart() {
    HeroScript::OnGameStart();
    PlayAnim(WizardAnimations::Idle);
    if (attackManager) attackManager->StartCheckingEnemies();
}

void WizardScript::HeroDeath(DeathType deathType) {
    // Taken before the base handler, so that only a hero who was alive until this call plays the
    // death animation.
    const bool wasAlive = isHeroAlive;
    HeroScript::HeroDeath(deathType);
    if (wasAlive && deathType == DeathType::Killed) PlayAnim(WizardAnimations::Death);
}

void WizardScript::SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& list) {
    AoeDamagePercent = OwnSpecialValues(list, SpecialChangableParameters::AoEDamagePercent).N1_level_parameter_value;
    // One parameter carries both rain values: N1 for the main target and N2 for the others.
    const SpecialUpgradeParameter rain = OwnSpecialValues(list, SpecialChangableParameters::FireballDamagePercent);
    FireballN1DamagePercent = rain.N1_level_parameter_value;
    FireballAoEDamagePercent = rain.N2_level_parameter_value;
    engine::Log::Info("WizardSpecialParametersSetted");
}

void WizardScript::HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                                 SpecialParameterN1N2Values values) {
    const SpecialParameterN1N2Values bonus = SpecialBonus(parameter);
    if (parameter == SpecialChangableParameters::AoEDamagePercent) {
        AoeDamagePercent = values.N1_value * (1 + bonus.N1_value);
    } else if (parameter == SpecialChangableParameters::FireballDamagePercent) {
        // Each value has its own bonus: an N1 of 150 with a bonus of 0.2 gives 180, and an N2 of
        // 40 with a bonus of 0.5 gives 60. Both start from the passed values, so earlier bonuses
        // do not pile up.
        FireballN1DamagePercent = values.N1_value * (1 + bonus.N1_value);
        FireballAoEDamagePercent = values.N2_value * (1 + bonus.N2_value);
    }
    HeroScript::HandleSpecialParameterUpgrade(parameter, values);
}

void WizardScript::PlayAnim(WizardAnimations animation) {
    if (!anim) return;
    switch (animation) {
        case WizardAnimations::Attack: anim->SetTrigger("attack"); break;
        case WizardAnimations::Death: anim->SetTrigger("death"); break;
        case WizardAnimations::Hit: break;
        case WizardAnimations::Idle: anim->SetTrigger("idle"); break;
    }
}

void WizardScript::TurnIcyRainMode() {
    if (BeginSkill(isIcyRainMode)) StartSequence(ChangeIcyRainMode());
}

engine::Sequence WizardScript::ChangeIcyRainMode() {
    if (CastIcyRain) CastIcyRain->Play();
    // Armed at once, so the rain may fall before the effect ends; the 3 s wait below only times
    // the effect.
    if (attackManager) attackManager->TurnIcyRainMode(true);
    co_await engine::WaitForSeconds(kCastSeconds);
    if (CastIcyRain) CastIcyRain->Stop();
}

void WizardScript::Inspect(engine::Inspector& in) const {
    HeroScript::Inspect(in);
    in.Field("AoeDamagePercent", AoeDamagePercent);
    in.Field("FireballN1DamagePercent", FireballN1DamagePercent);
    in.Field("FireballAoEDamagePercent", FireballAoEDamagePercent);
    in.Field("isIcyRainMode", isIcyRainMode);
}
