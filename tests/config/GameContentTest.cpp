/*
 * Checks the configuration as a whole: the real files are loaded through GameContent::Load and
 * compared table against table, hero by hero, and then a copy with one spoilt value or one missing
 * file has to stop the load with an exact message. The resource root is shared state that decides
 * where loading reads from, so the tests redirect it through scoped objects that put the former
 * root back. Hero order links the parts: position i of the upgrade tables and of the talent trees
 * belongs to hero i, and the last test pins that rule on hand-made trees.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "config/ConfigError.h"
#include "config/ConfigLoader.h"
#include "config/GameContent.h"
#include "config/TempAssets.h"
#include "engine/Enum.h"

namespace {

// Points the resources at another root for one test.
class ResourceRoot {
public:
    // The old root is read in the initialiser, before the body replaces it; the other way round,
    // the destructor would put back the test's own root.
    explicit ResourceRoot(const std::filesystem::path& root) : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(root);
    }
    // Also runs after a failed ASSERT returns early or an exception passes through, so a later
    // test in the same process finds the former root.
    ~ResourceRoot() { engine::Resources::SetRoot(previous_); }
    // A copy would restore the root a second time, perhaps after other code had already changed
    // it.
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

private:
    std::filesystem::path previous_;
};

// The return value is built before root is destroyed, so the load reads the source assets while
// the caller continues with the former root.
GameContent LoadRealContent() {
    ResourceRoot root(HERODEFENCE_SOURCE_ASSETS);
    return GameContent::Load();
}

// A template because standard and special tables hold different entry types; the helper needs
// nothing but the table's size.
template <class Entry>
void ExpectPricesForEveryBuyableLevel(const std::vector<Entry>& table, const CardLevelPricesConfig& prices,
                                      const std::string& what) {
    // A failed ASSERT leaves just this helper: the calling test goes on with its next table.
    ASSERT_FALSE(table.empty()) << what;
    // Level L costs entry L - 1; the highest level of a table is its length - 1.
    for (std::size_t level = 1; level < table.size(); ++level) {
        // A table of 16 entries has levels 1 to 15 and reads prices 0 to 14, so both lists need 15
        // entries. A table of one entry needs no price at all.
        EXPECT_LT(level - 1, prices.GoldVardLevelPrices.size()) << what << " level " << level;
        EXPECT_LT(level - 1, prices.SilverVardLevelPrices.size()) << what << " level " << level;
    }
}

TEST(GameContent, RealContentHoldsWhatTheGameReliesOn) {
    const auto content = LoadRealContent();
    const auto heroes = engine::EnumValues<HeroType>();
    const auto& prices = *content.cardLevelPricesConfig;

    // Both sizes are asserted before the loops index these lists by hero position; a short list
    // would otherwise be read past its end.
    ASSERT_EQ(content.heroes_upgrades_config.size(), heroes.size());
    ASSERT_EQ(content.talentsTreeConfig.size(), heroes.size());
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const auto hero = heroes[i];
        const auto& upgrades = *content.heroes_upgrades_config[i];
        // The fixed positions [1] and [3] used further down rely on this match.
        EXPECT_EQ(upgrades.heroType, hero);
        for (const auto parameter : engine::EnumValues<StandartChangableParameters>()) {
            // None has no table: its lookup gives an empty one, which the helper would report as a
            // failure.
            if (parameter == StandartChangableParameters::None) continue;
            ExpectPricesForEveryBuyableLevel(upgrades.GetUpgradeParameterList(parameter), prices,
                                             engine::EnumText(hero) + " " + engine::EnumText(parameter));
        }
        for (const auto parameter : {CharacteristicOf(hero), SkillOf(hero)})
            ExpectPricesForEveryBuyableLevel(upgrades.GetSpecialUpgradeParameterList(parameter), prices,
                                             engine::EnumText(hero) + " " + engine::EnumText(parameter));
        // Chances are read as probabilities; a value above 1 would log an error on every hit.
        for (const auto& entry : upgrades.CritChance)
            EXPECT_LE(entry.level_parameter_value, 1) << engine::EnumText(hero);
        // The bound is strict here: 99 passes and 100 fails, while a crit chance of exactly 1 is
        // accepted.
        for (const auto& entry : upgrades.DefensePercent) EXPECT_LT(entry.level_parameter_value, 100);
    }
    for (const auto parameter : engine::EnumValues<CurrencyChangableParameters>()) {
        if (parameter == CurrencyChangableParameters::None) continue;
        ExpectPricesForEveryBuyableLevel(content.upgrades_config->GetUpgradeParameterList(parameter), prices,
                                         engine::EnumText(parameter));
    }
    // Position 1 is the Archer and position 3 the Healer, and their chances use different scales:
    // a fraction with 1 as its ceiling, and a percentage up to 100. One in five is 0.2 in the
    // first table and 20 in the second.
    for (const auto& entry : content.heroes_upgrades_config[1]->SpecialCharacteristic)
        EXPECT_LE(entry.N1_level_parameter_value, 1) << "double-shot chance";
    for (const auto& entry : content.heroes_upgrades_config[3]->SpecialCharacteristic)
        EXPECT_LE(entry.N1_level_parameter_value, 100) << "all-heal chance";

    const auto& stages = content.gameWavesConfig->stages;
    // Has to hold before the loop, because maps[] has three entries and is indexed by stage
    // position.
    ASSERT_EQ(stages.size(), 3u);
    const StageMapType maps[] = {StageMapType::Forest, StageMapType::Desert, StageMapType::Mines};
    // Gathered across the stages and compared once after the loop, so a type may be absent from
    // one stage as long as another uses it.
    std::set<EnemyType> used;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        EXPECT_EQ(stages[s].stageMapType, maps[s]);
        // This is the name a default-constructed Stage carries, so finding it suggests that the
        // file names no stage of its own.
        EXPECT_NE(stages[s].stageName, "Dark Space");
        ASSERT_GE(stages[s].waves.size(), 8u);
        for (const auto& wave : stages[s].waves) {
            ASSERT_NE(wave, nullptr);
            EXPECT_GT(wave->waveDuration, 0);
            EXPECT_EQ(wave->rerolls.size(), 2u);
            ASSERT_FALSE(wave->enemies.empty());
            for (const auto& group : wave->enemies) {
                EXPECT_GT(group.count, 0);
                EXPECT_GT(group.health, 0);
                EXPECT_GT(group.speed, 0);
                used.insert(group._enemy_type);
            }
        }
    }
    // The set counts a type once however many groups use it; equal sizes mean that no enemy type
    // is left without a wave.
    EXPECT_EQ(used.size(), engine::EnumCount<EnemyType>());
    for (const auto& group : stages[0].waves[0]->enemies) {
        EXPECT_EQ(group._enemy_type, EnemyType::Easy) << "the first wave is for a new player";
        EXPECT_LE(group.attack, 20);
    }
    ASSERT_NE(content.backgroundWaveConfig, nullptr);
    EXPECT_FALSE(content.backgroundWaveConfig->enemies.empty());

    const auto& levels = content.experienceLevelsConfig->ExperienceLevels;
    ASSERT_GE(levels.size(), 20u);
    // Starts at 1 to have a predecessor. Growth is strict: two neighbouring levels with the same
    // need fail.
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_GT(levels[i].NeededExperience, levels[i - 1].NeededExperience);

    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const auto& tree = *content.talentsTreeConfig[i];
        EXPECT_EQ(tree.talentTreeOfHero, heroes[i]);
        ASSERT_FALSE(tree.talent_levels.empty());
        for (std::size_t s = 0; s < tree.talent_levels.size(); ++s) {
            const auto& stage = tree.talent_levels[s];
            // Buying a stage refreshes the stage at the position of its level number: levels go 1, 2, 3...
            EXPECT_EQ(stage.requiredLevel, static_cast<int>(s) + 1);
            for (const auto* talent : {&stage.first_main_talents, &stage.second_main_talents,
                                       &stage.first_minor_talents, &stage.second_minor_talents}) {
                const bool standart =
                    talent->StandartTalentParameters.StandartParameter != StandartChangableParameters::None;
                const auto special = talent->SpecialTalentParameters.SpecialParameter;
                // The two booleans must differ: a talent with both parameters set fails, and so
                // does one with neither.
                EXPECT_NE(standart, special != SpecialChangableParameters::None) << "one kind per talent";
                if (!standart) {
                    // OwnerOf yields an optional that is empty for None, so a talent with neither
                    // parameter fails here as well.
                    EXPECT_EQ(OwnerOf(special), heroes[i]) << engine::EnumText(special);
                }
                // The price sits in the half that is in use; the other half's price is not looked
                // at.
                const float price =
                    standart ? talent->StandartTalentParameters.price : talent->SpecialTalentParameters.price;
                EXPECT_GT(price, 0);
            }
        }
    }

    // The insert reports false for a type already present, which catches duplicates; the size
    // check after the loop catches missing types. Together they demand exactly one setting per
    // enemy type.
    std::set<EnemyType> withDiamonds;
    for (const auto& settings : content.enemyDiamondConfig->enemies_and_diamonds_settings)
        EXPECT_TRUE(withDiamonds.insert(settings.enemyType).second) << engine::EnumText(settings.enemyType);
    EXPECT_EQ(withDiamonds.size(), engine::EnumCount<EnemyType>());

    EXPECT_GT(content.chestConfig->maxMinutes, 0);
    EXPECT_GT(content.otherConfigurableSettings->SilverOnGameStart, 0);
    EXPECT_FLOAT_EQ(content.otherConfigurableSettings->GeneratedEndlessWavesMultiplier, 1.02f);
}

TEST(GameContent, RunSettingsLiveAtTheirFixedPath) {
    EXPECT_EQ(kOtherConfigurableSettingsPath, "Configs/ConfigurableSettings/OtherConfigurableSettings");
    ResourceRoot root(HERODEFENCE_SOURCE_ASSETS);
    EXPECT_TRUE(engine::Resources::Exists(std::string(kOtherConfigurableSettingsPath)));
    EXPECT_EQ(GameContent::HeroUpgradesConfigPath(HeroType::Archer), "Configs/Upgrades/ArcherUpgradesConfig");
    EXPECT_EQ(GameContent::TalentsTreeConfigPath(HeroType::Healer), "Configs/Talents/HealerTalentsTreeConfig");
}

// The real content in a temporary root, with one file spoilt.
struct SpoiltContent {
    // Also becomes part of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    std::string resourcePath;
    const char* pointer;  // empty: the file is removed
    nlohmann::json value;
    const char* expected;  // the message after "<file>: "
};

// GoogleTest finds this function by argument-dependent lookup and prints the case by name; without
// it a failure would show the struct's raw bytes.
void PrintTo(const SpoiltContent& spoilt, std::ostream* out) { *out << spoilt.name; }

class GameContentErrors : public ::testing::TestWithParam<SpoiltContent> {};

TEST_P(GameContentErrors, StopLoadingWithOneClearMessage) {
    const auto& spoilt = GetParam();
    // Switches the root to a fresh folder, so from here on LoadJson, FileOf and Load work on the
    // copy. The source of the copy is therefore named by its full macro path.
    TempAssets assets;
    std::filesystem::copy(std::filesystem::path(HERODEFENCE_SOURCE_ASSETS) / "Configs", assets.Dir() / "Configs",
                          std::filesystem::copy_options::recursive);
    const auto file = assets.FileOf(spoilt.resourcePath);
    if (*spoilt.pointer) {
        auto data = *engine::Resources::LoadJson(spoilt.resourcePath);
        // "/stages/1/stageMapType" reaches the second stage. A key that does not exist is created
        // rather than reported, so a mistyped pointer adds a field and leaves the intended value
        // intact.
        data[nlohmann::json::json_pointer(spoilt.pointer)] = spoilt.value;
        assets.Write(spoilt.resourcePath, data);
    } else {
        std::filesystem::remove(file);
    }
    try {
        GameContent::Load();
        // Reached when Load accepts the spoilt content. Another exception type is not caught
        // below, and GoogleTest then fails the test.
        FAIL() << "no error for " << spoilt.name;
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": " + spoilt.expected);
    }
}

// "Archer" and "Wizard" are valid names in the wrong file, so they test the match between file and
// hero, while "Swamp" already fails as a name. Three gold prices fall short of the 15 that a table
// of 16 entries needs.
INSTANTIATE_TEST_SUITE_P(
    RealContent, GameContentErrors,
    ::testing::Values(
        SpoiltContent{"MissingTalentTree", GameContent::TalentsTreeConfigPath(HeroType::Wizard), "", nullptr,
                      "file not found"},
        SpoiltContent{"HeroFileOfAnotherHero", GameContent::HeroUpgradesConfigPath(HeroType::Healer), "/heroType",
                      "Archer", "heroType: expected Healer, found Archer"},
        SpoiltContent{"TreeOfAnotherHero", GameContent::TalentsTreeConfigPath(HeroType::Swordsman), "/talentTreeOfHero",
                      "Wizard", "talentTreeOfHero: expected Swordsman, found Wizard"},
        SpoiltContent{"GoldPricesTooShort", std::string(kCardLevelPricesConfigPath), "/GoldVardLevelPrices",
                      nlohmann::json::array({20, 35, 55}),
                      "GoldVardLevelPrices: needs at least 15 prices for the longest level table, found 3"},
        SpoiltContent{"UnknownStageMap", std::string(kGameWavesConfigPath), "/stages/1/stageMapType", "Swamp",
                      "stages[1].stageMapType: unknown StageMapType \"Swamp\""}),
    [](const ::testing::TestParamInfo<SpoiltContent>& testCase) { return std::string(testCase.param.name); });

TEST(GameContent, OnePerHeroInHeroOrder) {
    // The trees have no levels, so hero and position are all that can decide the outcome.
    auto make = [](std::initializer_list<HeroType> heroes) {
        std::vector<std::shared_ptr<TalentsTreeConfig>> trees;
        for (const auto hero : heroes)
            trees.push_back(std::make_shared<TalentsTreeConfig>(TalentsTreeConfig{hero, {}}));
        return trees;
    };
    EXPECT_NO_THROW(GameContent::CheckOnePerHero(
        make({HeroType::Swordsman, HeroType::Archer, HeroType::Wizard, HeroType::Healer})));
    EXPECT_THROW(GameContent::CheckOnePerHero(make({HeroType::Swordsman, HeroType::Archer, HeroType::Wizard})),
                 ConfigError);
    // The count is right and no hero is missing; the swapped Wizard and Archer alone must cause
    // the error.
    EXPECT_THROW(
        GameContent::CheckOnePerHero(make({HeroType::Swordsman, HeroType::Wizard, HeroType::Archer, HeroType::Healer})),
        ConfigError);
    // Four slots with an empty third one: the size fits, so the null entry itself has to be
    // refused with a ConfigError.
    auto withHole = make({HeroType::Swordsman, HeroType::Archer, HeroType::Wizard, HeroType::Healer});
    withHole[2] = nullptr;
    EXPECT_THROW(GameContent::CheckOnePerHero(withHole), ConfigError);
}

}  // namespace
