/*
 * Runs the healer's loop: each cycle picks whom to heal, heals through HealHero and waits by the
 * attack speed. The all-heal chance decides between every hurt hero and the most hurt one.
 * Initialize and StartCheckingEnemies both stop the old loop before starting a new one, so two
 * never heal side by side.
 */
#include "heroes/HealerAttackManager.h"

#include "analytics/MeterSource.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "heroes/HealerScript.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroesManager.h"

namespace {
const engine::Vector3 kHealEffectLift{0, 1.5f, 0};
constexpr float kDeadHealerWait = 1;
}  // namespace

void HealerAttackManager::Initialize(float attackDamage, float attackSpeed, float critChance, float critModifier,
                                     HeroScript& hero) {
    AttackManagerBase::Initialize(attackDamage, attackSpeed, critChance, critModifier, hero);
    StopAllSequences();
    StartCheckingEnemies();
}

void HealerAttackManager::StartCheckingEnemies() {
    StopAllSequences();
    StartSequence(HealHeroes());
}

bool HealerAttackManager::HealerAlive() const { return _hero_manager && _hero_manager->isHeroAlive; }

// Heals happen only while a wave runs, the run is not paused and the healer lives.
bool HealerAttackManager::MayHeal() const { return WaveRunning() && !RunPaused() && HealerAlive(); }

engine::Sequence HealerAttackManager::HealHeroes() {
    static const std::vector<engine::Ref<HeroScript>> kNobody;
    for (;;) {
        // Also guards the _hero_manager dereferences further down, which happen before the next
        // wait.
        if (!HealerAlive()) {
            co_await engine::WaitForSeconds(kDeadHealerWait);
            continue;
        }
        // Without a heroes manager the roster is empty, so nobody is healed but the loop keeps its
        // rhythm.
        const auto& roster = heroesManager ? heroesManager->GetHeroesList() : kNobody;
        // AllHealChance is a percentage, unlike CritChance: 25 becomes 0.25. The draw is made each
        // cycle, even when no heal may happen.
        const bool all = CheckProbability(_hero_manager->AllHealChance / 100);
        if (all) {
            bool healed = false;
            for (const auto& hero : roster) {
                if (!hero || hero->heroType == HeroType::Healer || !hero->isHeroAlive) continue;
                const auto health = hero->GetHeroHealthManager();
                if (!health || !(health->GetCurHealth() < health->Health()) || !MayHeal()) continue;
                HealHero(hero.Get());
                healed = true;
            }
            // One animation for the whole round, however many heroes were healed.
            if (healed) _hero_manager->PlayAnim(HealerAnimations::Heal);
        } else if (HeroScript* hurt = HeroesManager::MostHurt(roster, HeroType::Healer); hurt && MayHeal()) {
            HealHero(hurt);
            _hero_manager->PlayAnim(HealerAnimations::Heal);
            engine::Log::Info("{0} Attack WaitTime: {1}", engine::Time::time(), AttackWait(AttackSpeed));
        }
        // Speed is read at each wait, so an upgrade takes effect from the next wait, not the one
        // under way.
        co_await engine::WaitForSeconds(AttackWait(AttackSpeed));
    }
}

// Checks pause and healer again for itself, but does not ask for a running wave; that condition
// belongs to the loop.
void HealerAttackManager::HealHero(HeroScript* hero) {
    if (!hero || isHeroPaused || RunPaused() || !HealerAlive()) return;
    if (healParticleSystem) {
        const engine::Ref<engine::SceneObject> effect = scene().pool().Take(
            *healParticleSystem, hero->transform().position() + kHealEffectLift, engine::Quaternion::Identity());
        if (auto* particles = effect->GetComponent<engine::ParticleEffect>()) particles->Play();
    }
    // Drawn for each heal, so in one all-heal round some heroes may get a critical heal and others
    // not. A heal of 10 with a modifier of 1.5 restores 15.
    const bool crit = CheckProbability(CritChance);
    const float amount = crit ? AttackDamage * CritModifier : AttackDamage;
    const MeterSource::Scope credit(HeroType::Healer, MeterKind::Heal);
    if (const auto health = hero->GetHeroHealthManager()) health->AddHealth(amount);
    if (attackSound) attackSound->Play();
}

void HealerAttackManager::Inspect(engine::Inspector& in) const {
    AttackManagerBase::Inspect(in);
    in.Field("isHeroPaused", isHeroPaused);
}
