#pragma once
#include "engine/Resources.h"
#include "engine/Sound.h"

// What the enemies made from one template share and never change: their popups, where those
// rise from and their health bar stands, whether they show a bar and a death effect, and the
// sound they die with. One copy for each distinct
// set of values, instead of one in each of a wave's enemies.
struct EnemyKind {
    const engine::Template* _visual_damage = nullptr;
    const engine::Template* _visual_reward = nullptr;
    const engine::Template* _visual_crit = nullptr;
    const engine::SoundClip* deathSound = nullptr;  // none: they die silently
    float popupHeight = 2;                          // where popups rise from, above the enemy, without a spawn point
    float healthBarHeight = 1.6f;
    bool hasHealthBar = false;
    bool hasDeathEffect = false;

    bool operator==(const EnemyKind&) const = default;

    // The one shared copy of these values, made when first asked for; it lasts the process.
    static const EnemyKind& Shared(const EnemyKind& values);
    // An enemy's own kind until it is given one: no popups, bar or effect.
    static const EnemyKind& None();
};
