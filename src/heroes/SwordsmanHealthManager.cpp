/*
 * Replaces the base damage formula with one that takes flat amounts off before the percentage;
 * charm and loss stay shared.
 */
#include "heroes/SwordsmanHealthManager.h"

#include "heroes/SwordsmanScript.h"

namespace {
constexpr float kLeastHit = 0.5f;
}  // namespace

float SwordsmanHealthManager::ChangeStanceN() const { return swordsmanScript ? swordsmanScript->ChangeStanceN : 0.0f; }

void SwordsmanHealthManager::DamageHero(float damage, Enemy*) {
    if (cur_health <= 0) return;
    if (AbsorbWithCharm(damage)) return;
    const bool defending = swordsmanScript && swordsmanScript->CurrentStance() == SwordsmanStance::Defense;
    const float absoluteDefense = swordsmanScript ? swordsmanScript->AbsoluteDefense : 0.0f;
    const float stance = defending ? ChangeStanceN() : 0.0f;
    // 50 damage less 10 absolute and 5 stance is 35; at 20 defence that leaves 28.
    float reduced = (damage - absoluteDefense - stance) * (100 - DefensePercent) / 100;
    // Flat amounts may exceed the damage; the floor keeps such a hit from adding health.
    if (!(reduced > 0)) reduced = kLeastHit;
    // Unlike the other heroes, compared in single precision.
    LoseHealth(reduced, !(cur_health >= reduced + 0.1f));
}
