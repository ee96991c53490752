/*
 * Writes a hero's meters to JSON and reads them back under the same member names. Fractional
 * values are rounded on writing only, so the meters in memory keep their full precision.
 */
#include "analytics/HeroMeter.h"

#include <cmath>

namespace {
// Whole hundredths: the meters sum thousands of float hits, so more digits would only be noise.
double Rounded(double v) { return std::round(v * 100) / 100; }
}  // namespace

// damageDealt is the sum of the three kinds, rounded by itself, and FromJson does not read it. A
// value of 12.346 is written as 12.35, so a meter read back can differ from the one written.
nlohmann::json HeroMeter::InspectValue() const {
    return {{"damageDealt", Rounded(DamageDealt())}, {"directDamage", Rounded(directDamage)},
            {"splashDamage", Rounded(splashDamage)}, {"icyRainDamage", Rounded(icyRainDamage)},
            {"healingDone", Rounded(healingDone)},   {"charmHitsAbsorbed", charmHitsAbsorbed},
            {"damageTaken", Rounded(damageTaken)},   {"kills", kills}};
}

HeroMeter HeroMeter::FromJson(const nlohmann::json& json) {
    HeroMeter m;
    m.directDamage = json.at("directDamage").get<double>();
    m.splashDamage = json.at("splashDamage").get<double>();
    m.icyRainDamage = json.at("icyRainDamage").get<double>();
    m.healingDone = json.at("healingDone").get<double>();
    m.charmHitsAbsorbed = json.at("charmHitsAbsorbed").get<int>();
    m.damageTaken = json.at("damageTaken").get<double>();
    m.kills = json.at("kills").get<int>();
    return m;
}
