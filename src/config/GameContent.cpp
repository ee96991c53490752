/*
 * Loads the configuration assets into one GameContent and checks what no single record can show:
 * that the per-hero lists follow HeroType order without gaps, and that the card price lists are
 * long enough for the level tables. Load drives all of it, and since any problem throws, a caller
 * gets either a complete GameContent or an exception. The price check compares hero tables,
 * currency tables and prices, so it has to run after these are loaded.
 */
#include "config/GameContent.h"

#include <algorithm>
#include <cstddef>

#include "config/ConfigError.h"
#include "config/ConfigLoader.h"
#include "engine/Enum.h"
#include "engine/Resources.h"

namespace {

// Adds the extension that resource paths leave out, so that messages can name a file.
std::string FileOf(std::string_view resourcePath) {
    return engine::Resources::PathOf(std::string(resourcePath), ".json").string();
}

// Serves both CheckOnePerHero overloads; heroOf reads the hero from a config because the two types
// keep it in differently named fields.
template <class Config, class HeroOf>
void CheckHeroes(const std::vector<std::shared_ptr<Config>>& configs, std::string_view what, HeroOf heroOf) {
    const auto heroes = engine::EnumValues<HeroType>();
    // Equal sizes keep the indexing below in range. Together with the match at each position, this
    // also rules out duplicates and extra entries.
    if (configs.size() != heroes.size())
        throw ConfigError(std::string(what) + ": needs one per hero, found " + std::to_string(configs.size()));
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // A null entry must be caught before heroOf dereferences it.
        if (!configs[i])
            throw ConfigError(std::string(what) + ": the " + engine::EnumText(heroes[i]) + " one is missing");
        if (heroOf(*configs[i]) != heroes[i])
            throw ConfigError(std::string(what) + ": expected the " + engine::EnumText(heroes[i]) +
                              " one at position " + std::to_string(i) + ", found " +
                              engine::EnumText(heroOf(*configs[i])));
    }
}

// The tables are pointers to vector members of config. At least one must be passed, as std::max
// needs a non-empty list.
template <class Config>
std::size_t LongestTable(const Config& config, auto... tables) {
    return std::max({(config.*tables).size()...});
}

// A price list must hold an entry for every level that can be bought: a level L costs entry
// L - 1, and the highest level of a table of n entries is n - 1.
void CheckPriceList(const std::vector<int>& prices, std::size_t longestTable, std::string_view field) {
    // A longest table of 6 entries reaches level 5 and needs 5 prices. Tables of 0 or 1 entries
    // still ask for one price, and the test keeps 0 - 1 from wrapping around in the unsigned type.
    const std::size_t needed = longestTable > 1 ? longestTable - 1 : 1;
    if (prices.size() < needed)
        throw ConfigError(FileOf(kCardLevelPricesConfigPath) + ": " + std::string(field) + ": needs at least " +
                          std::to_string(needed) + " prices for the longest level table, found " +
                          std::to_string(prices.size()));
}

// Measures both price lists against the longest table of any hero or currency parameter. It
// dereferences the configs without null checks, so they must be set beforehand.
void CheckPrices(const GameContent& content) {
    std::size_t longest = LongestTable(*content.upgrades_config, &CurrencyUpgradesConfig::SilverModifier,
                                       &CurrencyUpgradesConfig::GoldModifier, &CurrencyUpgradesConfig::SilverPerWave,
                                       &CurrencyUpgradesConfig::GoldPerWave);
    for (const auto& hero : content.heroes_upgrades_config) {
        longest =
            std::max(longest, LongestTable(*hero, &HeroUpgradesConfig::AttackDamage, &HeroUpgradesConfig::AttackSpeed,
                                           &HeroUpgradesConfig::CritChance, &HeroUpgradesConfig::CritModifier,
                                           &HeroUpgradesConfig::Health, &HeroUpgradesConfig::HealthRegenSpeed,
                                           &HeroUpgradesConfig::DefensePercent));
        // These tables have another entry type, which makes no difference as only sizes are
        // compared.
        longest = std::max(longest, LongestTable(*hero, &HeroUpgradesConfig::SpecialCharacteristic,
                                                 &HeroUpgradesConfig::SpecialSkill));
    }
    CheckPriceList(content.cardLevelPricesConfig->SilverVardLevelPrices, longest, "SilverVardLevelPrices");
    CheckPriceList(content.cardLevelPricesConfig->GoldVardLevelPrices, longest, "GoldVardLevelPrices");
}

}  // namespace

// The hero's name in EnumInfo is part of the asset name, so changing that text changes which file
// is loaded.
std::string GameContent::HeroUpgradesConfigPath(HeroType hero) {
    return std::string(kHeroUpgradesConfigFolder) + engine::EnumText(hero) + "UpgradesConfig";
}

std::string GameContent::TalentsTreeConfigPath(HeroType hero) {
    return std::string(kTalentsTreeConfigFolder) + engine::EnumText(hero) + "TalentsTreeConfig";
}

void GameContent::CheckOnePerHero(const std::vector<std::shared_ptr<HeroUpgradesConfig>>& configs) {
    CheckHeroes(configs, "heroes_upgrades_config", [](const HeroUpgradesConfig& c) { return c.heroType; });
}

void GameContent::CheckOnePerHero(const std::vector<std::shared_ptr<TalentsTreeConfig>>& configs) {
    CheckHeroes(configs, "talentsTreeConfig", [](const TalentsTreeConfig& c) { return c.talentTreeOfHero; });
}

GameContent GameContent::Load() {
    GameContent content;
    content.gameWavesConfig = LoadConfig<GameWavesConfig>(std::string(kGameWavesConfigPath));
    content.backgroundWaveConfig = LoadConfig<WaveConfig>(std::string(kBackgroundWaveConfigPath));
    content.heroConfigurableSettings =
        LoadConfig<HeroesConfiguralableSettingsConfig>(std::string(kHeroesSettingsConfigPath));
    for (const auto hero : engine::EnumValues<HeroType>()) {
        auto upgrades = LoadConfig<HeroUpgradesConfig>(HeroUpgradesConfigPath(hero));
        // Comparing here, while the path is known, lets the message name the file that holds the
        // wrong hero; CheckOnePerHero could only give a position.
        if (upgrades->heroType != hero)
            throw ConfigError(FileOf(HeroUpgradesConfigPath(hero)) + ": heroType: expected " + engine::EnumText(hero) +
                              ", found " + engine::EnumText(upgrades->heroType));
        // The move leaves upgrades null, so the hero check has to come first.
        content.heroes_upgrades_config.push_back(std::move(upgrades));
        auto tree = LoadConfig<TalentsTreeConfig>(TalentsTreeConfigPath(hero));
        if (tree->talentTreeOfHero != hero)
            throw ConfigError(FileOf(TalentsTreeConfigPath(hero)) + ": talentTreeOfHero: expected " +
                              engine::EnumText(hero) + ", found " + engine::EnumText(tree->talentTreeOfHero));
        content.talentsTreeConfig.push_back(std::move(tree));
    }
    CheckOnePerHero(content.heroes_upgrades_config);
    CheckOnePerHero(content.talentsTreeConfig);
    content.upgrades_config = LoadConfig<CurrencyUpgradesConfig>(std::string(kCurrencyUpgradesConfigPath));
    content.cardLevelPricesConfig = LoadConfig<CardLevelPricesConfig>(std::string(kCardLevelPricesConfigPath));
    // Needs the hero loop and both loads just above to have finished.
    CheckPrices(content);
    content.experienceLevelsConfig = LoadConfig<ExperienceLevelsConfig>(std::string(kExperienceLevelsConfigPath));
    content.enemyDiamondConfig = LoadConfig<EnemyDiamondConfig>(std::string(kEnemyDiamondConfigPath));
    content.chestConfig = LoadConfig<IdleChestConfig>(std::string(kIdleChestConfigPath));
    content.otherConfigurableSettings =
        LoadConfig<OtherConfigurableSettings>(std::string(kOtherConfigurableSettingsPath));
    return content;
}
