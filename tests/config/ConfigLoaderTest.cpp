/*
 * Checks that LoadConfig reads good JSON assets into typed configs and turns bad ones into a
 * ConfigError naming the file and the field. Small builder functions return valid documents; a
 * test spoils or adjusts one place, writes the result through its own TempAssets and loads it back
 * by resource name. Because the rest of the document stays valid, the error can come from the
 * changed place alone. The expected messages contain sums and indices that follow from the
 * builders' numbers, so changing a builder means recalculating those messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "config/ConfigError.h"
#include "config/ConfigLoader.h"
#include "config/EnemyDiamondConfig.h"
#include "config/ExperienceLevelsConfig.h"
#include "config/GameWavesConfig.h"
#include "config/HeroUpgradesConfig.h"
#include "config/HeroesConfiguralableSettingsConfig.h"
#include "config/IdleChestConfig.h"
#include "config/OtherConfigurableSettings.h"
#include "config/TalentsTreeConfig.h"
#include "config/TempAssets.h"
#include "config/WaveConfig.h"

using nlohmann::json;

namespace {

// The type and count vary, the rest is the same for each enemy. 1.5 and 0.5 are exact in binary,
// so they come through a float unchanged.
json Enemy(const char* type, int count) {
    return {{"_enemy_type", type}, {"count", count},    {"health", 30},      {"attack", 6},
            {"speed", 1.5},        {"rewardSilver", 4}, {"rewardGold", 0.5}, {"rewardExperience", 2}};
}

// One stage with one wave of 3 Easy and 2 Medium enemies. The limit cases build on these counts:
// with the first set to 2147483647 the sum is 2147483649, and with the second set to it the sum is
// 2147483650, both past the int range, so the message shows that the adding is done in something
// wider.
json Waves() {
    // nlohmann::json turns a braced list into an object when each item is a pair starting with a
    // string, and into an array otherwise. Lists are therefore spelled json::array where the
    // braces could be misread.
    json wave = {{"waveDuration", 20},      {"enemies", json::array({Enemy("Easy", 3), Enemy("Medium", 2)})},
                 {"SilverPerWave", 30},     {"GoldPerWave", 5},
                 {"SilverGiftForSkip", 15}, {"rerolls", json::array({{{"price", 20}}, {{"price", 40}}})}};
    return {{"stages", json::array({{{"stageName", "Forest"}, {"stageMapType", "Forest"}, {"waves", {wave}}}})}};
}

// A flat document, used for the faults that need no nesting: a wrong type, a root that is no
// object, a missing field and an unknown one.
json Chest() { return {{"diamondsPerMinute", 1}, {"goldPerMinute", 5}, {"maxMinutes", 480}}; }

// The probability sits inside the allowed 0 to 1; the error case raises it to 1.5.
json Diamonds() {
    return {{"enemies_and_diamonds_settings",
             json::array({{{"enemyType", "BossEasy"}, {"numberOfDiamonds", 5}, {"probability", 0.5}}})}};
}

// One row per value, in level order, each with the same time_gold: Table({8, 9}) is a table of two
// levels.
json Table(std::initializer_list<double> values) {
    json table = json::array();
    for (double v : values) table.push_back({{"level_parameter_value", v}, {"time_gold", 10}});
    return table;
}

// A complete upgrade asset with at least one row in each table. AttackSpeed has the single value 1
// at index 0, the row which the attack speed cases overwrite with 0, -2, 100 and 1000.
json ArcherUpgrades() {
    // The special tables have two value columns in place of level_parameter_value, so Table cannot
    // build them. One row serves both of them.
    json special =
        json::array({{{"N1_level_parameter_value", 0.1}, {"N2_level_parameter_value", 0}, {"time_gold", 0}}});
    return {{"heroType", "Archer"},           {"AttackDamage", Table({8, 9})}, {"AttackSpeed", Table({1})},
            {"CritChance", Table({0.05})},    {"CritModifier", Table({1.5})},  {"Health", Table({100})},
            {"HealthRegenSpeed", Table({1})}, {"DefensePercent", Table({5})},  {"SpecialCharacteristic", special},
            {"SpecialSkill", special}};
}

// Level i needs 100 + 50 * i, so 20 levels add up to 11500. The overflow case replaces the 250 of
// index 3 with 2147483000, which gives the 2147494250 in its message. 20 is the least number of
// levels accepted, so 19 is the nearest count that fails.
json Experience(int levels) {
    json list = json::array();
    for (int i = 0; i < levels; ++i) list.push_back({{"NeededExperience", 100 + 50 * i}});
    return {{"ExperienceLevels", list}};
}

// Entries keep the order given and a hero may be repeated, which lets a case leave one out or name
// one twice. A valid list has Swordsman, Archer, Wizard and Healer once each.
json HeroSettings(std::initializer_list<const char*> heroes) {
    json list = json::array();
    for (const char* hero : heroes) list.push_back({{"heroType", hero}, {"AttackRadius", 6}, {"CoolDownSeconds", 12}});
    return {{"heroConfigurableSettings", list}};
}

// One error case: a valid document, a single edit, the loader to run and the message to expect.
// Besides a JSON pointer, the pointer field takes two short forms: "=" puts value in place of the
// whole document, and "-name" removes that top-level field.
struct BadAsset {
    const char* name;
    json document;
    const char* pointer;  // where the fixture is spoilt; empty: the document is used as it is
    // Ignored when a field is removed or the document is used as it is; those cases pass nullptr.
    json value;
    std::function<void(const std::string&)> load;
    const char* expected;  // the message after "<file>: "
};

// Hides the config type behind a plain function of the path, so cases for different configs fit in
// one table. The loaded config is dropped, as a bad asset is judged by its exception.
template <class T>
std::function<void(const std::string&)> Loads() {
    return [](const std::string& path) { LoadConfig<T>(path); };
}

// The case's name stands for it in the test's name and in what ctest prints.
void PrintTo(const BadAsset& bad, std::ostream* out) { *out << bad.name; }

// Each BadAsset becomes a test of its own, so one failing case does not stop the others and can be
// run alone by name.
class ConfigLoaderErrors : public ::testing::TestWithParam<BadAsset> {};

TEST_P(ConfigLoaderErrors, NameTheFileAndTheField) {
    const auto& bad = GetParam();
    TempAssets assets;
    json document = bad.document;
    // The first character picks the edit. A non-empty JSON pointer starts with a slash, so it
    // cannot be mistaken for the two short forms, and an empty string gives the terminating zero,
    // which matches no branch and leaves the document alone.
    if (*bad.pointer == '=') {
        document = bad.value;
    } else if (*bad.pointer == '-') {
        // The + 1 skips the dash: "-maxMinutes" erases maxMinutes.
        document.erase(std::string(bad.pointer + 1));
    } else if (*bad.pointer) {
        // Writing through a pointer replaces an existing value and adds a key that is not there.
        // That is how "/maxMinute" becomes an unknown field beside the valid maxMinutes.
        document[json::json_pointer(bad.pointer)] = bad.value;
    }
    const std::string resource = "Configs/Test/Asset";
    assets.Write(resource, document);
    try {
        bad.load(resource);
        // FAIL records the failure and returns, so a loader that accepts the asset cannot pass
        // unnoticed.
        FAIL() << "no error for " << bad.name;
    } catch (const ConfigError& e) {
        // The whole message is compared, so a changed wording, index or number format in the
        // loader needs the same change in the table.
        EXPECT_EQ(std::string(e.what()), assets.FileOf(resource) + ": " + bad.expected);
    }
}

// The last argument names each test after its case, so names must be unique and made of letters,
// digits and underscores. Found values are printed as the field's type holds them: 99999999999
// becomes 99999997952, since floats of that size are 8192 apart. Several cases sit right beside a
// limit: 3600.5 against 3600 seconds, and 99999 + 2 = 100001 enemies against 100000.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ConfigLoaderErrors,
    ::testing::Values(
        BadAsset{"WrongType", Chest(), "/goldPerMinute", "five", Loads<IdleChestConfig>(),
                 "goldPerMinute: expected a whole number, found string"},
        BadAsset{"FractionForInt", Waves(), "/stages/0/waves/0/enemies/0/count", 2.5, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].enemies[0].count: expected a whole number, found number"},
        BadAsset{"ObjectExpected", Waves(), "/stages/0/waves/0", json::array(), Loads<GameWavesConfig>(),
                 "stages[0].waves[0]: expected an object, found array"},
        BadAsset{"ListExpected", Waves(), "/stages/0/waves/0/rerolls", 20, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].rerolls: expected a list, found number"},
        BadAsset{"RootNotObject", Chest(), "=", json::array(), Loads<IdleChestConfig>(),
                 "expected an object, found array"},
        BadAsset{"UnknownEnumName", Waves(), "/stages/0/waves/0/enemies/1/_enemy_type", "Hardd",
                 Loads<GameWavesConfig>(), "stages[0].waves[0].enemies[1]._enemy_type: unknown EnemyType \"Hardd\""},
        BadAsset{"EnumAsNumber", Waves(), "/stages/0/stageMapType", 1, Loads<GameWavesConfig>(),
                 "stages[0].stageMapType: expected a StageMapType name, found number"},
        BadAsset{"NegativeCount", Waves(), "/stages/0/waves/0/enemies/0/count", -1, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].enemies[0].count: must not be negative, found -1"},
        BadAsset{"ZeroDuration", Waves(), "/stages/0/waves/0/waveDuration", 0, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].waveDuration: must be greater than 0, found 0"},
        BadAsset{"ProbabilityAboveOne", Diamonds(), "/enemies_and_diamonds_settings/0/probability", 1.5,
                 Loads<EnemyDiamondConfig>(),
                 "enemies_and_diamonds_settings[0].probability: must be between 0 and 1, found 1.5"},
        BadAsset{"NegativeRerollPrice", Waves(), "/stages/0/waves/0/rerolls/1/price", -20, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].rerolls[1].price: must not be negative, found -20"},
        BadAsset{"IntOutOfRange", Chest(), "/maxMinutes", 5000000000LL, Loads<IdleChestConfig>(),
                 "maxMinutes: number out of range"},
        BadAsset{"MissingField", Chest(), "-maxMinutes", nullptr, Loads<IdleChestConfig>(),
                 "maxMinutes: missing field"},
        BadAsset{"UnknownField", Chest(), "/maxMinute", 60, Loads<IdleChestConfig>(), "maxMinute: unknown field"},
        BadAsset{"NoWaves", Waves(), "/stages/0/waves", json::array(), Loads<GameWavesConfig>(),
                 "stages[0].waves: must not be empty"},
        BadAsset{"EmptyLevelTable", ArcherUpgrades(), "/CritModifier", json::array(), Loads<HeroUpgradesConfig>(),
                 "CritModifier: must not be empty"},
        BadAsset{"TooFewExperienceLevels", Experience(19), "", nullptr, Loads<ExperienceLevelsConfig>(),
                 "ExperienceLevels: needs at least 20 levels, found 19"},
        BadAsset{"NegativeExperienceNeed", Experience(20), "/ExperienceLevels/4/NeededExperience", -1,
                 Loads<ExperienceLevelsConfig>(),
                 "ExperienceLevels[4].NeededExperience: must not be negative, found -1"},
        BadAsset{"NegativeSpeed", Waves(), "/stages/0/waves/0/enemies/1/speed", -0.5, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].enemies[1].speed: must not be negative, found -0.5"},
        BadAsset{"HeroWithoutSettings", HeroSettings({"Swordsman", "Archer", "Healer"}), "", nullptr,
                 Loads<HeroesConfiguralableSettingsConfig>(),
                 "heroConfigurableSettings: needs exactly one entry for Wizard, found 0"},
        BadAsset{"HeroSettingsTwice", HeroSettings({"Swordsman", "Archer", "Wizard", "Healer", "Archer"}), "", nullptr,
                 Loads<HeroesConfiguralableSettingsConfig>(),
                 "heroConfigurableSettings: needs exactly one entry for Archer, found 2"},
        BadAsset{"WaveCountsPastTheIntRange", Waves(), "/stages/0/waves/0/enemies/0/count", 2147483647,
                 Loads<GameWavesConfig>(),
                 "stages[0].waves[0].enemies: the counts add up to 2147483649, more than the game plays in one wave "
                 "(100000)"},
        BadAsset{"BackgroundWaveCountsPastTheIntRange", Waves()["stages"][0]["waves"][0], "/enemies/1/count",
                 2147483647, Loads<WaveConfig>(),
                 "enemies: the counts add up to 2147483650, more than the game plays in one wave (100000)"},
        // Values the game's loops would stall on while seeming to play: a wave that takes years, a
        // wave of more enemies than a run can meet, a skill never ready, an attack that never
        // comes, endless waves that outgrow everything within a few.
        BadAsset{"WaveOfYears", Waves(), "/stages/0/waves/0/waveDuration", 99999999999.0, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].waveDuration: must be at most 3600, found 99999997952"},
        BadAsset{"BackgroundWaveOfYears", Waves()["stages"][0]["waves"][0], "/waveDuration", 3600.5,
                 Loads<WaveConfig>(), "waveDuration: must be at most 3600, found 3600.5"},
        BadAsset{"WaveOfTooManyEnemies", Waves(), "/stages/0/waves/0/enemies/0/count", 99999, Loads<GameWavesConfig>(),
                 "stages[0].waves[0].enemies: the counts add up to 100001, more than the game plays in one wave "
                 "(100000)"},
        BadAsset{"CooldownOfYears", HeroSettings({"Swordsman", "Archer", "Wizard", "Healer"}),
                 "/heroConfigurableSettings/1/CoolDownSeconds", 1e9, Loads<HeroesConfiguralableSettingsConfig>(),
                 "heroConfigurableSettings[1].CoolDownSeconds: must be at most 3600, found 1000000000"},
        BadAsset{"ZeroAttackSpeed", ArcherUpgrades(), "/AttackSpeed/0/level_parameter_value", 0,
                 Loads<HeroUpgradesConfig>(), "AttackSpeed[0].level_parameter_value: must be greater than 0, found 0"},
        BadAsset{"NegativeAttackSpeed", ArcherUpgrades(), "/AttackSpeed/0/level_parameter_value", -2,
                 Loads<HeroUpgradesConfig>(), "AttackSpeed[0].level_parameter_value: must be greater than 0, found -2"},
        BadAsset{"AttackSpeedPastTheFastest", ArcherUpgrades(), "/AttackSpeed/0/level_parameter_value", 1000,
                 Loads<HeroUpgradesConfig>(), "AttackSpeed[0].level_parameter_value: must be at most 100, found 1000"},
        BadAsset{"EndlessWavesOutgrowingEverything",
                 json{{"SilverOnGameStart", 50}, {"GeneratedEndlessWavesMultiplier", 1.02}},
                 "/GeneratedEndlessWavesMultiplier", 50, Loads<OtherConfigurableSettings>(),
                 "GeneratedEndlessWavesMultiplier: must be at most 10, found 50"},
        BadAsset{"ExperienceSumPastTheIntRange", Experience(20), "/ExperienceLevels/3/NeededExperience", 2147483000,
                 Loads<ExperienceLevelsConfig>(),
                 "ExperienceLevels: the NeededExperience values add up to 2147494250, more than the game can count "
                 "(2147483647)"},
        BadAsset{"ZeroCooldown", HeroSettings({"Swordsman", "Archer", "Wizard", "Healer"}),
                 "/heroConfigurableSettings/2/CoolDownSeconds", 0, Loads<HeroesConfiguralableSettingsConfig>(),
                 "heroConfigurableSettings[2].CoolDownSeconds: must be greater than 0, found 0"}),
    [](const ::testing::TestParamInfo<BadAsset>& testCase) { return std::string(testCase.param.name); });

// Values the game plays with as they are, each shown at work in its own test: a wave without enemy
// groups, an enemy that stands, a level that needs no experience, endless waves that stay empty.
TEST(ConfigLoader, AcceptsValuesTheGameHandles) {
    // Unlike BadAsset, a case loads the asset itself inside check, because each one looks at a
    // different field of a different config type. An empty pointer again means the document is
    // used unchanged.
    struct Case {
        const char* name;
        json document;
        const char* pointer;
        json value;
        std::function<void(const std::string&)> check;
    };
    const Case cases[] = {
        {"no enemy groups", Waves(), "/stages/0/waves/0/enemies", json::array(),
         [](const std::string& path) {
             // The key is still present with an empty list. An empty waves list, by contrast, is
             // refused.
             EXPECT_TRUE(LoadConfig<GameWavesConfig>(path)->stages[0].waves[0]->enemies.empty());
         }},
        {"a standing enemy", Waves(), "/stages/0/waves/0/enemies/1/speed", 0,
         [](const std::string& path) {
             // Zero is the lowest speed taken; -0.5 is among the error cases.
             EXPECT_EQ(LoadConfig<GameWavesConfig>(path)->stages[0].waves[0]->enemies[1].speed, 0);
         }},
        {"a level that needs nothing", Experience(20), "/ExperienceLevels/4/NeededExperience", 0,
         [](const std::string& path) {
             // Index 4 normally needs 300. Zero is kept as it is, while -1 is refused.
             EXPECT_EQ(LoadConfig<ExperienceLevelsConfig>(path)->ExperienceLevels[4].NeededExperience, 0);
         }},
        {"endless waves that stay empty", json{{"SilverOnGameStart", 50}, {"GeneratedEndlessWavesMultiplier", 0}}, "",
         nullptr,
         [](const std::string& path) {
             // The multiplier is already 0 in the document, so there is nothing to edit and the
             // nullptr goes unused.
             EXPECT_EQ(LoadConfig<OtherConfigurableSettings>(path)->GeneratedEndlessWavesMultiplier, 0);
         }},
        // The largest values the game plays with are taken.
        {"a wave of an hour", Waves(), "/stages/0/waves/0/waveDuration", 3600,
         [](const std::string& path) {
             // The limit itself is allowed: 3600 loads, 3600.5 does not.
             EXPECT_EQ(LoadConfig<GameWavesConfig>(path)->stages[0].waves[0]->waveDuration, 3600);
         }},
        {"a wave of the most enemies", Waves(), "/stages/0/waves/0/enemies/0/count", 99998,
         [](const std::string& path) {
             // With the 2 Medium enemies this makes exactly 100000, the largest sum taken; one
             // more is the WaveOfTooManyEnemies case.
             EXPECT_EQ(LoadConfig<GameWavesConfig>(path)->stages[0].waves[0]->enemies[0].count, 99998);
         }},
        {"the fastest attack", ArcherUpgrades(), "/AttackSpeed/0/level_parameter_value", 100,
         [](const std::string& path) {
             // 100 is the upper bound and still valid.
             EXPECT_EQ(LoadConfig<HeroUpgradesConfig>(path)->AttackSpeed[0].level_parameter_value, 100);
         }},
    };
    for (const Case& c : cases) {
        // The cases share one test and their checks run inside lambdas, so the trace is what tells
        // which case a failure belongs to.
        SCOPED_TRACE(c.name);
        // Made anew for each case, as they all write to the same resource name.
        TempAssets assets;
        json document = c.document;
        if (*c.pointer) document[json::json_pointer(c.pointer)] = c.value;
        assets.Write("Configs/Test/Asset", document);
        try {
            c.check("Configs/Test/Asset");
        } catch (const ConfigError& e) {
            // A refusal is caught inside the loop and recorded without returning, so the remaining
            // cases still run.
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ConfigLoader, MissingFileNamesTheFile) {
    TempAssets assets;
    try {
        // Nothing has been written under this name. The error must still give the full path that
        // was tried, not just the resource name.
        LoadConfig<IdleChestConfig>("Configs/IdleChest/Nowhere");
        FAIL() << "no error for a missing file";
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), assets.FileOf("Configs/IdleChest/Nowhere") + ": file not found");
    }
}

TEST(ConfigLoader, BrokenJsonNamesTheFile) {
    TempAssets assets;
    // The text ends right after the colon, where a value must follow. It is written raw because a
    // json object cannot hold a broken document.
    assets.WriteText("Configs/Broken", "{\"maxMinutes\": ");
    try {
        LoadConfig<IdleChestConfig>("Configs/Broken");
        FAIL() << "no error for broken JSON";
    } catch (const ConfigError& e) {
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the file and the cause. What follows is left open, since it may carry the
        // parser's own words.
        EXPECT_EQ(std::string(e.what()).rfind(assets.FileOf("Configs/Broken") + ": not valid JSON", 0), 0u) << e.what();
    }
}

TEST(ConfigLoader, FilesThatCannotBeUsedAreNamedWithTheRealCause) {
    TempAssets assets;
    assets.WriteText("Configs/Huge", "{\"diamondsPerMinute\": 1e999, \"goldPerMinute\": 5, \"maxMinutes\": 480}");
    // The folder takes the very name the asset's file would have, so the path exists but cannot be
    // read as a file.
    std::filesystem::create_directories(assets.Dir() / "Configs" / "Folder.json");
    const struct {
        const char* resource;
        std::string cause;
    } cases[] = {
        {"Configs/Huge", ": not valid JSON: "},  // the number is past the double range
        {"Configs/Folder", "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        try {
            LoadConfig<IdleChestConfig>(c.resource);
            // ADD_FAILURE goes on to the next resource, where FAIL would leave the test.
            ADD_FAILURE() << "no error for " << c.resource;
        } catch (const ConfigError& e) {
            const std::string message = e.what();
            // The file and the cause are looked for separately, so neither their order nor the
            // text around them is fixed here.
            EXPECT_NE(message.find(assets.FileOf(c.resource)), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
}

// Compares the loaded config with the numbers in Waves and Enemy, so a field that is read from the
// wrong key or left at its default shows up. A field added to these records needs a line here and
// a value in the builder.
TEST(ConfigLoader, ReadsEveryFieldOfAValidAsset) {
    TempAssets assets;
    assets.Write("Configs/Waves", Waves());
    const auto config = LoadConfig<GameWavesConfig>("Configs/Waves");
    // Sizes are asserted before an element is used, so a short list ends the test instead of being
    // read past its end.
    ASSERT_EQ(config->stages.size(), 1u);
    const auto& stage = config->stages[0];
    EXPECT_EQ(stage.stageName, "Forest");
    EXPECT_EQ(stage.stageMapType, StageMapType::Forest);
    ASSERT_EQ(stage.waves.size(), 1u);
    const auto& wave = *stage.waves[0];
    EXPECT_FLOAT_EQ(wave.waveDuration, 20);
    EXPECT_FLOAT_EQ(wave.SilverPerWave, 30);
    EXPECT_FLOAT_EQ(wave.GoldPerWave, 5);
    EXPECT_FLOAT_EQ(wave.SilverGiftForSkip, 15);
    ASSERT_EQ(wave.rerolls.size(), 2u);
    // The second price is checked, 40 after 20, which also shows that the list keeps its order.
    EXPECT_FLOAT_EQ(wave.rerolls[1].price, 40);
    ASSERT_EQ(wave.enemies.size(), 2u);
    // The second enemy differs from the first in type and count, so a loader that repeated or
    // swapped entries would fail here.
    const auto& medium = wave.enemies[1];
    EXPECT_EQ(medium._enemy_type, EnemyType::Medium);
    EXPECT_EQ(medium.count, 2);
    EXPECT_FLOAT_EQ(medium.health, 30);
    EXPECT_FLOAT_EQ(medium.attack, 6);
    EXPECT_FLOAT_EQ(medium.speed, 1.5f);
    EXPECT_FLOAT_EQ(medium.rewardSilver, 4);
    EXPECT_FLOAT_EQ(medium.rewardGold, 0.5f);
    EXPECT_FLOAT_EQ(medium.rewardExperience, 2);
}

// Waves are held by pointer, so two configs could end up sharing one record, and a change made
// through one would then appear in the other. Each load has to build its own.
TEST(ConfigLoader, EachLoadGivesFreshWaveRecords) {
    TempAssets assets;
    assets.Write("Configs/Waves", Waves());
    // Both configs stay alive until the comparison; if the first were released, the second could
    // reuse its address and look shared.
    const auto first = LoadConfig<GameWavesConfig>("Configs/Waves");
    const auto second = LoadConfig<GameWavesConfig>("Configs/Waves");
    EXPECT_NE(first->stages[0].waves[0].get(), second->stages[0].waves[0].get());
}

}  // namespace
