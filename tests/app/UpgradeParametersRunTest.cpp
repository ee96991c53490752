// A headless run of the real program on a stored UpgradeParameters.json, and one without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using test::ResultLines;
using test::RunProgram;
using test::WriteFile;

// The talent trees give the owned talents' bonuses shortly after start.
constexpr const char* kReadEverything =
    "advance 1\n"
    "click MenuStartButton\n"
    "advance 1.5\n"
    "get SilverGoldManager.SilverModifier\n"
    "get SilverGoldManager.GoldModifier\n"
    "get SilverGoldManager.SilverPerWave\n"
    "get SilverGoldManager.GoldPerWave\n"
    "get ArcherAttackManager.AttackDamage\n"
    "get ArcherScript.DoubleShotChance\n"
    "get HealerHealthManager.Health\n"
    "get SilverGoldManager.CurrentSilverNumber\n"
    "debug start-wave\n"
    "advance 0.2\n"
    "debug damage-enemies 100000\n"
    "advance 0.2\n"
    "get SilverGoldManager.CurrentSilverNumber\n"
    "get SilverGoldManager.GoldPerGameRound\n"
    "quit\n";

class UpgradeParametersRunTest : public ::testing::Test {
protected:
    // The game's assets with a first wave of one enemy that pays 3 silver and 2 gold.
    UpgradeParametersRunTest() {
        std::filesystem::copy(HERODEFENCE_SOURCE_ASSETS, assets(), std::filesystem::copy_options::recursive);
        const auto wavesFile = assets() / "Configs" / "Waves" / "GameWavesConfig.json";
        auto waves = nlohmann::json::parse(engine::Storage::ReadAll(wavesFile));
        auto& enemy = waves["stages"][0]["waves"][0]["enemies"][0];
        enemy["count"] = 1;
        enemy["rewardSilver"] = 3;
        enemy["rewardGold"] = 2;
        WriteFile(wavesFile, waves.dump(2));
        std::filesystem::create_directory(data());
        WriteFile(dir / "run.txt", kReadEverything);
    }
    std::filesystem::path assets() const { return dir / "assets"; }
    std::filesystem::path data() const { return dir / "data"; }
    test::Outcome Run() const {
        return RunProgram("--headless --seed 5 --assets '" + assets().string() + "' --data-dir '" + data().string() +
                          "' --script '" + (dir / "run.txt").string() + "'");
    }

    test::TempDir dir;
};

TEST_F(UpgradeParametersRunTest, TheStoredLevelsAndTalentsSetTheWalletAndTheHeroesAndAKillPaysByThem) {
    // Silver x1.2, gold x1.24, 5 silver and 1 gold per wave; the archer's damage at level 2 (9.9)
    // with its owned +5 % damage talent, and double-shot chance at level 2 (0.16, special
    // parameters take no talent bonus at a run start); the healer's health at level 0 (95).
    WriteFile(data() / "prefs.json", R"({"CardInLevelArcher1FirstMainOfTypeFirstMainBought": 1})");
    WriteFile(data() / "UpgradeParameters.json", R"({
        "CurrencyParameters": {"Keys": [0, 1, 2, 3], "Values": [2, 3, 1, 1]},
        "StandartHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [1], "Values": [2]}]},
        "SpecialHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [3], "Values": [2]}]}})");
    const auto run = Run();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[info] Parameters loaded successfully."), std::string::npos) << run.output;
    const std::vector<std::string> expected = {"1.2", "1.24", "5",    "1", "10.3949995", "0.16",
                                               "95",  "50",   "True", "1", "53.6",       "2.48"};
    EXPECT_EQ(ResultLines(run.output), expected) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST_F(UpgradeParametersRunTest, WithoutTheFileEveryLevelIsZero) {
    const auto run = Run();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[warning] File " + (data() / "UpgradeParameters.json").string() +
                              " not found. Skipping load."),
              std::string::npos)
        << run.output;
    const std::vector<std::string> expected = {"1", "1", "0", "0", "8", "0.1", "95", "50", "True", "1", "53", "2"};
    EXPECT_EQ(ResultLines(run.output), expected) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data() / "UpgradeParameters.json")) << "nothing was bought";
}

}  // namespace
