#pragma once
// Every configuration asset the scene hands to its managers, loaded once at start-up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/CardLevelPricesConfig.h"
#include "config/CurrencyUpgradesConfig.h"
#include "config/EnemyDiamondConfig.h"
#include "config/Enumerations.h"
#include "config/ExperienceLevelsConfig.h"
#include "config/GameWavesConfig.h"
#include "config/HeroUpgradesConfig.h"
#include "config/HeroesConfiguralableSettingsConfig.h"
#include "config/IdleChestConfig.h"
#include "config/OtherConfigurableSettings.h"
#include "config/TalentsTreeConfig.h"
#include "config/WaveConfig.h"

inline constexpr std::string_view kGameWavesConfigPath = "Configs/Waves/GameWavesConfig";
inline constexpr std::string_view kBackgroundWaveConfigPath = "Configs/Waves/BackgroundWaveConfig";
inline constexpr std::string_view kHeroesSettingsConfigPath = "Configs/Heroes/HeroesConfiguralableSettingsConfig";
// Followed by the HeroType name and "UpgradesConfig": "Configs/Upgrades/ArcherUpgradesConfig".
inline constexpr std::string_view kHeroUpgradesConfigFolder = "Configs/Upgrades/";
inline constexpr std::string_view kCurrencyUpgradesConfigPath = "Configs/Upgrades/CurrencyUpgradesConfig";
inline constexpr std::string_view kCardLevelPricesConfigPath = "Configs/Upgrades/CardLevelPricesConfig";
inline constexpr std::string_view kExperienceLevelsConfigPath = "Configs/Talents/ExperienceLevelsConfig";
// Followed by the HeroType name and "TalentsTreeConfig": "Configs/Talents/ArcherTalentsTreeConfig".
inline constexpr std::string_view kTalentsTreeConfigFolder = "Configs/Talents/";
inline constexpr std::string_view kEnemyDiamondConfigPath = "Configs/Enemies/EnemyDiamondConfig";
inline constexpr std::string_view kIdleChestConfigPath = "Configs/IdleChest/IdleChestConfig";
inline constexpr std::string_view kOtherConfigurableSettingsPath =
    "Configs/ConfigurableSettings/OtherConfigurableSettings";

struct GameContent {
    std::shared_ptr<GameWavesConfig> gameWavesConfig;
    std::shared_ptr<WaveConfig> backgroundWaveConfig;
    std::shared_ptr<HeroesConfiguralableSettingsConfig> heroConfigurableSettings;
    std::vector<std::shared_ptr<HeroUpgradesConfig>> heroes_upgrades_config;  // HeroType order
    std::shared_ptr<CurrencyUpgradesConfig> upgrades_config;
    std::shared_ptr<CardLevelPricesConfig> cardLevelPricesConfig;
    std::shared_ptr<ExperienceLevelsConfig> experienceLevelsConfig;
    std::vector<std::shared_ptr<TalentsTreeConfig>> talentsTreeConfig;  // HeroType order
    std::shared_ptr<EnemyDiamondConfig> enemyDiamondConfig;
    std::shared_ptr<IdleChestConfig> chestConfig;
    std::shared_ptr<OtherConfigurableSettings> otherConfigurableSettings;

    // Loads every asset from the current resource root; throws ConfigError on the first problem.
    static GameContent Load();

    static std::string HeroUpgradesConfigPath(HeroType hero);
    static std::string TalentsTreeConfigPath(HeroType hero);

    // Throws ConfigError unless the lists hold exactly one config per hero, in HeroType order.
    static void CheckOnePerHero(const std::vector<std::shared_ptr<HeroUpgradesConfig>>& configs);
    static void CheckOnePerHero(const std::vector<std::shared_ptr<TalentsTreeConfig>>& configs);
};
