#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "config/CardLevelPricesConfig.h"
#include "config/CurrencyUpgradesConfig.h"
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "upgrades/LevelMaps.h"
#include "upgrades/ParameterSettings.h"
#include "upgrades/ParameterTables.h"
#include "upgrades/SpecialParameterSettings.h"
#include "upgrades/StandartParameterSettings.h"

class GamePlayManager;
class SilverGoldManager;

// The permanent level of every parameter: one per currency parameter and one per standard and
// special parameter of every hero, bought with gold between runs. The levels are loaded from the
// save file when the manager is created and written back after every upgrade; at each run start
// their values go to the heroes and to the wallet.
//
// A level never stored reads as 0, and reading stores the 0 so that the next save writes it. A
// stored level past the end of its table (a table the configuration has since shortened) reads
// as the table's last level, with one warning per parameter; the map and the file keep the
// stored number, so a longer table later finds it again.
class ConstantUpgradeManager final : public engine::Component {
public:
    static inline engine::Ref<ConstantUpgradeManager> Instance;
    static constexpr const char* SaveFileName = "UpgradeParameters.json";
    // The levels take a few kilobytes; a larger file is damage (or a device).
    static constexpr std::size_t kMostSaveBytes = std::size_t{4} << 20;

    CurrencyLevelMap CurCurrencyConstParameterLevels;
    HeroesStandartLevelMap CurStandartHeroesConstParameterLevels;
    HeroesSpecialLevelMap CurSpecialHeroesConstParameterLevels;

    std::shared_ptr<const CurrencyUpgradesConfig> upgrades_config;
    HeroUpgradesConfigList heroes_upgrades_config;
    std::shared_ptr<const CardLevelPricesConfig> cardLevelPricesConfig;
    engine::Ref<GamePlayManager> game_play_manager;
    engine::Ref<SilverGoldManager> silver_gold_manager;

    int GetParameterCurLevel(CurrencyChangableParameters parameter);
    int GetStandartParameterCurLevel(HeroType heroType, StandartChangableParameters parameter);
    int GetSpecialParameterCurLevel(HeroType heroType, SpecialChangableParameters parameter);

    // The shop passes the shown level plus one; the level is stored as given, then saved.
    void UpgradeParameterLVL(CurrencyChangableParameters parameter, int new_lvl);
    void UpgradeStandartParameterLVL(HeroType heroType, StandartChangableParameters parameter, int new_lvl);
    void UpgradeSpecialParameterLVL(HeroType heroType, SpecialChangableParameters parameter, int new_lvl);

    ParameterSettings GetCurConstantParameterSettings(CurrencyChangableParameters parameter);
    StandartParameterSettings GetCurStandartConstantParameterSettings(HeroType heroType,
                                                                      StandartChangableParameters parameter);
    SpecialParameterSettings GetCurSpecialConstantParameterSettings(HeroType heroType,
                                                                    SpecialChangableParameters parameter);
    int GetCardLevelGoldPrice(int lvl) const;

    void SaveParametersToJson();
    void LoadParametersFromJson();
    // Reads the save file's text into the three maps, each assigned as soon as it is read, so a
    // fault further on keeps those before it; throws nlohmann::json::exception or SaveFileError
    // naming `file` and the member (or, for a text that is not JSON or nests too deep, the line
    // and column).
    static void ReadSaveText(const std::string& text, const std::string& file, CurrencyLevelMap& currency,
                             HeroesStandartLevelMap& standart, HeroesSpecialLevelMap& special);
    // The persistent data directory joined with the save file's name.
    static std::filesystem::path SaveFilePath();

    // On the game flow's run-start event: the heroes and the wallet get the permanent values.
    void SetUpTurretAndSilverGoldParameters();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Inspect(engine::Inspector& in) const override;

private:
    // The stored level as an index into a table of `tableSize` entries.
    template <class Parameter>
    int WithinTable(int stored, std::size_t tableSize, std::optional<HeroType> heroType, Parameter parameter);
    // False when the file is still there and could not be renamed.
    bool KeepDamagedFileAside(const std::filesystem::path& path);

    engine::EventToken gameStartToken_;
    // Parameters whose stored level was reported outside its table: (hero or -1, enumeration, value).
    std::set<std::tuple<int, std::string_view, int>> reportedOutsideTable_;
    // The last load failed on a file that exists: it is kept aside before the first save.
    bool keepFileAside_ = false;
};
