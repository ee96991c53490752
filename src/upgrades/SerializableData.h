/*
 * Gathers the three permanent level maps as parallel key and value lists and turns them into the
 * text of the save file. Building it copies the maps' contents, so changing the maps later does
 * not alter what is written.
 */
#pragma once
// The whole save file of the permanent levels.
#include <string>

#include "upgrades/LevelMaps.h"
#include "upgrades/SerializableDictionary.h"
#include "upgrades/SerializableNestedDictionary.h"

class SerializableData {
public:
    SerializableDictionary<CurrencyChangableParameters, int> CurrencyParameters;
    SerializableNestedDictionary<HeroType, StandartChangableParameters, int> StandartHeroParameters;
    SerializableNestedDictionary<HeroType, SpecialChangableParameters, int> SpecialHeroParameters;

    SerializableData() = default;
    SerializableData(const CurrencyLevelMap& currency, const HeroesStandartLevelMap& standart,
                     const HeroesSpecialLevelMap& special)
        : CurrencyParameters(currency), StandartHeroParameters(standart), SpecialHeroParameters(special) {}

    // Pretty-printed, the members in this order, every list in map order.
    std::string ToJsonText() const {
        // The ordered JSON type keeps insertion order, where the default one sorts by name, so the
        // order of these assignments is the order in the file.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["CurrencyParameters"] = CurrencyParameters.ToJson();
        j["StandartHeroParameters"] = StandartHeroParameters.ToJson();
        j["SpecialHeroParameters"] = SpecialHeroParameters.ToJson();
        return j.dump(4) + "\n";
    }
};
