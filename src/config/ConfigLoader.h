#pragma once
// Reads configuration assets from the resources. Every field of a record must be present and
// nothing else may be: the game's own content is written against these records, so a missing or
// misspelt field is a mistake to stop at, not a default to fall back on. Enumerations are written
// by name. Any problem throws ConfigError naming the file and the field path.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// Loads the record at `resourcePath` (no ".json"). Defined for every configuration asset:
// GameWavesConfig, WaveConfig, HeroesConfiguralableSettingsConfig, HeroUpgradesConfig,
// CurrencyUpgradesConfig, CardLevelPricesConfig, ExperienceLevelsConfig, TalentsTreeConfig,
// EnemyDiamondConfig, IdleChestConfig, OtherConfigurableSettings.
template <class T>
std::shared_ptr<T> LoadConfig(const std::string& resourcePath);

// Reads a record from JSON already in hand; `source` names where it came from in messages.
template <class T>
T ReadConfig(const nlohmann::json& json, const std::string& source);
