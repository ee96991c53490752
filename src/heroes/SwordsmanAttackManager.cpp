/*
 * Runs the swordsman's strikes as a timed loop that ends when no living target is left.
 */
#include "heroes/SwordsmanAttackManager.h"

#include "heroes/SwordsmanScript.h"
#include "waves/Enemy.h"

engine::Sequence SwordsmanAttackManager::AttackTarget() {
    isAttackingSomeoneNow = true;
    for (;;) {
        if (!KeepLivingTarget()) {
            isAttackingSomeoneNow = false;
            co_return;
        }
        // A pause skips the strike but not the wait, so the loop survives it and strikes again
        // afterwards.
        if (!isAttackPaused && !RunPaused()) ShootAtTarget(CheckProbability(CritChance));
        co_await engine::WaitForSeconds(AttackWait(AttackSpeed));
    }
}

void SwordsmanAttackManager::ShootAtTarget(bool isCrit) {
    if (!currentTarget || isAttackPaused || RunPaused() || !_hero_manager || !_hero_manager->isHeroAlive) return;
    _hero_manager->PlayAnim(SwordsmanAnimations::Attack);
    if (swordHitEffect) swordHitEffect->Play();
    const bool fighting = _hero_manager->CurrentStance() == SwordsmanStance::Fighting;
    // Damage 20 and a stance value of 5 make 25 while fighting, otherwise 20.
    ShootProjectile(AttackDamage + (fighting ? _hero_manager->ChangeStanceN : 0.0f), isCrit, 0, 0);
    if (attackSound) attackSound->Play();
}
