/*
 * Handles the healer's life cycle, special parameters, animations and charm skill. The specials
 * are first read from the config and later replaced by run upgrades; the heal loop reads
 * AllHealChance from here, and the charm cast reads the other two. The skill goes from
 * TurnProtectiveCharmnMode through BeginSkill to a sequence that picks a hero and charms it.
 */
#include "heroes/HealerScript.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroesManager.h"

void HealerScript::OnGameStart() {
    HeroScript::OnGameStart();
    PlayAnim(HealerAnimations::Idle);
    if (attackManager) attackManager->StartCheckingEnemies();
}

void HealerScript::HeroDeath(DeathType deathType) {
    // Read before the base class handles the death, so that a repeated death does not play the
    // animation again.
    const bool wasAlive = isHeroAlive;
    HeroScript::HeroDeath(deathType);
    if (wasAlive && deathType == DeathType::Killed) PlayAnim(HealerAnimations::Death);
}

void HealerScript::SetUpHeroSpecialsWithItsConfig(const HeroUpgradesConfigList& list) {
    AllHealChance = OwnSpecialValues(list, SpecialChangableParameters::AllHealChance).N1_level_parameter_value;
    const SpecialUpgradeParameter charm = OwnSpecialValues(list, SpecialChangableParameters::ProtectiveCharm);
    ProtectiveCharmAddHealthAmount = charm.N1_level_parameter_value;
    ProtectiveCharmHitsNum = charm.N2_level_parameter_value;
    engine::Log::Info("HealerSpecialParametersSetted");
}

// The new level's values replace the old ones, each raised by its own bonus: 20 with a bonus of
// 0.1 gives 22.
void HealerScript::HandleSpecialParameterUpgrade(SpecialChangableParameters parameter,
                                                 SpecialParameterN1N2Values values) {
    const SpecialParameterN1N2Values bonus = SpecialBonus(parameter);
    if (parameter == SpecialChangableParameters::ProtectiveCharm) {
        ProtectiveCharmAddHealthAmount = values.N1_value * (1 + bonus.N1_value);
        ProtectiveCharmHitsNum = values.N2_value * (1 + bonus.N2_value);
    } else if (parameter == SpecialChangableParameters::AllHealChance) {
        AllHealChance = values.N1_value * (1 + bonus.N1_value);
    }
    HeroScript::HandleSpecialParameterUpgrade(parameter, values);
}

void HealerScript::PlayAnim(HealerAnimations animation) {
    if (!anim) return;
    switch (animation) {
        // Serves both the ordinary heal and the charm cast.
        case HealerAnimations::Heal: anim->SetTrigger("attack"); break;
        case HealerAnimations::Death: anim->SetTrigger("death"); break;
        case HealerAnimations::Hit: break;
        case HealerAnimations::Idle: anim->SetTrigger("idle"); break;
    }
}

void HealerScript::TurnProtectiveCharmnMode() {
    if (BeginSkill(isProtectiveCharmMode)) StartSequence(PlayProtectiveCharmMode());
}

// Tries three choices in order: the most hurt hero, the healer included; then a living swordsman
// with no charm hits left; then the living hero with the least health. The result is nullptr when
// there is no manager or nobody fits.
HeroScript* HealerScript::ChooseCharmTarget() const {
    if (!HeroesManager::Instance) return nullptr;
    const auto& roster = HeroesManager::Instance->GetHeroesList();
    if (HeroScript* hurt = HeroesManager::MostHurt(roster, std::nullopt)) return hurt;
    for (const auto& hero : roster)
        if (hero && hero->heroType == HeroType::Swordsman) {
            const auto health = hero->GetHeroHealthManager();
            if (hero->isHeroAlive && health && health->protectiveCharmNumberOfHits < 1) return hero.Get();
            // Only the first swordsman in the roster is considered; if he does not qualify, the
            // choice falls to the weakest hero.
            break;
        }
    HeroScript* weakest = nullptr;
    float least = 0;
    for (const auto& hero : roster) {
        const auto health = hero ? hero->GetHeroHealthManager() : nullptr;
        if (!health || !hero->isHeroAlive) continue;
        // Compares health points, not shares: among 120, 80 and 100 the 80 is chosen. On a tie the
        // earlier hero in the roster stays.
        if (!weakest || health->GetCurHealth() < least) {
            weakest = hero.Get();
            least = health->GetCurHealth();
        }
    }
    return weakest;
}

// The charm is given at the start of the cast, and the wait only times the effect. Without a
// target the effect and animation still play.
engine::Sequence HealerScript::PlayProtectiveCharmMode() {
    if (ProtectiveCharmCast) ProtectiveCharmCast->Play();
    PlayAnim(HealerAnimations::Heal);
    // Talent bonuses can make the values fractional, and the fraction is cut off: 2.9 hits count
    // as 2.
    if (HeroScript* target = ChooseCharmTarget())
        if (const auto health = target->GetHeroHealthManager())
            health->TurnProtectiveCharm(engine::TruncateToInt(ProtectiveCharmHitsNum),
                                        engine::TruncateToInt(ProtectiveCharmAddHealthAmount));
    co_await engine::WaitForSeconds(kCastSeconds);
    if (ProtectiveCharmCast) ProtectiveCharmCast->Stop();
}

void HealerScript::Inspect(engine::Inspector& in) const {
    HeroScript::Inspect(in);
    in.Field("AllHealChance", AllHealChance);
    in.Field("ProtectiveCharmAddHealthAmount", ProtectiveCharmAddHealthAmount);
    in.Field("ProtectiveCharmHitsNum", ProtectiveCharmHitsNum);
    in.Field("isProtectiveCharmMode", isProtectiveCharmMode);
}
