#pragma once
// The colour each of the game's particle effects starts its particles with, what a scene file
// would set on each effect. The window draws a burst in its effect's colour.
#include "engine/Math.h"

namespace effects {

constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

inline constexpr engine::Color kFire = Rgb(255, 170, 60);        // explosions, the wizard's cast
inline constexpr engine::Color kEnemyDeath = Rgb(130, 30, 50);   // where an enemy fell
inline constexpr engine::Color kHeroDeath = Rgb(255, 240, 210);  // where a hero fell
inline constexpr engine::Color kHealing = Rgb(150, 255, 140);    // heals and the protective charm
inline constexpr engine::Color kIce = Rgb(170, 230, 255);        // the icy rain and its cast
inline constexpr engine::Color kSteel = Rgb(235, 240, 255);      // the swordsman's hits and skills
inline constexpr engine::Color kShot = Rgb(255, 236, 160);       // the archer's shots and rapid fire

}  // namespace effects
