// Autoplay's speed: the bot playing whole runs of the game's own scene through the headless
// driver's commands at 50 frames per second (one physics step a frame), no log sink taking
// anything. Reported as game seconds per wall-clock second ("x real time"). A second benchmark
// plays one long run with heroes made strong by the shop and the talents, and reports the cost
// per game second by wave, and per enemy-second, to show it flat with the wave number.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "analytics/HeroMeters.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/headless/HeadlessDriver.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "scene/BuildMainScene.h"
#include "waves/WaveManager.h"

namespace {

constexpr int kFps = 50;

std::filesystem::path TempData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "herodefence-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

struct Game {
    Game() : data(TempData()) {
        engine::Application::persistentDataPath = data;
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        engine::Random::InitState(3);
        BuildMainScene(scene);
        scene.Frame(1.0f / kFps);
        HeadlessDriver::Options options;
        options.fps = kFps;
        driver = std::make_unique<HeadlessDriver>(scene, out, options);
    }
    ~Game() {
        driver.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    void Command(const std::string& line) {
        if (!driver->RunLine(line)) std::abort();
    }

    std::filesystem::path data;
    engine::Scene scene;
    std::ostringstream out;
    std::unique_ptr<HeadlessDriver> driver;
};

void BM_AutoplayRun(benchmark::State& state) {
    Game game;
    AutoplayBot bot(game.scene, *game.driver, {});
    double gameSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        if (runs > 0) {
            state.PauseTiming();
            bot.SpendBetweenRuns();
            state.ResumeTiming();
        }
        gameSeconds += bot.PlayRun().gameSeconds;
        ++runs;
    }
    state.counters["game_s_per_run"] = gameSeconds / runs;
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Waves in buckets: 1-5, 6-10, 11-15, ... of the last stage, whose waves go on without end. The
// cost of a bucket is its wall time over its game time, and over its enemy-seconds (live enemies
// times game seconds).
void BM_AutoplayCostByWave(benchmark::State& state) {
    struct Bucket {
        double wall = 0, game = 0, enemySeconds = 0;
    };
    std::map<int, Bucket> buckets;
    for (auto _ : state) {
        Game game;
        // Strong heroes: everything the shop and the talents sell, so the run lasts many waves.
        game.Command("debug add-gold 100000000");
        game.Command("debug add-diamonds 1000000");
        game.Command("debug add-experience 100000000");
        // The last stage: its waves go on without end after the configured ones.
        game.Command("set-pref stage int 2");
        AutoplayBot::Options options;
        options.maxRunGameSeconds = 2400;
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        double lastGame = 0;
        AutoplayBot bot(game.scene, *game.driver, options, [&](int wave, double gameSeconds) {
            const Clock::time_point now = Clock::now();
            Bucket& b = buckets[(std::max(wave, 1) - 1) / 5];
            b.wall += std::chrono::duration<double>(now - last).count();
            b.game += gameSeconds - lastGame;
            b.enemySeconds +=
                static_cast<double>(WaveManager::Instance->_spawned_enemies.size()) * (gameSeconds - lastGame);
            last = now;
            lastGame = gameSeconds;
        });
        bot.SpendBetweenRuns();
        last = Clock::now();
        const RunSummary run = bot.PlayRun();
        state.counters["waves"] = run.wavesCompleted;
    }
    for (const auto& [index, b] : buckets) {
        if (b.game <= 0) continue;
        const std::string name = "w" + std::to_string(index * 5 + 1) + "_" + std::to_string(index * 5 + 5);
        state.counters[name + "_us_per_game_s"] = b.wall / b.game * 1e6;
        if (b.enemySeconds > 0) state.counters[name + "_ns_per_enemy_s"] = b.wall / b.enemySeconds * 1e9;
        state.counters[name + "_enemies"] = b.enemySeconds / b.game;
    }
}
BENCHMARK(BM_AutoplayCostByWave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
