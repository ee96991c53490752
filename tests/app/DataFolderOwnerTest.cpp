// Two programs on one data folder: the game and an import, two imports. The second is told which
// program holds the folder and changes nothing; the folder never ends up half of each.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/saves/SaveArchive.h"
#include "engine/DataFolderLock.h"
#include "engine/Storage.h"
#include "support/ProcessState.h"
#include "support/ProgramRun.h"
#include "support/RunningGame.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test::WriteFile;

constexpr const char* kOldPrefs = "{\n  \"GoldNumber\": 5.0\n}\n";
constexpr const char* kSavedPrefs = "{\n  \"GoldNumber\": 900.0,\n  \"stage\": 2\n}\n";
constexpr const char* kSavedLevels = R"({
    "CurrencyParameters": {"Keys": [0], "Values": [4]},
    "StandartHeroParameters": {"OuterKeys": [], "InnerDictionaries": []},
    "SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []}})";

// The game's files of a folder, by name: what "mixed" and "unchanged" are judged by.
std::map<std::string, std::string> GameFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : SaveArchive::MemberNames())
        if (fs::exists(folder / name)) files[name] = engine::Storage::ReadAll(folder / name);
    return files;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DataFolderOwnerTest : public ::testing::Test {
protected:
    DataFolderOwnerTest() {
        fs::create_directory(source);
        fs::create_directory(data);
        WriteFile(source / "prefs.json", kSavedPrefs);
        WriteFile(source / "UpgradeParameters.json", kSavedLevels);
        WriteFile(source / "runs.jsonl", "");
        WriteFile(source / "LastSeen.json", "{\"lastSeen\": 1798600000}\n");
        SaveArchive::Export(source, saveFile);
    }
    std::string At() const { return " --data-dir '" + data.string() + "'"; }

    // The programs that need the folder, all at once: each waits for it, then gives up.
    std::vector<test::Outcome> SecondPrograms() const {
        const std::vector<std::string> arguments{
            "--import-save '" + saveFile.string() + "'" + At(),
            "--export-save '" + (dir / "other.json").string() + "'" + At(),
            "--history-chart '" + (dir / "chart.svg").string() + "'" + At(),
            "--headless --seed 1" + At(),
        };
        std::vector<std::future<test::Outcome>> running;
        for (const std::string& a : arguments)
            running.push_back(std::async(std::launch::async, [a] { return test::RunProgram(a); }));
        std::vector<test::Outcome> outcomes;
        for (auto& r : running) outcomes.push_back(r.get());
        return outcomes;
    }

    test::ProcessState state;
    test::TempDir dir;
    fs::path source = dir / "source";
    fs::path data = dir / "data";
    fs::path saveFile = dir / "save.json";
};

TEST_F(DataFolderOwnerTest, WhileTheGameRunsNoOtherProgramTouchesItsFolder) {
    test::RunningGame game(data, dir / "game.txt");
    ASSERT_TRUE(game.Ask("debug add-gold 7", "= 7\n")) << game.Output();
    const auto before = GameFiles(data);
    ASSERT_TRUE(before.count("prefs.json"));

    const std::string holder =
        "is in use by another herodefence: the game, headless (process " + std::to_string(game.pid()) + ")";
    for (const test::Outcome& second : SecondPrograms()) {
        EXPECT_EQ(second.status, 1) << second.output;
        EXPECT_TRUE(Contains(second.output, "herodefence: the data folder " + data.string() + " " + holder))
            << second.output;
    }
    EXPECT_FALSE(fs::exists(dir / "other.json"));
    EXPECT_FALSE(fs::exists(dir / "chart.svg"));
    // The game goes on with the folder as it was, and saves its own.
    EXPECT_EQ(GameFiles(data), before);
    ASSERT_TRUE(game.Ask("debug add-gold 11", "= 11\n")) << game.Output();
    EXPECT_EQ(game.Quit(), 0) << game.Output();

    // Once it has quit, the import goes through whole.
    const test::Outcome imported = test::RunProgram("--import-save '" + saveFile.string() + "'" + At());
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(GameFiles(data), GameFiles(source));
}

// The import as a child process, paused before it puts its second file in place, until the test
// writes to `gResume`.
int gResume = -1, gReplacing = 0;
void PauseAtTheSecondFile(const std::string&) {
    if (++gReplacing != 2) return;
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(gResume, &byte, 1);
}

TEST_F(DataFolderOwnerTest, AnImportUnderWayIsNeitherJoinedNorFinishedByAnotherProgram) {
    WriteFile(data / "prefs.json", kOldPrefs);
    WriteFile(data / "runs.jsonl", "{\"seed\": 9}\n");
    int resume[2];
    ASSERT_EQ(::pipe(resume), 0);
    std::cout.flush();
    const pid_t importer = ::fork();
    ASSERT_GE(importer, 0);
    if (importer == 0) {
        ::close(resume[1]);
        gResume = resume[0];
        try {
            SaveArchive::Import(saveFile, data, PauseAtTheSecondFile);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(resume[0]);
    // Paused with its plan written and its first file in place.
    const fs::path staging = data / (std::string(SaveArchive::kStagingPrefix) + std::to_string(importer));
    for (int wait = 0; wait < 500 && !(fs::exists(staging / "plan.json") &&
                                       engine::Storage::ReadAll(data / "prefs.json") == kSavedPrefs);
         ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(staging / "plan.json"));
    const auto midway = GameFiles(data);

    const std::string holder = "is in use by another herodefence: an import of " + saveFile.string() + " (process " +
                               std::to_string(importer) + ")";
    for (const test::Outcome& second : SecondPrograms()) {
        EXPECT_EQ(second.status, 1) << second.output;
        EXPECT_TRUE(Contains(second.output, holder)) << second.output;
        EXPECT_FALSE(Contains(second.output, "has now been finished")) << second.output;
    }
    // The recovery of interrupted imports leaves a running one alone.
    EXPECT_THROW(SaveArchive::FinishInterruptedImports(data), engine::DataFolderBusy);
    EXPECT_TRUE(fs::exists(staging / "plan.json"));
    EXPECT_EQ(GameFiles(data), midway);

    ASSERT_EQ(::write(resume[1], "g", 1), 1);
    ::close(resume[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(importer, &status, 0), importer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The save's files and only those: nothing of what the folder held before, no staging left.
    EXPECT_EQ(GameFiles(data), GameFiles(source));
    EXPECT_FALSE(fs::exists(staging));
}

}  // namespace
