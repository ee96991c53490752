/*
 * Keeps the permanent upgrade levels in three maps and turns them into values and prices through
 * the configuration tables. Getters read a level from its map and bring it within its table before
 * it is used as an index, while upgrades write the map and then save all three maps together.
 * Creation loads the file; while enabled, the manager listens for the run start and then hands
 * values to the heroes and the wallet. A failed load sets keepFileAside_, which makes the next
 * save move the old file away before writing.
 */
#include "upgrades/ConstantUpgradeManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Application.h"
#include "engine/Enum.h"
#include "engine/Inspector.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "heroes/HeroesManager.h"
#include "upgrades/SerializableData.h"

namespace {

// The current and next value of a parameter with one value per level, at permanent level L.
template <class Settings, class Table>
Settings ValueSettings(int level, Table table, const ConstantUpgradeManager& manager) {
    // The level must already lie within the table, as the parameter getters ensure, because it is
    // used as an index without another check.
    Settings settings;
    settings.cur_lvl = level;
    const auto n = static_cast<long long>(table.size());
    // The size is signed here so that an empty table gives -1 rather than wrapping around: level 0
    // then counts as the last one and all values stay 0. With three entries, level 2 is the last.
    settings.isMaxLvl = level >= n - 1;
    if (n == 0) return settings;
    settings.cur_value = table[static_cast<std::size_t>(level)].level_parameter_value;
    // At the last level there is no next entry to read, so new_value and price keep their default
    // 0.
    if (!settings.isMaxLvl) {
        settings.new_value = table[static_cast<std::size_t>(level) + 1].level_parameter_value;
        // The price is that of the level being bought: at level 3 it is looked up for level 4.
        settings.price = static_cast<float>(manager.GetCardLevelGoldPrice(level + 1));
    }
    return settings;
}

}  // namespace

void ConstantUpgradeManager::OnCreated() {
    // When registration returns false, this object neither loads the save file nor logs its path.
    if (!RegisterPlainInstance(Instance, *this)) return;
    LoadParametersFromJson();
    engine::Log::Info("{0}", SaveFilePath().string());
}

void ConstantUpgradeManager::OnEnabled() {
    if (!game_play_manager) return;
    // The callback holds a reference rather than a bare this, and tests it before the call. The
    // token is kept so that OnDisabled can remove the subscription.
    const engine::Ref<ConstantUpgradeManager> self(*this);
    gameStartToken_ = game_play_manager->OnGameStart.Subscribe([self] {
        if (self) self->SetUpTurretAndSilverGoldParameters();
    });
}

void ConstantUpgradeManager::OnDisabled() {
    if (game_play_manager) game_play_manager->OnGameStart.Unsubscribe(gameStartToken_);
}

std::filesystem::path ConstantUpgradeManager::SaveFilePath() {
    return engine::Application::persistentDataPath / SaveFileName;
}

template <class Parameter>
int ConstantUpgradeManager::WithinTable(int stored, std::size_t tableSize, std::optional<HeroType> heroType,
                                        Parameter parameter) {
    const int read = ParameterTables::WithinTable(stored, tableSize);
    if (read == stored) return stored;
    // The enumeration's name is part of the key because a standard and a special parameter of one
    // hero can share the same number. Currency parameters have no hero and use -1.
    const auto key = std::make_tuple(heroType ? static_cast<int>(*heroType) : -1, engine::EnumInfo<Parameter>::name,
                                     static_cast<int>(parameter));
    // insert reports true only for a key not seen before, so a level that is read again and again
    // is logged once for this manager.
    if (reportedOutsideTable_.insert(key).second)
        engine::Log::Warning(
            "{0}: the stored level {1} of {2}{3} is outside its table of {4} levels; it is read as level {5}",
            SaveFileName, stored, heroType ? engine::EnumText(*heroType) + " " : std::string(), parameter, tableSize,
            read);
    return read;
}

int ConstantUpgradeManager::GetParameterCurLevel(CurrencyChangableParameters parameter) {
    const int stored = CurCurrencyConstParameterLevels.GetOrAdd(parameter, 0);
    return WithinTable(stored, ParameterTables::Currency(upgrades_config.get(), parameter).size(), std::nullopt,
                       parameter);
}

int ConstantUpgradeManager::GetStandartParameterCurLevel(HeroType heroType, StandartChangableParameters parameter) {
    // Two entries may be added by this read: the hero's own map, and the parameter's 0 inside it.
    const int stored = CurStandartHeroesConstParameterLevels.GetOrAdd(heroType).GetOrAdd(parameter, 0);
    return WithinTable(stored, ParameterTables::Standart(heroes_upgrades_config, heroType, parameter).size(), heroType,
                       parameter);
}

int ConstantUpgradeManager::GetSpecialParameterCurLevel(HeroType heroType, SpecialChangableParameters parameter) {
    const int stored = CurSpecialHeroesConstParameterLevels.GetOrAdd(heroType).GetOrAdd(parameter, 0);
    return WithinTable(stored, ParameterTables::Special(heroes_upgrades_config, heroType, parameter).size(), heroType,
                       parameter);
}

void ConstantUpgradeManager::UpgradeParameterLVL(CurrencyChangableParameters parameter, int new_lvl) {
    // The map changes before the save, so if the write fails the level still counts in this
    // session and goes out with the next save that succeeds.
    CurCurrencyConstParameterLevels.Set(parameter, new_lvl);
    SaveParametersToJson();
}

void ConstantUpgradeManager::UpgradeStandartParameterLVL(HeroType heroType, StandartChangableParameters parameter,
                                                         int new_lvl) {
    CurStandartHeroesConstParameterLevels.GetOrAdd(heroType).Set(parameter, new_lvl);
    SaveParametersToJson();
}

void ConstantUpgradeManager::UpgradeSpecialParameterLVL(HeroType heroType, SpecialChangableParameters parameter,
                                                        int new_lvl) {
    CurSpecialHeroesConstParameterLevels.GetOrAdd(heroType).Set(parameter, new_lvl);
    SaveParametersToJson();
}

ParameterSettings ConstantUpgradeManager::GetCurConstantParameterSettings(CurrencyChangableParameters parameter) {
    const int level = GetParameterCurLevel(parameter);
    const auto table = ParameterTables::Currency(upgrades_config.get(), parameter);
    engine::Log::Info("upgrades_config.GetUpgradeParameterList(parameter).Count: {0}, cur_lvl: {1}", table.size(),
                      level);
    return ValueSettings<ParameterSettings>(level, table, *this);
}

StandartParameterSettings ConstantUpgradeManager::GetCurStandartConstantParameterSettings(
    HeroType heroType, StandartChangableParameters parameter) {
    const int level = GetStandartParameterCurLevel(heroType, parameter);
    return ValueSettings<StandartParameterSettings>(
        level, ParameterTables::Standart(heroes_upgrades_config, heroType, parameter), *this);
}

SpecialParameterSettings ConstantUpgradeManager::GetCurSpecialConstantParameterSettings(
    HeroType heroType, SpecialChangableParameters parameter) {
    const int level = GetSpecialParameterCurLevel(heroType, parameter);
    const auto table = ParameterTables::Special(heroes_upgrades_config, heroType, parameter);
    // Special parameters carry two values per level, N1 and N2, so ValueSettings cannot fill them;
    // the rules for the last level and an empty table are the same as there.
    SpecialParameterSettings settings;
    settings.cur_lvl = level;
    const auto n = static_cast<long long>(table.size());
    settings.isMaxLvl = level >= n - 1;
    if (n > 0) {
        const auto& now = table[static_cast<std::size_t>(level)];
        settings.cur_N1value = now.N1_level_parameter_value;
        settings.cur_N2value = now.N2_level_parameter_value;
        // Only below the last level does entry level + 1 exist; otherwise the next values and the
        // price stay at their defaults.
        if (!settings.isMaxLvl) {
            const auto& next = table[static_cast<std::size_t>(level) + 1];
            settings.new_N1value = next.N1_level_parameter_value;
            settings.new_N2value = next.N2_level_parameter_value;
            settings.price = static_cast<float>(GetCardLevelGoldPrice(level + 1));
        }
    }
    engine::Log::Info("Special Card {0} - {1} Set UP, Lvl:{2}, N1: {3}", heroType, parameter, level,
                      settings.cur_N1value);
    return settings;
}

int ConstantUpgradeManager::GetCardLevelGoldPrice(int lvl) const {
    // Stands in for the price list when there is no price configuration, so the lookup still runs,
    // on an empty list.
    static const std::vector<int> kNoPrices;
    return ParameterTables::CardLevelPrice(
        cardLevelPricesConfig ? cardLevelPricesConfig->GoldVardLevelPrices : kNoPrices, lvl, "GoldVardLevelPrices");
}

void ConstantUpgradeManager::SetUpTurretAndSilverGoldParameters() {
    // The heroes read their levels from this manager.
    if (HeroesManager::Instance) HeroesManager::Instance->SetUpHeroesConstParameters(heroes_upgrades_config);
    // Each level is read in this order, so that the 0 entries the reads store land in the file
    // in a fixed order.
    const auto value = [this](CurrencyChangableParameters parameter) {
        // The level is read even if the table turns out empty, because the read is what stores the
        // 0 entry. The value is then 0.
        const int level = GetParameterCurLevel(parameter);
        const auto table = ParameterTables::Currency(upgrades_config.get(), parameter);
        return table.empty() ? 0.0f : table[static_cast<std::size_t>(level)].level_parameter_value;
    };
    // Four separate statements fix the order of the reads; as arguments of one call they could be
    // evaluated in any order. They also run when there is no wallet to receive them.
    const float silverModifier = value(CurrencyChangableParameters::SilverModifier);
    const float goldModifier = value(CurrencyChangableParameters::GoldModifier);
    const float silverPerWave = value(CurrencyChangableParameters::SilverPerWave);
    const float goldPerWave = value(CurrencyChangableParameters::GoldPerWave);
    if (silver_gold_manager) silver_gold_manager->Initialize(silverModifier, goldModifier, silverPerWave, goldPerWave);
}

void ConstantUpgradeManager::ReadSaveText(const std::string& text, const std::string& file, CurrencyLevelMap& currency,
                                          HeroesStandartLevelMap& standart, HeroesSpecialLevelMap& special) {
    nlohmann::json doc;
    try {
        doc = engine::JsonText::Parse(text);
    } catch (const engine::JsonText::Error& e) {
        // Rethrown as SaveFileError so that the message names the file as well as the place in the
        // text.
        throw SaveFileError(file + ": " + e.what());
    }
    if (!doc.is_object()) throw SaveFileError(file + ": expected an object at the top level");
    // Looks up one top-level member; doc and file are captured by reference, so this is for use
    // within this call only.
    const auto part = [&](const char* member) -> const nlohmann::json& { return savefile::Member(doc, member, file); };
    currency = SerializableDictionary<CurrencyChangableParameters, int>::FromJson(part("CurrencyParameters"),
                                                                                  file + ": CurrencyParameters")
                   .ToDictionary(file + ": CurrencyParameters");
    standart = SerializableNestedDictionary<HeroType, StandartChangableParameters, int>::FromJson(
                   part("StandartHeroParameters"), file + ": StandartHeroParameters")
                   .ToDictionary(file + ": StandartHeroParameters");
    special = SerializableNestedDictionary<HeroType, SpecialChangableParameters, int>::FromJson(
                  part("SpecialHeroParameters"), file + ": SpecialHeroParameters")
                  .ToDictionary(file + ": SpecialHeroParameters");
}

void ConstantUpgradeManager::LoadParametersFromJson() {
    const std::filesystem::path path = SaveFilePath();
    std::optional<std::string> text;
    try {
        // Without a data directory nothing is read, and the load ends at the warning below with
        // the maps unchanged.
        if (!engine::Application::persistentDataPath.empty())
            text = engine::Storage::ReadIfExists(path, kMostSaveBytes);
    } catch (const std::exception& e) {
        // The read itself failed, so a file may exist whose content is unknown. The flag stops the
        // next save from simply replacing it.
        keepFileAside_ = true;
        engine::Log::Error("Error loading parameters: {0}", e.what());
        return;
    }
    // A missing file is normal before the first save. The flag stays unset, since there is nothing
    // to keep.
    if (!text) {
        engine::Log::Warning("File {0} not found. Skipping load.", path.string());
        return;
    }
    const std::string file = path.string();
    try {
        ReadSaveText(*text, file, CurCurrencyConstParameterLevels, CurStandartHeroesConstParameterLevels,
                     CurSpecialHeroesConstParameterLevels);
    } catch (const nlohmann::json::exception& e) {
        // Two handlers because the messages differ: a JSON library exception does not name the
        // file, so it is added here, while a SaveFileError already carries it.
        keepFileAside_ = true;
        engine::Log::Error("Error loading parameters: {0}: {1}", file, e.what());
        return;
    } catch (const SaveFileError& e) {
        keepFileAside_ = true;
        engine::Log::Error("Error loading parameters: {0}", e.what());
        return;
    }
    engine::Log::Info("Parameters loaded successfully.");
}

void ConstantUpgradeManager::SaveParametersToJson() {
    if (engine::Application::persistentDataPath.empty()) {
        // Only a scene built without a data directory (a test of something else) gets here.
        engine::Log::Warning("Parameters not saved: there is no data directory");
        return;
    }
    const std::filesystem::path path = SaveFilePath();
    // The full text is built before anything on disk is touched, so the old file is not moved
    // until its replacement is ready to write.
    const std::string text = SerializableData(CurCurrencyConstParameterLevels, CurStandartHeroesConstParameterLevels,
                                              CurSpecialHeroesConstParameterLevels)
                                 .ToJsonText();
    // After a failed load, the old file must be out of the way first; if it cannot be moved, this
    // save is given up and the levels stay in memory.
    if (keepFileAside_ && !KeepDamagedFileAside(path)) return;
    try {
        engine::Storage::WriteAtomic(path, text);
    } catch (const std::exception& e) {
        engine::Log::Error("Error saving parameters: {0}", e.what());
        return;
    }
    engine::Log::Info("Parameters saved to {0}", path.string());
}

// The file that could not be loaded still holds the player's levels: it is renamed, never
// overwritten, so that they can be recovered by hand.
bool ConstantUpgradeManager::KeepDamagedFileAside(const std::filesystem::path& path) {
    std::error_code ec;
    // With no file at the path there is nothing to preserve, so the flag is cleared and the save
    // goes ahead.
    if (!std::filesystem::exists(path, ec)) {
        keepFileAside_ = false;
        return true;
    }
    try {
        const std::filesystem::path kept = engine::Storage::KeepAside(path);
        // Cleared only once the rename has succeeded; from then on, saves write directly, since
        // the file at the path is the manager's own.
        keepFileAside_ = false;
        engine::Log::Warning("The file {0} that could not be loaded was kept as {1}", path.string(), kept.string());
        return true;
    } catch (const engine::StorageError& e) {
        // Writing over it would lose it: the save waits until it can be kept.
        engine::Log::Error("Error saving parameters: the file that could not be loaded is not written over: {0}",
                           e.what());
        // The flag is still set, so the next save tries the rename again.
        return false;
    }
}

// Shows the maps as stored: a level past the end of its table appears here with its stored number,
// not the one the getters return.
void ConstantUpgradeManager::Inspect(engine::Inspector& in) const {
    in.Field("CurCurrencyConstParameterLevels", CurCurrencyConstParameterLevels);
    in.Field("CurStandartHeroesConstParameterLevels", CurStandartHeroesConstParameterLevels);
    in.Field("CurSpecialHeroesConstParameterLevels", CurSpecialHeroesConstParameterLevels);
    in.Field("SaveFileName", SaveFileName);
}
