// A first wave played through the real program: start a run, leave the card offer, let the wave
// spawn while the heroes fight it, strike down whoever is left and see the next wave prepared.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The expected enemy count and the waiting time are taken from the shipped wave configuration, so
// rebalancing the first wave changes the script and the checks together.
TEST(WaveEndToEnd, TheFirstWaveSpawnsIsStruckDownAndTheSecondIsPrepared) {
    const auto waves = nlohmann::json::parse(engine::Storage::ReadAll(std::filesystem::path(HERODEFENCE_SOURCE_ASSETS) /
                                                                      "Configs/Waves/GameWavesConfig.json"));
    const auto& first = waves["stages"][0]["waves"][0];
    int total = 0;
    for (const auto& group : first["enemies"]) total += group["count"].get<int>();
    // Each group spreads its spawns over the duration and starts with an enemy, so the last one is
    // due before the duration is over; the extra second leaves room for the delayed start of later
    // groups.
    const float spawnTime = first["waveDuration"].get<float>() + 1;

    const test::TempDir dir;
    // The order matters: the state is read before the blow, so it still tells the living from
    // those the heroes killed. The 2 seconds afterwards outlast the one-second delay between the
    // last kill and the wave's completion.
    test::WriteFile(dir / "wave.txt",
                    "click MenuStartButton\n"
                    "advance 2\n"
                    "debug start-wave\n"
                    "advance " +
                        std::to_string(spawnTime) +
                        "\n"
                        "get WaveManager.totalEnemiesInWave\n"
                        "state\n"
                        "debug damage-enemies 100000\n"
                        "advance 2\n"
                        "get WaveManager.CurWaveNumber\n"
                        "get WaveManager.wave_spawn_in_progress\n"
                        "quit\n");
    const test::Outcome run = test::RunProgram("--headless --seed 3 --data-dir '" + (dir / "data").string() +
                                               "' --script '" + (dir / "wave.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const std::vector<std::string> results = test::ResultLines(run.output);
    // The fixed count guards the indexing below. The last five results answer, in script order,
    // the total, the state, the blow and the two final queries.
    ASSERT_EQ(results.size(), 6u) << run.output;
    EXPECT_EQ(results[0], "True");
    EXPECT_EQ(results[1], std::to_string(total));
    const auto state = nlohmann::json::parse(results[2]);
    int alive = 0;
    for (const auto& enemy : state.at("enemies")) alive += enemy.at("IsAlive").get<bool>() ? 1 : 0;
    // How many enemies the heroes kill while the wave spawns is left open; only the sum of living
    // and killed must equal the configured total.
    EXPECT_EQ(alive + state.at("WaveManager").at("enemiesKilled").get<int>(), total) << "the whole wave has come";
    EXPECT_EQ(results[3], std::to_string(alive)) << "every living enemy was struck";
    EXPECT_EQ(results[4], "2");
    EXPECT_EQ(results[5], "false");

    // The text stops before the number of waves, so the check holds however many the stage has.
    EXPECT_NE(run.output.find("Волна 1 / "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Analytics] >> wave_passed : {\"1\":\"None\"}"), std::string::npos);
}

}  // namespace
