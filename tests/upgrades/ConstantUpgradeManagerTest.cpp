/*
 * Checks how permanently bought upgrade levels are kept in memory, saved to JSON and loaded back.
 * A level getter stores 0 for a key it does not find, an upgrade call stores the given level and
 * rewrites the whole file, and creating a manager loads that file. The maps keep the order in
 * which keys were first stored, and the file repeats it. Many tests write or save a file, start a
 * manager on it and compare maps, log lines and bytes on disk; the last ones check the prices,
 * values and wallet figures derived from the levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "config/Enumerations.h"
#include "core/SilverGoldManager.h"
#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "upgrades/ConstantUpgradeManager.h"
#include "upgrades/UpgradesFixture.h"

namespace {

using C = CurrencyChangableParameters;
using S = StandartChangableParameters;
using P = SpecialChangableParameters;

std::string ReadText(const std::filesystem::path& path) { return engine::Storage::ReadAll(path); }

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
class ConstantUpgradeManagerTest : public test::UpgradesFixture {};

TEST_F(ConstantUpgradeManagerTest, SaveFileListsEveryMapInTheOrderItsKeysWereFirstStored) {
    auto& manager = AddPermanent();
    // Reading is enough to store a key at level 0, so this call puts key 3 ahead of key 0, which
    // is bought later. The two reads below likewise fix the hero order as 3, then 1.
    manager.GetParameterCurLevel(C::GoldPerWave);
    manager.GetStandartParameterCurLevel(HeroType::Healer, S::Health);
    manager.GetStandartParameterCurLevel(HeroType::Archer, S::AttackDamage);
    // Healer already has a map, so this adds key 7 after key 5 inside it and leaves the order of
    // the heroes alone.
    manager.UpgradeStandartParameterLVL(HeroType::Healer, S::DefensePercent, 3);
    manager.UpgradeParameterLVL(C::SilverModifier, 2);

    // The members' order and values are the format; the whitespace is not (readers accept any),
    // beyond the text being spread over lines as a pretty-printed file is.
    const std::string text = ReadText(SaveFile());
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 10) << text;
    // The ordered type keeps members as written and compares them in that order; the default JSON
    // type sorts them by name and would hide a changed order.
    const auto saved = nlohmann::ordered_json::parse(text);
    const auto expected = nlohmann::ordered_json::parse(R"({
        "CurrencyParameters": {"Keys": [3, 0], "Values": [0, 2]},
        "StandartHeroParameters": {"OuterKeys": [3, 1], "InnerDictionaries": [
            {"Keys": [5, 7], "Values": [0, 3]},
            {"Keys": [1], "Values": [0]}]},
        "SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []}})");
    EXPECT_EQ(saved, expected) << text;
    EXPECT_TRUE(log.Contains("Parameters saved to " + SaveFile().string()));
}

TEST_F(ConstantUpgradeManagerTest, AFileItWroteLoadsBackIntoEqualMapsInTheSameOrder) {
    auto& first = AddPermanent();
    // Wizard is bought for, then Swordsman, then Wizard again: the third purchase must join the
    // first map and not move or repeat the hero.
    first.UpgradeSpecialParameterLVL(HeroType::Wizard, P::FireballDamagePercent, 2);
    first.UpgradeSpecialParameterLVL(HeroType::Swordsman, P::AbsoluteDefendse, 1);
    first.UpgradeSpecialParameterLVL(HeroType::Wizard, P::AoEDamagePercent, 1);
    first.UpgradeStandartParameterLVL(HeroType::Archer, S::CritModifier, 3);
    first.UpgradeStandartParameterLVL(HeroType::Archer, S::AttackSpeed, 1);
    first.UpgradeParameterLVL(C::GoldModifier, 4);
    first.UpgradeParameterLVL(C::SilverPerWave, 1);
    // Copies taken before the restart, so the comparison does not depend on the first manager
    // still being there.
    const auto savedCurrency = first.CurCurrencyConstParameterLevels;
    const auto savedStandart = first.CurStandartHeroesConstParameterLevels;
    const auto savedSpecial = first.CurSpecialHeroesConstParameterLevels;

    // Drops the messages of the first manager, so the load message below must come from the
    // second.
    log.Clear();
    auto& second = Restart(first);
    EXPECT_TRUE(log.Contains("Parameters loaded successfully."));
    EXPECT_EQ(second.CurCurrencyConstParameterLevels, savedCurrency);
    EXPECT_EQ(second.CurStandartHeroesConstParameterLevels, savedStandart);
    EXPECT_EQ(second.CurSpecialHeroesConstParameterLevels, savedSpecial);
    // Checks the order by itself: Wizard was stored first and has to come back first.
    EXPECT_EQ(second.CurSpecialHeroesConstParameterLevels.begin()->first, HeroType::Wizard);
    EXPECT_EQ(second.GetSpecialParameterCurLevel(HeroType::Wizard, P::FireballDamagePercent), 2);
    EXPECT_EQ(second.GetParameterCurLevel(C::GoldModifier), 4);
}

TEST_F(ConstantUpgradeManagerTest, EachPurchaseRewritesTheFileChangingOnlyThatLevel) {
    auto& manager = AddPermanent();
    // Levels 1 and 2 are both one digit long, so raising the level later leaves the file length
    // unchanged and exactly one byte differs.
    manager.UpgradeStandartParameterLVL(HeroType::Archer, S::Health, 1);
    manager.UpgradeParameterLVL(C::GoldModifier, 1);
    const std::string before = ReadText(SaveFile());
    manager.UpgradeStandartParameterLVL(HeroType::Archer, S::Health, 2);
    const std::string after = ReadText(SaveFile());

    // Must stop the test on failure, because the loop uses the length of the first text to index
    // the second.
    ASSERT_EQ(before.size(), after.size());
    // The position holds the last difference found, which identifies the changed digit only when
    // the count is 1.
    std::size_t differences = 0, at = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) ++differences, at = i;
    EXPECT_EQ(differences, 1u);
    EXPECT_EQ(before[at], '1');
    EXPECT_EQ(after[at], '2');
    EXPECT_EQ(log.Count("Parameters saved to " + SaveFile().string()), 3);
}

TEST_F(ConstantUpgradeManagerTest, FirstStartWithoutAFileReadsZeroAndTheFirstPurchaseWritesEveryLevelRead) {
    auto& manager = AddPermanent();
    EXPECT_TRUE(log.Contains("File " + SaveFile().string() + " not found. Skipping load."));
    EXPECT_TRUE(log.Contains(SaveFile().string()));
    // These reads store zeros in memory but do not save, which is why the file is still absent
    // after them.
    EXPECT_EQ(manager.GetParameterCurLevel(C::SilverModifier), 0);
    EXPECT_EQ(manager.GetStandartParameterCurLevel(HeroType::Wizard, S::AttackDamage), 0);
    EXPECT_EQ(manager.GetSpecialParameterCurLevel(HeroType::Healer, P::ProtectiveCharm), 0);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    // The save covers all three maps, so the levels that were merely read reach the file together
    // with the bought one.
    manager.UpgradeParameterLVL(C::GoldPerWave, 1);
    auto& reloaded = Restart(manager);
    EXPECT_EQ(reloaded.CurCurrencyConstParameterLevels.size(), 2u);
    // Find is used in place of the getter, which would store a missing key as 0 and make the check
    // pass by itself.
    EXPECT_EQ(*reloaded.CurCurrencyConstParameterLevels.Find(C::SilverModifier), 0);
    EXPECT_EQ(*reloaded.CurCurrencyConstParameterLevels.Find(C::GoldPerWave), 1);
    // Find gives null for a missing hero, and the next line follows the pointer.
    ASSERT_NE(reloaded.CurStandartHeroesConstParameterLevels.Find(HeroType::Wizard), nullptr);
    EXPECT_TRUE(reloaded.CurStandartHeroesConstParameterLevels.Find(HeroType::Wizard)->Contains(S::AttackDamage));
    ASSERT_NE(reloaded.CurSpecialHeroesConstParameterLevels.Find(HeroType::Healer), nullptr);
    EXPECT_TRUE(reloaded.CurSpecialHeroesConstParameterLevels.Find(HeroType::Healer)->Contains(P::ProtectiveCharm));
}

// A file that is not of the game's shape: every map rebuilt before the fault keeps what it
// loaded, the others keep what they held (nothing, at creation).
TEST_F(ConstantUpgradeManagerTest, DamagedFilesLoadWhatComesBeforeTheFault) {
    // Stores GoldModifier, key 1, at level 2 and SilverModifier, key 0, at level 1; the checks in
    // the loop expect these numbers.
    const std::string currencyPart = R"("CurrencyParameters": {"Keys": [1, 0], "Values": [2, 1]})";
    const std::string standartPart =
        R"("StandartHeroParameters": {"OuterKeys": [2], "InnerDictionaries": [{"Keys": [1], "Values": [3]}]})";
    const std::string specialPart = R"("SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []})";
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // part of the error line; none when the file loads
        bool currencyLoaded, standartLoaded;
    };
    // A map is taken whole or not at all: the level 1.5 in second place leaves the currency map
    // empty although the first pair is good. Faults in the JSON syntax stop the load before any
    // map is built, so the cut text loads nothing even though its currency part is complete; it is
    // 58 characters long, hence the error at column 59. Surplus values are ignored but surplus
    // keys are a fault. 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to
    // 32 bits.
    const Case cases[] = {
        {"the whole format", "{" + currencyPart + "," + standartPart + "," + specialPart + "}", nullptr, true, true},
        {"any whitespace, extra values ignored",
         R"({"CurrencyParameters":{"Keys":[1,0],"Values":[2,1,7,7]},)" + standartPart + "," + specialPart + "}",
         nullptr, true, true},
        {"not JSON", "{" + currencyPart + ",", "line 1, column 59: syntax error", false, false},
        {"an empty file", "", "line 1, column 1: syntax error", false, false},
        {"not an object", "[1, 2]", "expected an object at the top level", false, false},
        {"more keys than values",
         "{" + currencyPart +
             R"(, "StandartHeroParameters": {"OuterKeys": [2], "InnerDictionaries": [{"Keys": [1, 2], "Values": [3]}]}, )" +
             specialPart + "}",
         "StandartHeroParameters.InnerDictionaries[0]: \"Keys\" has 2 elements but \"Values\" only 1", true, false},
        {"an outer key without its map",
         "{" + currencyPart +
             R"(, "StandartHeroParameters": {"OuterKeys": [2, 1], "InnerDictionaries": [{"Keys": [], "Values": []}]}, )" +
             specialPart + "}",
         "StandartHeroParameters: \"OuterKeys\" has 2 elements but \"InnerDictionaries\" only 1", true, false},
        {"a level that is not an integer",
         R"({"CurrencyParameters": {"Keys": [1, 0], "Values": [2, 1.5]}, )" + standartPart + "," + specialPart + "}",
         "CurrencyParameters.Values[1]: expected an integer, found 1.5", false, false},
        {"a missing member", "{" + currencyPart + "," + specialPart + "}",
         "the member \"StandartHeroParameters\" is missing", true, false},
        {"a level too big for 32 bits",
         "{" + currencyPart +
             R"(, "StandartHeroParameters": {"OuterKeys": [2], "InnerDictionaries": [{"Keys": [1], "Values": [4294967296]}]}, )" +
             specialPart + "}",
         "InnerDictionaries[0].Values[0]: 4294967296 does not fit a 32-bit integer", true, false},
        {"keys that are names",
         "{" + currencyPart + R"(, "StandartHeroParameters": {"OuterKeys": ["Wizard"], "InnerDictionaries": []}, )" +
             specialPart + "}",
         "StandartHeroParameters.OuterKeys[0]: expected an integer", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(SaveFile(), c.text);
        log.Clear();
        // Creation does the loading, so the file has to be written and the log cleared before it.
        auto& manager = AddPermanent();
        if (c.error) {
            EXPECT_TRUE(log.ContainsSubstring(std::string("Error loading parameters: ") + SaveFile().string()));
            EXPECT_TRUE(log.ContainsSubstring(c.error)) << testing::PrintToString(log.Texts());
            EXPECT_FALSE(log.Contains("Parameters loaded successfully."));
        } else {
            EXPECT_TRUE(log.Contains("Parameters loaded successfully."));
        }
        // The size is checked before the getter is called, since reading a missing key adds it and
        // would change the count.
        EXPECT_EQ(manager.CurCurrencyConstParameterLevels.size(), c.currencyLoaded ? 2u : 0u);
        if (c.currencyLoaded) {
            EXPECT_EQ(manager.GetParameterCurLevel(C::GoldModifier), 2);
        }
        // One hero is expected here, not one level: the size counts the outer map.
        EXPECT_EQ(manager.CurStandartHeroesConstParameterLevels.size(), c.standartLoaded ? 1u : 0u);
        if (c.standartLoaded) {
            EXPECT_EQ(manager.GetStandartParameterCurLevel(HeroType::Wizard, S::AttackDamage), 3);
        }
        EXPECT_TRUE(manager.CurSpecialHeroesConstParameterLevels.empty());
        // Removes the manager and runs a frame, so the next case begins without it and loads its
        // own file.
        scene.Destroy(manager.gameObject());
        scene.Frame(kFrame);
    }
}

TEST_F(ConstantUpgradeManagerTest, AKeyListedTwiceKeepsItsLastLevelAndItsFirstPlace) {
    // Key 2 is stored with level 1, then key 1 with level 3, and the second key 2 overwrites the
    // level with 4 in place. Two entries remain, with SilverPerWave still in front.
    test::WriteFile(SaveFile(), R"({"CurrencyParameters": {"Keys": [2, 1, 2], "Values": [1, 3, 4]},
        "StandartHeroParameters": {"OuterKeys": [], "InnerDictionaries": []},
        "SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []}})");
    auto& manager = AddPermanent();
    ASSERT_EQ(manager.CurCurrencyConstParameterLevels.size(), 2u);
    EXPECT_EQ(manager.CurCurrencyConstParameterLevels.begin()->first, C::SilverPerWave);
    EXPECT_EQ(manager.CurCurrencyConstParameterLevels.begin()->second, 4);
}

TEST_F(ConstantUpgradeManagerTest, AFileThatCannotBeReadIsReportedAndNothingIsLoaded) {
    // A folder under the file's name exists but cannot be read as a file, which brings about a
    // read error without changing permissions.
    std::filesystem::create_directory(SaveFile());
    auto& manager = AddPermanent();
    EXPECT_TRUE(
        log.Contains("Error loading parameters: cannot read " + SaveFile().string() + ": it is a folder, not a file"))
        << testing::PrintToString(log.Texts());
    EXPECT_FALSE(log.Contains("Parameters loaded successfully."));
    EXPECT_TRUE(manager.CurCurrencyConstParameterLevels.empty());
}

// The next save rewrites the file from memory; the damaged one still holds the player's levels,
// so it is kept aside rather than written over.
TEST_F(ConstantUpgradeManagerTest, ADamagedFileIsKeptAsideBeforeTheFirstSave) {
    // Cut off inside a member name, so the text does not parse and its SilverModifier level 3
    // never reaches memory.
    const std::string damaged = R"({"CurrencyParameters": {"Keys": [0], "Values": [3]}, "StandartHero)";
    test::WriteFile(SaveFile(), damaged);
    auto& manager = AddPermanent();
    // Loading leaves the file as it was; the set-aside copy is made by the first save.
    EXPECT_EQ(ReadText(SaveFile()), damaged);
    manager.UpgradeParameterLVL(C::GoldModifier, 1);

    std::vector<std::filesystem::path> kept;
    // The rest of the name after the prefix is not fixed, so the folder is searched for names that
    // begin with it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("UpgradeParameters.json.corrupt-", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), damaged);
    EXPECT_TRUE(log.ContainsSubstring("was kept as " + kept[0].string()));
    // The new file lists key 1 alone, because key 0 was in the part that did not load. Unlike the
    // format test above, this search depends on the exact four-space indentation.
    EXPECT_NE(ReadText(SaveFile()).find("\"Keys\": [\n            1\n        ]"), std::string::npos);

    manager.UpgradeParameterLVL(C::GoldModifier, 2);
    std::size_t files = 0;
    // Counts entries without looking at them: the save file and the one kept copy make 2, and a
    // second copy would make 3.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2u) << "only the first save keeps the damaged file";
}

TEST_F(ConstantUpgradeManagerTest, AFailedWriteIsReportedKeepsTheLevelAndLeavesTheOldFileWhole) {
    auto& manager = AddPermanent();
    // Puts a good file with level 1 on disk, the content that must survive each of the failures
    // below.
    manager.UpgradeParameterLVL(C::SilverModifier, 1);
    const std::string before = ReadText(SaveFile());
    for (const auto step :
         {engine::Storage::FailAt::Write, engine::Storage::FailAt::Sync, engine::Storage::FailAt::Rename}) {
        log.Clear();
        // Armed again in each round because it applies to the next write alone. Whichever step
        // fails, writing, syncing or renaming, the old file has to remain complete.
        engine::Storage::FailNextWrite(step);
        manager.UpgradeParameterLVL(C::SilverModifier, 2);
        EXPECT_TRUE(log.ContainsSubstring("Error saving parameters: ")) << static_cast<int>(step);
        EXPECT_FALSE(log.ContainsSubstring("Parameters saved to"));
        // Memory and disk differ from here on: the level is 2 for the running game while the file
        // still says 1.
        EXPECT_EQ(manager.GetParameterCurLevel(C::SilverModifier), 2);
        EXPECT_EQ(ReadText(SaveFile()), before);
    }
}

// A table the configuration has shortened since the level was bought.
TEST_F(ConstantUpgradeManagerTest, AStoredLevelPastItsTableReadsAsTheLastLevelWithOneWarning) {
    // Each number lies outside its table: 9 against 3 levels reads as 2, 7 against 4 reads as 3,
    // -2 reads as 0, and 5 against 3 reads as 2.
    test::WriteFile(SaveFile(), R"({"CurrencyParameters": {"Keys": [2], "Values": [9]},
        "StandartHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [1, 2], "Values": [7, -2]}]},
        "SpecialHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [3], "Values": [5]}]}})");
    auto& manager = AddPermanent();
    // Repeated reads give the same clamped level, and the counts below show that the warning is
    // logged once per parameter and not once per read.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager.GetParameterCurLevel(C::SilverPerWave), 2);
        EXPECT_EQ(manager.GetStandartParameterCurLevel(HeroType::Archer, S::AttackDamage), 3);
        EXPECT_EQ(manager.GetStandartParameterCurLevel(HeroType::Archer, S::AttackSpeed), 0);
        EXPECT_EQ(manager.GetSpecialParameterCurLevel(HeroType::Archer, P::DoubleShot), 2);
    }
    EXPECT_EQ(log.Count("UpgradeParameters.json: the stored level 9 of SilverPerWave is outside its table of 3 levels; "
                        "it is read as level 2"),
              1);
    EXPECT_EQ(log.Count("UpgradeParameters.json: the stored level 7 of Archer AttackDamage is outside its table of 4 "
                        "levels; it is read as level 3"),
              1);
    EXPECT_EQ(log.Count("UpgradeParameters.json: the stored level -2 of Archer AttackSpeed is outside its table of 4 "
                        "levels; it is read as level 0"),
              1);
    EXPECT_EQ(log.Count("UpgradeParameters.json: the stored level 5 of Archer DoubleShot is outside its table of 3 "
                        "levels; it is read as level 2"),
              1);

    const auto settings = manager.GetCurConstantParameterSettings(C::SilverPerWave);
    // The settings are built from the clamped level, so the value is the last in the table and the
    // parameter counts as fully upgraded.
    EXPECT_EQ(settings.cur_lvl, 2);
    EXPECT_FLOAT_EQ(settings.cur_value, 20);
    EXPECT_TRUE(settings.isMaxLvl);

    // Buying something else rewrites the file from memory, which shows that clamping happens on
    // reading and does not replace the stored 9.
    manager.UpgradeParameterLVL(C::GoldModifier, 1);
    auto& reloaded = Restart(manager);
    // Find returns the raw stored number; the getter would return the clamped 2.
    EXPECT_EQ(*reloaded.CurCurrencyConstParameterLevels.Find(C::SilverPerWave), 9)
        << "the file keeps the stored number";
}

TEST_F(ConstantUpgradeManagerTest, PermanentStateOfAParameter) {
    auto& manager = AddPermanent();
    manager.UpgradeParameterLVL(C::GoldModifier, 1);
    manager.UpgradeStandartParameterLVL(HeroType::Wizard, S::AttackDamage, 3);
    manager.UpgradeSpecialParameterLVL(HeroType::Healer, P::ProtectiveCharm, 1);

    // The current value belongs to the level held and the new value and price to the next one: at
    // level 1 that is 1.2 now, 1.4 next, for the second price.
    const auto gold = manager.GetCurConstantParameterSettings(C::GoldModifier);
    EXPECT_EQ(gold.cur_lvl, 1);
    EXPECT_FLOAT_EQ(gold.cur_value, 1.2f);
    EXPECT_FLOAT_EQ(gold.new_value, 1.4f);
    EXPECT_FLOAT_EQ(gold.price, 200) << "level 2 costs the second gold price";
    EXPECT_FALSE(gold.isMaxLvl);
    EXPECT_TRUE(log.Contains("upgrades_config.GetUpgradeParameterList(parameter).Count: 5, cur_lvl: 1"));

    const auto first = manager.GetCurConstantParameterSettings(C::SilverModifier);
    EXPECT_FLOAT_EQ(first.price, 100) << "level 1 costs the first gold price";

    // Level 3 is the last of four, so there is no next level and both the new value and the price
    // are 0.
    const auto top = manager.GetCurStandartConstantParameterSettings(HeroType::Wizard, S::AttackDamage);
    EXPECT_EQ(top.cur_lvl, 3);
    EXPECT_FLOAT_EQ(top.cur_value, 33);
    EXPECT_FLOAT_EQ(top.new_value, 0);
    EXPECT_FLOAT_EQ(top.price, 0);
    EXPECT_TRUE(top.isMaxLvl);

    // Nothing was bought here: level 0 is already the last in a table of one, so the parameter
    // counts as complete from the start.
    const auto single = manager.GetCurStandartConstantParameterSettings(HeroType::Wizard, S::CritChance);
    EXPECT_TRUE(single.isMaxLvl) << "a table of one level is never sold";
    EXPECT_FLOAT_EQ(single.cur_value, 0.1f);

    // Special parameters carry two values per level, and both advance together: 3 and 201 now, 4
    // and 202 at the next level, for one price.
    const auto charm = manager.GetCurSpecialConstantParameterSettings(HeroType::Healer, P::ProtectiveCharm);
    EXPECT_EQ(charm.cur_lvl, 1);
    EXPECT_FLOAT_EQ(charm.cur_N1value, 3);
    EXPECT_FLOAT_EQ(charm.cur_N2value, 201);
    EXPECT_FLOAT_EQ(charm.new_N1value, 4);
    EXPECT_FLOAT_EQ(charm.new_N2value, 202);
    EXPECT_FLOAT_EQ(charm.price, 200);
    EXPECT_FALSE(charm.isMaxLvl);
    EXPECT_TRUE(log.Contains("Special Card Healer - ProtectiveCharm Set UP, Lvl:1, N1: 3"));

    // DoubleShot is an Archer parameter. Asked for with Healer it yields zeros and the maximum
    // flag, so it is not offered for sale and does not fail.
    const auto foreign = manager.GetCurSpecialConstantParameterSettings(HeroType::Healer, P::DoubleShot);
    EXPECT_TRUE(foreign.isMaxLvl) << "another hero's special parameter has no table";
    EXPECT_FLOAT_EQ(foreign.cur_N1value, 0);
    EXPECT_FLOAT_EQ(foreign.price, 0);
}

TEST_F(ConstantUpgradeManagerTest, GoldPriceRule) {
    auto& manager = AddPermanent();
    // Prices are counted from level 1, so level 2 takes the second entry and level 5 the fifth.
    // Level 0 has no entry of its own and takes the first.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 100}, {2, 200}, {5, 500}};
    for (const auto& [level, price] : cases) EXPECT_EQ(manager.GetCardLevelGoldPrice(level), price) << level;
    // One past the five prices gives 0 and a log line in place of an exception.
    EXPECT_EQ(manager.GetCardLevelGoldPrice(6), 0);
    EXPECT_TRUE(log.Contains("GoldVardLevelPrices has no price for level 6 (it holds 5 prices)"));
}

TEST_F(ConstantUpgradeManagerTest, RunStartHandsTheCurrencyValuesToTheWallet) {
    auto& wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
    auto& manager = AddPermanent();
    // The hand-over below writes into this wallet, so it is assigned before that call.
    manager.silver_gold_manager = wallet;
    manager.UpgradeParameterLVL(C::SilverModifier, 2);
    // Storing level 0 is allowed and gives the first value of the table, 2, not 0.
    manager.UpgradeParameterLVL(C::GoldPerWave, 0);
    manager.UpgradeParameterLVL(C::GoldModifier, 4);
    // Turns each currency level into its table value: level 2 gives 1.2 for silver and level 4
    // gives 1.8 for gold. SilverPerWave was never bought, so it is read at level 0 and gives 10.
    manager.SetUpTurretAndSilverGoldParameters();
    EXPECT_FLOAT_EQ(wallet.SilverModifier, 1.2f);
    EXPECT_FLOAT_EQ(wallet.GoldModifier, 1.8f);
    EXPECT_FLOAT_EQ(wallet.SilverPerWave, 10);
    EXPECT_FLOAT_EQ(wallet.GoldPerWave, 2);
    // Contains adds no key, so finding one here proves that the hand-over went through the storing
    // getter.
    EXPECT_TRUE(manager.CurCurrencyConstParameterLevels.Contains(C::SilverPerWave)) << "the read stored its 0";
}

}  // namespace
