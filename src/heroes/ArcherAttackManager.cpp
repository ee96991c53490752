#include "heroes/ArcherAttackManager.h"

#include "engine/Log.h"
#include "heroes/ArcherScript.h"
#include "heroes/GameSpeedScaleManager.h"
#include "waves/Enemy.h"

float ArcherAttackManager::CurrentSpeed() const {
    if (!isHighSpeedActivated || !_hero_manager) return AttackSpeed;
    return AttackSpeed * (1 + _hero_manager->RapidFire / 100);
}

engine::Sequence ArcherAttackManager::AttackTarget() {
    isAttackingSomeoneNow = true;
    if (_hero_manager) _hero_manager->PlayAnim(ArcherAnimations::Attack);
    co_await engine::WaitForSeconds(kWindUpSeconds);
    for (;;) {
        if (!KeepLivingTarget()) {
            if (_hero_manager) _hero_manager->StopAnim(ArcherAnimations::Attack);
            isAttackingSomeoneNow = false;
            co_return;
        }
        if (!isTurretPaused && !RunPaused()) {
            const bool crit = CheckProbability(CritChance);
            const bool twice = CheckProbability(_hero_manager ? _hero_manager->DoubleShotChance : 0.0f);
            ShootAtTarget(crit);
            if (twice) {
                co_await engine::WaitForSeconds(kDoubleShotDelay);
                ShootAtTarget(crit);
            }
            if (_hero_manager) _hero_manager->PlayAnim(ArcherAnimations::Shot);
        }
        const float speed = CurrentSpeed();
        co_await engine::WaitForSeconds(AttackWait(speed));
        engine::Log::Info("Archer Shooting Speed: {0}", AttackWait(speed));
    }
}

void ArcherAttackManager::ShootAtTarget(bool isCrit) {
    if (!currentTarget || isTurretPaused || RunPaused() || !_hero_manager || !_hero_manager->isHeroAlive) return;
    ShootProjectile(AttackDamage, isCrit, 0, 0);
    if (attackSound) attackSound->Play();
    if (attackEffect) attackEffect->Play();
}

void ArcherAttackManager::Inspect(engine::Inspector& in) const {
    AttackManagerBase::Inspect(in);
    in.Field("isTurretPaused", isTurretPaused);
    in.Field("isHighSpeedActivated", isHighSpeedActivated);
}
