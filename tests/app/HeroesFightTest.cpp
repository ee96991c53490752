// The heroes fight on their own in the real program: a script starts a run, leaves the first
// offer and lets the wave come. Nothing but the heroes hurts an enemy here (no debug damage).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The `state` lines of a run, parsed, in order.
std::vector<json> States(const std::string& output) {
    std::vector<json> states;
    for (const std::string& line : test::ResultLines(output))
        if (!line.empty() && line.front() == '{') states.push_back(json::parse(line));
    return states;
}

std::vector<std::string> Events(const std::filesystem::path& analytics) {
    std::vector<std::string> events;
    std::ifstream lines(analytics);
    for (std::string line; std::getline(lines, line);)
        events.push_back(json::parse(line).at("event").get<std::string>());
    return events;
}

const json& Page(const json& state, const std::string& name) {
    for (const json& page : state.at("pages"))
        if (page.at("name") == name) return page;
    throw std::runtime_error("no page " + name);
}

test::Outcome RunScript(const test::TempDir& dir, const std::string& script, std::uint64_t seed,
                        const std::string& extra = "") {
    test::WriteFile(dir / "fight.txt", script);
    return test::RunProgram("--headless --log-level warning --seed " + std::to_string(seed) + " --data-dir '" +
                            (dir / "data").string() + "' --script '" + (dir / "fight.txt").string() + "' " + extra);
}

// The first wave of the shipped content (six enemies of 30 health, 3 silver each, 30 silver for
// the wave) against the heroes at their configured values. The wave spawns over 21 s; a minute
// is plenty for the last enemy to walk in and fall, and the next wave waits for the offer.
constexpr const char* kFirstWave = R"(click MenuStartButton
advance 1.5
click SkipButton
get SilverGoldManager.CurrentSilverNumber
advance 12
state
advance 50
get WaveManager.CurWaveNumber
get WaveManager.wave_spawn_in_progress
get SilverGoldManager.CurrentSilverNumber
state
quit
)";

class HeroesFight : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(HeroesFight, TheHeroesKillTheFirstWaveOnTheirOwnAndTheWaveCompletes) {
    const test::TempDir dir;
    const test::Outcome run = RunScript(dir, kFirstWave, GetParam());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const std::vector<std::string> r = test::ResultLines(run.output);
    ASSERT_EQ(r.size(), 6u) << run.output;
    const std::vector<json> states = States(run.output);
    ASSERT_EQ(states.size(), 2u);

    // Mid-wave: enemies are on the field and the heroes have hurt or killed some of them.
    const json& mid = states[0];
    ASSERT_FALSE(mid.at("enemies").empty());
    int hurt = 0;
    for (const json& enemy : mid.at("enemies")) hurt += enemy.at("health").get<float>() < 30 ? 1 : 0;
    EXPECT_GT(hurt + mid.at("WaveManager").at("enemiesKilled").get<int>(), 0) << mid.at("enemies").dump();

    // The wave completed: the second is next, waiting for the offer; every enemy paid and went.
    EXPECT_EQ(r[2], "2");
    EXPECT_EQ(r[3], "false");
    EXPECT_FLOAT_EQ(std::stof(r[4]), std::stof(r[0]) + 6 * 3 + 30);
    const json& after = states[1];
    EXPECT_TRUE(after.at("enemies").empty()) << after.at("enemies").dump();
    EXPECT_EQ(after.at("GamePlayPagesManager").at("cur_menu_page_type"), "UpgradeCardsPanel");
    for (const json& hero : after.at("heroes")) EXPECT_TRUE(hero.at("isHeroAlive").get<bool>()) << hero.dump();
    EXPECT_EQ(Events(dir / "data" / "analytics.jsonl"), (std::vector<std::string>{"round_start", "wave_passed"}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeroesFight, ::testing::Values(3u, 7u, 2026u),
                         [](const ::testing::TestParamInfo<std::uint64_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

// A copy of the content whose first wave no hero can stand: many enemies that take a long time
// to kill and whose hit fells any hero. Every hero falls, the run stops and the game-end page
// shows; from there the run is ended back to the menu.
constexpr const char* kOverwhelmed = R"(click MenuStartButton
advance 1.5
click SkipButton
advance 60
get HeroesManager.isTurretAlive
get GamePlayManager.isGamePaused
get GamePlayPagesManager.cur_menu_page_type
state
click EndGameButton
advance 1
get MainUIPagesManager.cur_menu_page_type
quit
)";

TEST(HeroesOverwhelmed, EveryHeroFallsAndTheRunEndsOnTheGameEndPage) {
    const test::TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(HERODEFENCE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path wavesFile = assets / "Configs" / "Waves" / "GameWavesConfig.json";
    json waves = json::parse(engine::Storage::ReadAll(wavesFile));
    json& enemy = waves.at("stages").at(0).at("waves").at(0).at("enemies").at(0);
    enemy["count"] = 40;
    enemy["health"] = 100000;
    enemy["attack"] = 10000;
    test::WriteFile(wavesFile, waves.dump(2));

    const test::Outcome run = RunScript(dir, kOverwhelmed, 5, "--assets '" + assets.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const std::vector<std::string> r = test::ResultLines(run.output);
    ASSERT_EQ(r.size(), 5u) << run.output;
    EXPECT_EQ(r[0], "false");
    EXPECT_EQ(r[1], "true");
    EXPECT_EQ(r[2], "GameEnd");
    const json state = json::parse(r[3]);
    ASSERT_EQ(state.at("heroes").size(), 4u);
    for (const json& hero : state.at("heroes")) {
        EXPECT_FALSE(hero.at("isHeroAlive").get<bool>()) << hero.dump();
        EXPECT_EQ(hero.at("health").at("cur_health").get<float>(), 0) << hero.dump();
    }
    const json& page = Page(state, "GameEndPage");
    EXPECT_EQ(page.at("alpha").get<float>(), 1) << page.dump();
    EXPECT_TRUE(page.at("interactable").get<bool>()) << page.dump();
    EXPECT_EQ(state.at("WaveManager").at("CurWaveNumber"), 1);
    EXPECT_EQ(r[4], "Menu");
    // The play time is reported when the last hero fell, and again when the run was ended.
    EXPECT_EQ(Events(dir / "data" / "analytics.jsonl"),
              (std::vector<std::string>{"round_start", "round_playtime", "round_playtime"}));
}

}  // namespace
