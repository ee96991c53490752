#pragma once
// One hero's meters over a run: what it dealt (by kind), healed, had absorbed by the protective
// charm, took and killed. Damage and healing count what the target really lost or gained, so a
// hit on an enemy with little health left counts only that little.
#include <nlohmann/json.hpp>

struct HeroMeter {
    double directDamage = 0;
    double splashDamage = 0;
    double icyRainDamage = 0;
    double healingDone = 0;
    int charmHitsAbsorbed = 0;
    double damageTaken = 0;
    int kills = 0;

    double DamageDealt() const { return directDamage + splashDamage + icyRainDamage; }
    nlohmann::json InspectValue() const;
    // The same fields read back; throws nlohmann::json::exception when one is missing or mistyped.
    static HeroMeter FromJson(const nlohmann::json& json);
    bool operator==(const HeroMeter&) const = default;
};
