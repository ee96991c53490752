/*
 * Runs the wizard's attack loop as a sequence: while a living target remains, it rolls for a
 * critical hit, plays the cast, waits, shoots and then waits out the attack interval.
 * ShootAtTarget sends a fireball or, when isIcyRain is set, an icy rain. Both read their
 * percentages from the hero at the moment of the shot.
 */
#include "heroes/WizardAttackManager.h"

#include "engine/Scene.h"
#include "heroes/WizardIceBulletScript.h"
#include "heroes/WizardScript.h"
#include "waves/Enemy.h"

bool WizardAttackManager::CanShoot() const {
    return !isTurretPaused && !RunPaused() && _hero_manager && _hero_manager->isHeroAlive;
}

engine::Sequence WizardAttackManager::AttackTarget() {
    isAttackingSomeoneNow = true;
    for (;;) {
        if (!KeepLivingTarget()) {
            isAttackingSomeoneNow = false;
            co_return;
        }
        if (CanShoot()) {
            const bool crit = CheckProbability(CritChance);
            _hero_manager->PlayAnim(WizardAnimations::Attack);
            co_await engine::WaitForSeconds(kCastSeconds);
            ShootAtTarget(crit);
        }
        // Outside the check above, so a paused wizard keeps looping at his attack pace and resumes
        // by himself.
        co_await engine::WaitForSeconds(AttackWait(AttackSpeed));
    }
}

void WizardAttackManager::ShootAtTarget(bool isCrit) {
    // Checked again because the target may be lost, the hero die or the run pause during the 0.3 s
    // cast.
    if (!currentTarget || !CanShoot()) return;
    if (isIcyRain) {
        if (icyRainBulletPrefab) {
            const engine::Ref<engine::SceneObject> rain = scene().pool().Take(
                *icyRainBulletPrefab, currentTarget->transform().position(), engine::Quaternion::Identity());
            if (auto* ice = rain->GetComponent<WizardIceBulletScript>())
                ice->SetUpBullet(*currentTarget, _hero_manager->FireballN1DamagePercent,
                                 _hero_manager->FireballAoEDamagePercent, kIcyRainRadius);
        }
        // A refused shot returns before this line, so the rain stays armed for the next one.
        isIcyRain = false;
    } else {
        ShootProjectile(AttackDamage, isCrit, kFireballSplashRadius, _hero_manager->AoeDamagePercent);
        if (attackEffect) attackEffect->Play();
    }
    if (attackSound) attackSound->Play();
}

void WizardAttackManager::Inspect(engine::Inspector& in) const {
    AttackManagerBase::Inspect(in);
    in.Field("isTurretPaused", isTurretPaused);
    in.Field("isIcyRain", isIcyRain);
}
