#pragma once
// Small level tables with values that tell levels apart, a data directory of its own and the
// permanent upgrade manager built on them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/CardLevelPricesConfig.h"
#include "config/CurrencyUpgradesConfig.h"
#include "config/HeroUpgradesConfig.h"
#include "engine/Application.h"
#include "engine/Enum.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace test {

// Entry i of a table is `first + step * i`.
template <class Entry>
std::vector<Entry> Table(int length, float first, float step) {
    std::vector<Entry> table;
    for (int i = 0; i < length; ++i) {
        Entry entry{};
        if constexpr (requires { entry.level_parameter_value; }) {
            entry.level_parameter_value = first + step * static_cast<float>(i);
        } else {
            entry.N1_level_parameter_value = first + step * static_cast<float>(i);
            entry.N2_level_parameter_value = 100 * first + step * static_cast<float>(i);
        }
        table.push_back(entry);
    }
    return table;
}

// Standard tables of 4 levels except CritChance (1 level, never upgradable); the characteristic
// has 3 levels and the skill 4.
inline std::shared_ptr<HeroUpgradesConfig> HeroUpgrades(HeroType hero) {
    auto config = std::make_shared<HeroUpgradesConfig>();
    config->heroType = hero;
    const float base = 10.0f * static_cast<float>(static_cast<int>(hero) + 1);
    config->AttackDamage = Table<StandartUpgradeParameter>(4, base, 1);
    config->AttackSpeed = Table<StandartUpgradeParameter>(4, 1, 0.25f);
    config->CritChance = Table<StandartUpgradeParameter>(1, 0.1f, 0);
    config->CritModifier = Table<StandartUpgradeParameter>(4, 1.5f, 0.5f);
    config->Health = Table<StandartUpgradeParameter>(4, 100 * base, 50);
    config->HealthRegenSpeed = Table<StandartUpgradeParameter>(4, 1, 1);
    config->DefensePercent = Table<StandartUpgradeParameter>(4, 5, 5);
    config->SpecialCharacteristic = Table<SpecialUpgradeParameter>(3, 0.1f, 0.1f);
    config->SpecialSkill = Table<SpecialUpgradeParameter>(4, 2, 1);
    return config;
}

class UpgradesFixture : public SceneFixture {
protected:
    UpgradesFixture() {
        engine::Application::persistentDataPath = dir.path();
        currency->SilverModifier = Table<CurrencyUpgradeParameter>(5, 1, 0.1f);
        currency->GoldModifier = Table<CurrencyUpgradeParameter>(5, 1, 0.2f);
        currency->SilverPerWave = Table<CurrencyUpgradeParameter>(3, 10, 5);
        currency->GoldPerWave = Table<CurrencyUpgradeParameter>(1, 2, 0);
        prices->SilverVardLevelPrices = {10, 20, 30, 40, 50};
        prices->GoldVardLevelPrices = {100, 200, 300, 400, 500};
        for (const auto hero : engine::EnumValues<HeroType>()) heroes.push_back(HeroUpgrades(hero));
    }
    ~UpgradesFixture() override { engine::Application::persistentDataPath.clear(); }

    // A permanent upgrade manager on the fixture's tables, loaded from the data directory.
    ConstantUpgradeManager& AddPermanent() {
        engine::Scene::Construction batch(scene);
        auto& manager = Create("ConstantUpgradeManager").AddComponent<ConstantUpgradeManager>();
        manager.upgrades_config = currency;
        manager.heroes_upgrades_config = heroes;
        manager.cardLevelPricesConfig = prices;
        return manager;
    }
    // The game started again: the manager is gone and a new one loads the file.
    ConstantUpgradeManager& Restart(ConstantUpgradeManager& old) {
        scene.Destroy(old.gameObject());
        scene.Frame(kFrame);
        return AddPermanent();
    }

    std::filesystem::path SaveFile() const { return dir / ConstantUpgradeManager::SaveFileName; }

    TempDir dir;
    std::shared_ptr<CurrencyUpgradesConfig> currency = std::make_shared<CurrencyUpgradesConfig>();
    std::shared_ptr<CardLevelPricesConfig> prices = std::make_shared<CardLevelPricesConfig>();
    std::vector<std::shared_ptr<HeroUpgradesConfig>> heroes;
};

}  // namespace test
