// herodefence: the desktop game, or with --headless a scene driven by a command script.
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "analytics/AppMetricaActivator.h"
#include "app/AssetFolder.h"
#include "app/CurvesChartSvg.h"
#include "app/HistoryChartSvg.h"
#include "app/OutputPath.h"
#include "app/RunHistory.h"
#include "app/ScratchFolder.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/AutoplaySweep.h"
#include "app/autoplay/ContentVariants.h"
#include "app/autoplay/CurvesCsv.h"
#include "app/autoplay/SweepCsv.h"
#include "app/cli/CommandLine.h"
#include "app/headless/HeadlessDriver.h"
#include "app/replay/ContentIdentity.h"
#include "app/replay/InputRecording.h"
#include "app/replay/Replay.h"
#include "app/saves/SaveArchive.h"
#include "app/sdl/KeyboardShortcuts.h"
#include "app/sdl/SdlFrontEnd.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DataFolderLock.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RunErrors.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "scene/BuildMainScene.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace {

engine::LogLevel LevelNamed(const std::string& name) {
    if (name == "warning") return engine::LogLevel::Warning;
    if (name == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

using Options = CommandLine::Options;

// A start-up failure: printed as one line, the program exits with status 1.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr const char* kHeadlessHint = "to play without a window run: herodefence --headless [--script FILE]";

bool DisplayVariableSet() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

#ifdef HERODEFENCE_SOURCE_ASSETS
constexpr const char* kSourceTreeAssets = HERODEFENCE_SOURCE_ASSETS;
#else
constexpr const char* kSourceTreeAssets = "";  // a packaged build looks only where it is installed
#endif

std::uint64_t SeedFromTime() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now ^ (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::optional<std::uint64_t> SeedFrom(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t seed = 0;
    if (!engine::ParseWholeNumber(text, seed))
        throw StartError("--seed: '" + text + "' is not a whole number from 0 to 18446744073709551615");
    return seed;
}

extern "C" void StopOnSignal(int signal) { HeadlessDriver::RequestStop(signal); }

// SIGTERM and SIGINT end a headless run the way `quit` does, so that a save still waiting for
// its turn is written. No SA_RESTART: a read of the next command must give up at once.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = StopOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int RunHeadless(engine::Scene& scene, const Options& options, std::istream& commands, InputRecording* recording) {
    HeadlessDriver::Options driverOptions;
    driverOptions.fps = options.fps;
    driverOptions.recording = recording;
    HeadlessDriver driver(scene, std::cout, driverOptions);
    const int status = driver.Run(commands);
    if (HeadlessDriver::StopSignal()) return status;
    if (commands.bad()) {
        std::cout << "[error] reading the script " << options.script << " failed after line " << driver.lineNumber()
                  << std::endl;
        return 1;
    }
    return status;
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

// --export-save and --import-save: done instead of a game, with nothing of the game running.
int TransferSave(const Options& options) {
    if (options.dataDir && options.dataDir->empty()) throw StartError("--data-dir: the folder name is empty");
    if (options.exportSave.value_or("x").empty() || options.importSave.value_or("x").empty())
        throw StartError("the save's file name is empty");
    engine::ConsoleLogSink console;
    console.minimum = LevelNamed(options.logLevel);
    const std::filesystem::path dataDir = engine::Storage::ResolveDataDirectory(options.dataDir.value_or(""));
    // Refused before waiting for the folder (the export checks again as it writes).
    if (options.exportSave) OutputPath::Check("--export-save", *options.exportSave, dataDir);
    const engine::DataFolderLock owner(
        dataDir, options.exportSave ? "an export to " + *options.exportSave : "an import of " + *options.importSave);
    SaveArchive::FinishInterruptedImports(dataDir);
    if (options.exportSave) {
        SaveArchive::Export(dataDir, *options.exportSave);
        std::cout << "The save of " << dataDir.string() << " is in " << *options.exportSave << std::endl;
        return 0;
    }
    const SaveArchive::ImportResult result = SaveArchive::Import(*options.importSave, dataDir);
    std::cout << "Imported " << *options.importSave << " into " << dataDir.string() << ": written "
              << NameList(result.written) << ", removed " << NameList(result.removed) << "; "
              << (result.backup.empty() ? std::string("there was nothing to keep")
                                        : "the files it replaced are kept in " + result.backup.string())
              << std::endl;
    return 0;
}

// Every file the run is asked to write, before anything is played: a path that would cost the
// player's data stops the start.
void CheckOutputPaths(const Options& options, const std::filesystem::path& dataDir) {
    if (options.record) OutputPath::Check("--record", *options.record, dataDir);
    if (!options.csv.empty()) OutputPath::Check("--csv", options.csv, dataDir);
    if (!options.curves.empty()) OutputPath::Check("--curves", options.curves, dataDir);
    if (!options.varyChart.empty()) OutputPath::Check("--vary-chart", options.varyChart, dataDir);
    if (!options.screenshot.empty()) OutputPath::Check("--screenshot", options.screenshot, dataDir);
}

// A recorded run keeps a clock of its own from here on (see InputRecording), started now.
std::unique_ptr<InputRecording> StartRecording(const Options& options, std::uint64_t seed,
                                               const std::filesystem::path& assets, InputRecording::Files files,
                                               bool inWindow) {
    InputRecording::Start start;
    start.seed = seed;
    start.content = ContentIdentity::Of(assets);
    start.fps = options.fps;
    start.clock = engine::Clock::Now();
    start.clockFollowsFrames = inWindow;
    start.files = std::move(files);
    engine::Clock::Set(start.clock);
    return std::make_unique<InputRecording>(*options.record, start);
}

int EndRecording(int status, InputRecording* recording) {
    if (!recording || recording->End()) return status;
    std::cout << "[error] " << recording->error() << std::endl;
    return status ? status : 1;
}

// What a start without a display says before it plays one run by itself: why, where, and the two
// ways to play instead.
std::string NoDisplayNotice(std::string_view reason, std::string_view where = {}) {
    return "No display is available (" + std::string(reason) + "): playing one autoplay run headless instead" +
           std::string(where) +
           "; to open the game's window, run herodefence (or make run) where a display is available (DISPLAY or "
           "WAYLAND_DISPLAY set); " +
           kHeadlessHint + ".";
}

// The fps autoplay runs at unless told otherwise: one frame a physics step, the fewest frames
// that play the game exactly as it is played at any higher rate.
constexpr int kAutoplayFps = 50;

int RunAutoplay(engine::Scene& scene, const Options& options, InputRecording* recording) {
    engine::Prefs::Store().SpaceSavesByWallClock(true);
    HeadlessDriver::Options driverOptions;
    driverOptions.fps = options.fps;
    driverOptions.recording = recording;
    HeadlessDriver driver(scene, std::cout, driverOptions);
    int status = 0;
    if (options.sweepWorker) {
        options.sweepWorker->Play(scene, driver);
    } else {
        AutoplaySession::Options sessionOptions;
        sessionOptions.runs = options.runs;
        sessionOptions.csvFile = options.csv;
        sessionOptions.curvesFile = options.curves;
        sessionOptions.progressInPlace = ::isatty(STDERR_FILENO) == 1;
        AutoplaySession session(scene, driver, sessionOptions, std::cout, std::cerr);
        status = session.Run();
    }
    if (!driver.RunLine("quit")) status = 1;
    if (const int signal = HeadlessDriver::StopSignal()) return 128 + signal;
    return status;
}

std::vector<int> WavesOf(const std::vector<RunHistory::Entry>& entries) {
    std::vector<int> waves;
    for (const RunHistory::Entry& entry : entries) waves.push_back(entry.run.wavesCompleted);
    return waves;
}

// --history-chart: the chart of the runs in the data directory's history, nothing of the game run.
int WriteHistoryChart(const Options& options) {
    if (options.dataDir && options.dataDir->empty()) throw StartError("--data-dir: the folder name is empty");
    engine::ConsoleLogSink console;
    console.minimum = LevelNamed(options.logLevel);
    const std::filesystem::path dataDir = engine::Storage::ResolveDataDirectory(options.dataDir.value_or(""));
    OutputPath::Check("--history-chart", *options.historyChart, dataDir);
    const engine::DataFolderLock owner(dataDir, "the history chart to " + *options.historyChart);
    SaveArchive::FinishInterruptedImports(dataDir);
    // A history that cannot be read is not charted as an empty one.
    std::vector<RunHistory::Entry> entries;
    try {
        entries = RunHistory::Reported(RunHistory::Read(dataDir / kRunHistoryFileName));
    } catch (const engine::StorageError& e) {
        throw StartError(std::string("--history-chart: the run history cannot be read: ") + e.what());
    }
    const WavesChart chart(WavesOf(entries));
    try {
        HistoryChartSvg::Write(*options.historyChart, chart);
    } catch (const std::exception& e) {
        throw StartError(std::string("--history-chart: ") + e.what());
    }
    std::cout << chart.Title() << ": written to " << *options.historyChart << std::endl;
    return 0;
}

bool IsSweep(const Options& options) { return options.jobs > 0 || options.shard || !options.vary.empty(); }

// "K/N" with K from 0 to N - 1.
std::pair<int, int> ShardFrom(const std::string& text) {
    const std::size_t slash = text.find('/');
    unsigned shard = 0, shards = 0;
    if (slash == std::string::npos || !engine::ParseWholeNumber(text.substr(0, slash), shard) ||
        !engine::ParseWholeNumber(text.substr(slash + 1), shards) || shards < 1 || shards > 1000000 || shard >= shards)
        throw StartError("--shard: '" + text + "' is not K/N with K from 0 to N - 1 (0/4 to 3/4: four shards)");
    return {static_cast<int>(shard), static_cast<int>(shards)};
}

int RunGame(Options options);

// --jobs, --shard, --vary: the runs as a sweep, each in a worker process that starts the game as
// this program does, from the data directory's files as they are now (read, never written).
int RunSweep(const Options& options) {
    if (options.record) throw StartError("--record records one game: a sweep plays each run in a process of its own");
    if (options.shard && options.seed.empty())
        throw StartError("--shard needs --seed: the shards of one session must play the seeds of one session");
    if (options.dataDir && options.dataDir->empty()) throw StartError("--data-dir: the folder name is empty");
    engine::ConsoleLogSink console;
    console.minimum = LevelNamed(options.logLevel);

    AutoplaySweep::Options sweep;
    sweep.runs = options.runs;
    sweep.jobs = std::max(options.jobs, 1);
    if (options.shard) std::tie(sweep.shard, sweep.shards) = ShardFrom(*options.shard);
    const std::optional<std::uint64_t> seed = SeedFrom(options.seed);
    sweep.seed = seed ? *seed : SeedFromTime();
    const std::filesystem::path dataDir = engine::Storage::ResolveDataDirectory(options.dataDir.value_or(""));
    CheckOutputPaths(options, dataDir);
    {
        const engine::DataFolderLock owner(dataDir, "a sweep reading the files its runs start from");
        SaveArchive::FinishInterruptedImports(dataDir);
        sweep.files = InputRecording::ReadStartFiles(dataDir);
    }
    // The history is what the player has played; no run of a sweep reads it.
    sweep.files.erase(kRunHistoryFileName);
    sweep.assets = AssetFolder::Find(options.assets, kSourceTreeAssets);
    if (std::error_code ec; !std::filesystem::is_directory(sweep.assets, ec))
        throw StartError("the assets directory " + sweep.assets.string() +
                         " does not exist (give --assets DIR or set HERODEFENCE_ASSETS)");
    sweep.csvFile = options.csv;
    sweep.curvesFile = options.curves;
    sweep.chartFile = options.varyChart;
    sweep.progressInPlace = ::isatty(STDERR_FILENO) == 1;
    std::vector<ContentVariants::Vary> varies;
    try {
        for (const std::string& text : options.vary) varies.push_back(ContentVariants::Parse(text, sweep.assets));
        ContentVariants variants(std::move(varies));
        InstallStopHandlers();
        AutoplaySweep session(sweep, std::move(variants), std::cout, std::cerr);
        return session.Run([&options](AutoplaySweep::Worker& worker) {
            Options game = options;
            game.sweepWorker = &worker;
            game.seed = std::to_string(worker.job().seed);
            game.dataDir = worker.job().dataDir.string();
            game.assets = worker.job().assets.string();
            game.runs = 1;
            game.jobs = 0;
            game.shard.reset();
            game.vary.clear();
            game.csv.clear();
            game.curves.clear();
            game.curvesChart.clear();
            game.varyChart.clear();
            if (const int status = RunGame(game))
                throw std::runtime_error("the game ended with status " + std::to_string(status));
        });
    } catch (const ContentVariants::Refused& e) {
        throw StartError(e.what());
    }
}

// --merge-csv OUT.csv A.csv ...: nothing of the game run.
int MergeCsv(const Options& options) {
    const std::filesystem::path output = options.mergeCsv.front();
    const std::vector<std::filesystem::path> inputs(options.mergeCsv.begin() + 1, options.mergeCsv.end());
    if (output.empty()) throw StartError("--merge-csv: the output's file name is empty");
    OutputPath::Check("--merge-csv", output, engine::Storage::ResolveDataDirectory(options.dataDir.value_or("")));
    for (const std::filesystem::path& input : inputs)
        if (std::error_code ec; std::filesystem::equivalent(output, input, ec))
            throw StartError("--merge-csv: the output " + output.string() +
                             " is one of the files to join; the output comes first: --merge-csv OUT.csv A.csv B.csv");
    SweepCsv::Merge(output, inputs, std::cout);
    return 0;
}

// The curves of `curves` drawn into `chart`.
void DrawCurvesChart(const std::filesystem::path& curves, const std::string& chart) {
    CurvesCsv::Table table;
    try {
        table = CurvesCsv::Read(curves);
        CurvesChartSvg::Write(chart, table);
    } catch (const std::exception& e) {
        throw StartError(std::string("--curves-chart: ") + e.what());
    }
    std::cout << CurvesChartSvg::Title(table) << ": written to " << chart << std::endl;
}

// Whether two names lead to one file, whether or not it exists yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto full = [](const std::filesystem::path& path) {
        std::error_code ignored;
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
        return canonical.empty() ? std::filesystem::absolute(path, ignored).lexically_normal() : canonical;
    };
    return full(a) == full(b);
}

// --curves-chart: the curves of --curves drawn once the session that records them has played,
// or at once from the file as it is when nothing is played.
int WithCurvesChart(const Options& options) {
    if (options.dataDir && options.dataDir->empty()) throw StartError("--data-dir: the folder name is empty");
    const std::filesystem::path dataDir = engine::Storage::ResolveDataDirectory(options.dataDir.value_or(""));
    OutputPath::Check("--curves-chart", options.curvesChart, dataDir);
    for (const std::string* other : {&options.curves, &options.csv})
        if (!other->empty() && SameFile(options.curvesChart, *other))
            throw StartError("--curves-chart: " + options.curvesChart + " is also the file of " +
                             (other == &options.curves ? "--curves" : "--csv") + "; the chart needs a file of its own");
    if (!options.autoplay) {
        if (options.curves.empty())
            throw StartError(
                "--curves-chart without --autoplay draws a file of curves: name it with --curves FILE.csv");
        DrawCurvesChart(options.curves, options.curvesChart);
        return 0;
    }
    Options session = options;
    session.curvesChart.clear();
    // Without --curves the session records them aside, for the chart alone.
    std::optional<ScratchFolder> aside;
    if (session.curves.empty()) {
        aside.emplace("curves");
        session.curves = (aside->path() / "curves.csv").string();
    }
    if (const int status = RunGame(session)) return status;
    DrawCurvesChart(session.curves, options.curvesChart);
    return 0;
}

// The options that do one job on files and end: a merge, an export or import, a chart.
std::optional<int> RunTool(const Options& options) {
    if (!options.mergeCsv.empty()) return MergeCsv(options);
    if (options.exportSave || options.importSave) return TransferSave(options);
    if (options.historyChart) return WriteHistoryChart(options);
    if (!options.curvesChart.empty()) return WithCurvesChart(options);
    if (!options.curves.empty() && !options.autoplay)
        throw StartError(
            "--curves requires --autoplay (to record the curves) or --curves-chart (to draw a file of them)");
    return std::nullopt;
}

// Without a display and without another way to play, the game plays one run by itself; without
// --data-dir in a folder of its own, so that the bot spends nothing of the player's saved game (a
// first `make run` on a machine without a display).
void PlayByItselfWithoutDisplay(Options& options, std::optional<ScratchFolder>& fallbackFolder) {
    if (options.headless || options.autoplay || options.replay || !options.script.empty()) return;
    const std::string why =
        DisplayVariableSet() ? SdlFrontEnd::WhyNoDisplay() : std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (why.empty()) return;
    std::string where;
    if (!options.dataDir) {
        fallbackFolder.emplace("autoplay");
        options.dataDir = fallbackFolder->path().string();
        where = " in the temporary data folder " + *options.dataDir +
                ", removed when it ends (the game's own data folder is left untouched)";
    }
    std::cout << NoDisplayNotice(why, where) << std::endl;
    options.autoplay = true;
}

// The bot's frame rate and console unless asked otherwise; answers whether the session is a sweep
// of worker processes rather than one game.
bool SetUpAutoplay(Options& options) {
    if (!options.script.empty() || options.replay)
        throw StartError("--autoplay plays by itself: it takes no --script or --replay");
    if (!options.fpsGiven) options.fps = kAutoplayFps;
    if (!options.logLevelGiven) options.logLevel = "warning";
    return IsSweep(options) && !options.sweepWorker;
}

// The started scene played as the options say: a replay, a script or the bot headless, or the
// window.
int PlayScene(engine::Scene& scene, const Options& options, Replay* replay, bool headless, std::istream& commands,
              InputRecording* recording) {
    if (replay) {
        KeyboardShortcuts keys(scene);
        return replay->Play(scene, std::cout, [&keys](int key) { return keys.Press(key); });
    }
    if (headless) {
        InstallStopHandlers();
        if (options.autoplay) return EndRecording(RunAutoplay(scene, options, recording), recording);
        return EndRecording(RunHeadless(scene, options, commands, recording), recording);
    }
    SdlFrontEnd::Options frontEndOptions;
    frontEndOptions.fps = options.fps;
    frontEndOptions.screenshotFile = options.screenshot;
    frontEndOptions.scripted = !options.script.empty();
    frontEndOptions.recording = recording;
    std::unique_ptr<SdlFrontEnd> frontEnd;
    try {
        frontEnd = std::make_unique<SdlFrontEnd>(scene, frontEndOptions);
    } catch (const SdlFrontEnd::NoDisplay& e) {
        // The player's own data is open by now: the bot plays only in a folder that was asked for.
        if (frontEndOptions.scripted || !options.dataDir)
            throw StartError(std::string("no display is available (") + e.what() + "); " + kHeadlessHint);
        // Video started but the window cannot be opened: the game plays one run by itself instead.
        std::cout << NoDisplayNotice(e.what()) << std::endl;
        InstallStopHandlers();
        return EndRecording(RunAutoplay(scene, options, recording), recording);
    }
    if (frontEndOptions.scripted) return EndRecording(frontEnd->RunScript(commands, options.script), recording);
    return EndRecording(frontEnd->Run(), recording);
}

int RunGame(Options options) {
    if (const std::optional<int> status = RunTool(options)) return *status;
    std::optional<ScratchFolder> fallbackFolder;
    PlayByItselfWithoutDisplay(options, fallbackFolder);
    if (options.autoplay && SetUpAutoplay(options)) return RunSweep(options);
    // A replay plays headless what the recording says, in a data directory of its own.
    std::optional<Replay> replay;
    std::optional<Replay::Folder> replayFolder;
    // Held until the program ends: no other program reads or replaces these files meanwhile.
    std::optional<engine::DataFolderLock> owner;
    if (options.replay) {
        replay = Replay::Load(*options.replay);
        replay->CheckContent(ContentIdentity::Of(AssetFolder::Find(options.assets, kSourceTreeAssets)));
        replayFolder.emplace(options.dataDir);
        owner.emplace(replayFolder->path(), "a replay of " + *options.replay);
        replay->WriteStartFiles(replayFolder->path());
    }
    const int fps = replay ? replay->start().fps : options.fps;
    // A script runs in the window when there is a display, else headless as before.
    const bool headless =
        options.headless || options.autoplay || replay || (!options.script.empty() && !DisplayVariableSet());
    if (!headless && !DisplayVariableSet())
        throw StartError(std::string("no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set); ") +
                         kHeadlessHint);
    // A player at the window does not read the game's info lines (an idle menu logs hundreds a
    // minute); scripts headless do, so they keep them. The log file keeps its own level.
    if (!headless && !options.logLevelGiven) options.logLevel = "warning";

    // Opened first: a wrong path should not cost a whole start-up.
    std::ifstream script;
    const bool fromStdin = options.script.empty() || options.script == "-";
    if (!fromStdin) {
        script.open(options.script);
        if (!script) throw StartError("cannot read the script " + options.script);
    }

    const std::optional<std::uint64_t> chosenSeed = replay ? replay->start().seed : SeedFrom(options.seed);
    // An empty name would quietly mean the home folder's data: the player asked for another.
    if (options.dataDir && options.dataDir->empty()) throw StartError("--data-dir: the folder name is empty");

    engine::ConsoleLogSink console;
    console.minimum = LevelNamed(options.logLevel);
    const std::filesystem::path dataDir = engine::Storage::ResolveDataDirectory(
        replayFolder ? replayFolder->path().string() : options.dataDir.value_or(""));
    CheckOutputPaths(options, dataDir);
    if (!owner) owner.emplace(dataDir, options.autoplay ? "autoplay" : headless ? "the game, headless" : "the game");
    engine::Application::persistentDataPath = dataDir;
    engine::Application::targetFrameRate = fps;
    // The log comes before the preferences so that a preference file kept aside is on record.
    engine::FileLogSink logFile((dataDir / engine::FileLogSink::kGameLogFileName).string());
    logFile.minimum = LevelNamed(options.fileLogLevel);
    // An import the program was stopped in is finished before any of its files is read.
    SaveArchive::FinishInterruptedImports(dataDir);
    // The preference store clears its own; the save file's are cleared here, before it is read.
    engine::Storage::RemoveStaleTemporaries(dataDir / ConstantUpgradeManager::SaveFileName);
    std::optional<InputRecording::Files> startFiles;
    if (options.record) startFiles = InputRecording::ReadStartFiles(dataDir);
    engine::PreferenceStore prefs(dataDir / engine::PreferenceStore::kFileName);
    engine::Prefs::Use(prefs);
    AppMetricaActivator::Activate();

    const std::uint64_t seed = chosenSeed ? *chosenSeed : SeedFromTime();
    if (!chosenSeed) engine::Log::Info("Random seed {0} (give --seed {0} to repeat this run)", seed);
    engine::Random::InitState(seed);

    const std::filesystem::path assets = AssetFolder::Find(options.assets, kSourceTreeAssets);
    if (std::error_code ec; !std::filesystem::is_directory(assets, ec))
        throw StartError("the assets directory " + assets.string() +
                         " does not exist (give --assets DIR or set HERODEFENCE_ASSETS)");
    engine::Resources::SetRoot(assets);
    if (replay) engine::Clock::Set(replay->start().clock);
    const std::unique_ptr<InputRecording> recording =
        options.record
            ? StartRecording(options, seed, assets, std::move(*startFiles), !headless && options.script.empty())
            : nullptr;

    engine::Scene scene;
    try {
        BuildMainScene(scene);
    } catch (const std::exception& e) {
        throw StartError(std::string("the game cannot start: ") + e.what());
    }

    // Every run that ends from here on is kept in the history.
    RunHistory history(scene, dataDir / kRunHistoryFileName, seed);

    // The first frame runs before anything can be pressed: every component has started.
    scene.Play(1.0f / static_cast<float>(fps));
    if (engine::RunErrors::Count() > 0) throw StartError("the game cannot start: " + engine::RunErrors::Last());

    return PlayScene(scene, options, replay ? &*replay : nullptr, headless, fromStdin ? std::cin : script,
                     recording.get());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app;
    Options options;
    CommandLine::Define(app, options, "herodefence " HERODEFENCE_VERSION);

    CLI11_PARSE(app, argc, argv);
    options.fpsGiven = app.count("--fps") > 0;
    options.logLevelGiven = app.count("--log-level") > 0;

    try {
        return RunGame(options);
    } catch (const std::exception& e) {
        std::cerr << "herodefence: " << e.what() << std::endl;
        return 1;
    }
}
