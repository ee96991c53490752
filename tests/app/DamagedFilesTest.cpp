// The real program with each file it reads damaged the ways a disk, an editor or a mistaken link
// damage them: nested far too deep, far larger than the game writes, or a device that never ends.
// Whatever the file, the program says which one and why, keeps the player's bytes, and either
// plays on with what it can read or refuses with exit status 1; it never crashes or runs out of
// memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/RunHistory.h"
#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test::RunProgram;
using test::WriteFile;

std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

std::string HistoryLine(int waves) {
    RunHistory::Entry entry;
    entry.time = "2026-12-30 10:15:00";
    entry.run.wavesCompleted = waves;
    return RunHistory::Line(entry) + "\n";
}

enum class Content { Deep, Huge, Endless };
// What becomes of the damaged file: moved aside whole while the game plays on with a fresh one,
// or left as it is.
enum class Kept { Aside, AsItIs };

struct DamagedFile {
    const char* name;
    const char* file;  // in the data folder; "assets/..." for the game's content
    Content content;
    const char* arguments;  // the run; {data}, {assets} and {dir} stand for the folders
    int status;
    const char* message;  // part of the output; {file} stands for the damaged file's path
    Kept kept;
};
void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

// Deep text for each file, put where the game's reader gets to it.
std::string DeepText(const std::string& file) {
    const std::string deep = Nested(100000);
    if (file == "prefs.json") return "{\"GoldNumber\": 5.0, \"a\": " + deep + "}";
    if (file == "UpgradeParameters.json") return "{\"CurrencyParameters\": {\"Keys\": " + deep + ", \"Values\": []}}";
    if (file == "runs.jsonl") return HistoryLine(3) + "{\"stage\": " + deep + "}\n" + HistoryLine(5);
    // Within the settings' size limit, far past the depth limit.
    if (file == "AnalyticsSettings.json") return "{\"applicationKey\": " + Nested(20000) + "}";
    return "{\"goldPerMinute\": " + deep + "}";
}

std::string Replaced(std::string text, const std::string& name, const std::string& value) {
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), value);
    return text;
}

// The damaged file still holds what the test put there.
void ExpectHolds(const fs::path& path, Content content, const std::string& bytes) {
    switch (content) {
        case Content::Deep: EXPECT_EQ(engine::Storage::ReadAll(path), bytes); break;
        case Content::Huge: EXPECT_EQ(fs::file_size(path), std::uintmax_t{1} << 30); break;
        case Content::Endless: EXPECT_EQ(fs::read_symlink(path), "/dev/zero"); break;
    }
}

class DamagedFiles : public ::testing::TestWithParam<DamagedFile> {
protected:
    test::TempDir dir;
    fs::path data = dir / "data";
    fs::path assets = dir / "assets";
};

TEST_P(DamagedFiles, AreNamedAndKeptAndTheGameNeitherCrashesNorRunsOutOfMemory) {
    const DamagedFile& c = GetParam();
    fs::create_directory(data);
    const std::string name = c.file;
    const bool content = name.rfind("assets/", 0) == 0;
    if (content) fs::copy(HERODEFENCE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path file = content ? dir / name : data / name;
    std::string bytes;
    switch (c.content) {
        case Content::Deep:
            bytes = DeepText(name);
            WriteFile(file, bytes);
            break;
        case Content::Huge:
            // Larger than any limit, without the disk space: a sparse file.
            WriteFile(file, "{");
            fs::resize_file(file, std::uintmax_t{1} << 30);
            break;
        case Content::Endless: fs::create_symlink("/dev/zero", file); break;
    }
    WriteFile(dir / "script.txt", "quit\n");
    std::string arguments =
        c.arguments[0] ? c.arguments : "--headless --seed 1 --data-dir {data} --script {dir}/script.txt";
    arguments = Replaced(Replaced(Replaced(arguments, "{data}", data.string()), "{assets}", assets.string()), "{dir}",
                         dir.path().string());
    const test::Outcome run = RunProgram(arguments);

    EXPECT_EQ(run.status, c.status) << run.output.substr(0, 3000);
    EXPECT_NE(run.output.find(Replaced(c.message, "{file}", file.string())), std::string::npos)
        << run.output.substr(0, 3000);
    EXPECT_LT(run.output.size(), 20000u) << "a message quoted what it read";
    if (c.kept == Kept::AsItIs) {
        ExpectHolds(file, c.content, bytes);
        return;
    }
    // Moved aside whole, the game played on and saved a fresh file of its own.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().rfind(name + ".corrupt-", 0) != 0) continue;
        ++aside;
        ExpectHolds(entry.path(), c.content, bytes);
    }
    EXPECT_EQ(aside, 1);
    EXPECT_LT(fs::exists(file) ? fs::file_size(file) : 0, 4096u);
}

constexpr const char* kPlay = "";
constexpr const char* kUnreadablePrefs = "Preferences file {file} could not be read (";

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFiles,
    ::testing::Values(
        DamagedFile{"PreferencesNestedDeep", "prefs.json", Content::Deep, kPlay, 0,
                    "Preferences file {file} could not be read (line 1, column 281: the values nest deeper than 256 "
                    "levels",
                    Kept::Aside},
        DamagedFile{"PreferencesHuge", "prefs.json", Content::Huge, kPlay, 0,
                    "could not be read (cannot read {file}: it holds more than 4 MiB", Kept::Aside},
        DamagedFile{"PreferencesEndless", "prefs.json", Content::Endless, kPlay, 0, kUnreadablePrefs, Kept::Aside},
        DamagedFile{"UpgradeLevelsNestedDeep", "UpgradeParameters.json", Content::Deep, kPlay, 0,
                    "Error loading parameters: {file}: line 1, column 287: the values nest deeper", Kept::AsItIs},
        DamagedFile{"UpgradeLevelsEndless", "UpgradeParameters.json", Content::Endless, kPlay, 0,
                    "Error loading parameters: cannot read {file}: it holds more than 4 MiB", Kept::AsItIs},
        DamagedFile{"HistoryLineNestedDeep", "runs.jsonl", Content::Deep, kPlay, 0,
                    "Run history: {file} line 2 cannot be read and is left out: line 1, column 266: the values nest",
                    Kept::AsItIs},
        DamagedFile{"HistoryEndless", "runs.jsonl", Content::Endless, kPlay, 0,
                    "The run history could not be read: cannot read {file}: it holds more than 64 MiB", Kept::AsItIs},
        DamagedFile{"HistoryEndlessCharted", "runs.jsonl", Content::Endless,
                    "--data-dir {data} --history-chart {dir}/chart.svg", 1,
                    "--history-chart: the run history cannot be read: cannot read {file}: it holds more than 64 MiB",
                    Kept::AsItIs},
        DamagedFile{"AnalyticsSettingsNestedDeep", "AnalyticsSettings.json", Content::Deep, kPlay, 0,
                    "Analytics not activated: {file} could not be read (line 1, column 275: the values nest deeper",
                    Kept::AsItIs},
        DamagedFile{"AnalyticsSettingsHuge", "AnalyticsSettings.json", Content::Huge, kPlay, 0,
                    "could not be read (cannot read {file}: it holds more than 64 KiB", Kept::AsItIs},
        DamagedFile{"ConfigurationNestedDeep", "assets/Configs/IdleChest/IdleChestConfig.json", Content::Deep,
                    "--headless --data-dir {data} --assets {assets} --script {dir}/script.txt", 1,
                    "the game cannot start: {file}: not valid JSON: line 1, column 274: the values nest deeper",
                    Kept::AsItIs},
        DamagedFile{"ConfigurationHuge", "assets/Configs/IdleChest/IdleChestConfig.json", Content::Huge,
                    "--headless --data-dir {data} --assets {assets} --script {dir}/script.txt", 1,
                    "cannot read {file}: it holds more than 16 MiB", Kept::AsItIs}),
    [](const ::testing::TestParamInfo<DamagedFile>& c) { return std::string(c.param.name); });

// The files given on the command line: read up to the limit of their kind, then refused (a
// script is read a line at a time, so its lines have the limit).
TEST(EndlessInput, ASaveOrARecordingThatNeverEndsIsRefusedWithExitStatusOne) {
    const test::TempDir dir;
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--data-dir '" + (dir / "data").string() + "' --import-save /dev/zero",
         "the save /dev/zero is refused, nothing was changed: cannot read /dev/zero: it holds more than "},
        {"--replay /dev/zero",
         "the recording /dev/zero cannot be replayed: cannot read /dev/zero: it holds more than "},
        {"--headless --data-dir '" + (dir / "data").string() + "' --script /dev/zero",
         "[error] line 1 is longer than 1 MiB: the input is not a script of commands"},
    };
    for (const auto& c : cases) {
        const test::Outcome run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("bad_alloc"), std::string::npos) << run.output;
    }
}

}  // namespace
