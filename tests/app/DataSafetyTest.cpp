// The real program on a machine where saving goes wrong: a read-only data folder, a full disk, a
// file the player may not read, a stop signal. Whatever happens, the player's file is whole and
// a failure is never reported as success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/RunningGame.h"
#include "support/TempDir.h"

namespace {

using test::Outcome;
using test::RunProgram;
using test::WriteFile;
namespace fs = std::filesystem;

// Permissions mean nothing to root: the program then runs as nobody.
std::string AsAPlayer() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : ""; }

// Runs the program against a prepared data folder and checks what a failed or interrupted save
// leaves behind. The constructor lays down a known prefs.json and a log file; a test then changes
// permissions, limits or content, starts the program, and reads back its exit status, its output
// and the folder. The program is a separate process, so those three are the evidence a test has.
// The destructor gives the owner's rights back before the temporary folder goes.
class DataSafety : public ::testing::Test {
protected:
    DataSafety() {
        fs::permissions(dir.path(), fs::perms::all);  // a player who is not root gets in too
        fs::create_directory(data);
        WriteFile(data / "prefs.json", kSaved);
        // The log must exist and be writable before a test closes the folder: opening an existing
        // file needs no write right on the folder, creating one does. A log that cannot be opened
        // ends the run before the save under test.
        WriteFile(data / "herodefence.log", "");
        fs::permissions(data / "herodefence.log", fs::perms::all);
    }
    // Runs before the members are destroyed, so the folder is writable again when dir goes. The
    // error_code form keeps a failure from throwing out of a destructor.
    ~DataSafety() override {
        std::error_code ignored;
        fs::permissions(data, fs::perms::owner_all, ignored);  // so that it can be removed
    }
    // The environment text goes ahead of the command, so it may be a wrapper such as setpriv or
    // shell statements such as a trap and a ulimit.
    Outcome Headless(const std::string& script, const std::string& environment = "") {
        WriteFile(dir / "script.txt", script);
        fs::permissions(dir / "script.txt", fs::perms::all);
        return RunProgram(
            "--headless --seed 3 --data-dir '" + data.string() + "' --script '" + (dir / "script.txt").string() + "'",
            environment);
    }
    int TemporaryFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(data))
            count += entry.path().filename().string().find(".tmp-") != std::string::npos;
        return count;
    }

    // Compared byte for byte, so the same values written back in another layout would show.
    static constexpr const char* kSaved = "{\n  \"GoldNumber\": 5.0,\n  \"stage\": 1\n}\n";
    test::TempDir dir;
    // Built from dir, and members are initialised in the order they are declared, so dir has to
    // stay above it.
    fs::path data = dir / "data";
};

TEST_F(DataSafety, AReadOnlyDataFolderFailsTheRunAndKeepsTheOldFile) {
    // Read and enter for everyone, write for no one: the old preferences can still be loaded, but
    // no file can be created or renamed in the folder.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The failure surfaces at three moments: in the command that saves, at quit, and after the
    // last line of a script without quit, where the message has no line number.
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"set-pref GoldNumber float 99\n",
         "[error] line 1: set-pref: the preferences could not be saved: cannot write "},
        {"debug add-gold 1\nquit\n", "[error] line 2: quit: the preferences could not be saved: cannot write "},
        {"debug add-gold 1\n", "[error] the preferences could not be saved: cannot write "},
    };
    for (const auto& c : cases) {
        const Outcome run = Headless(c.script, AsAPlayer());
        EXPECT_EQ(run.status, 1) << c.script << run.output;
        EXPECT_NE(run.output.find(c.failure), std::string::npos) << c.script << run.output;
        EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;
        EXPECT_EQ(engine::Storage::ReadAll(data / "prefs.json"), kSaved);
    }
}

TEST_F(DataSafety, AFullDiskFailsTheSaveAndLeavesTheOldFileAndNoTemporaryFile) {
    // A file size limit of a few kilobytes fails writes as a full disk does; SIGXFSZ is ignored
    // so that the write reports the failure instead of killing the program.
    const std::string big(64 * 1024, 'x');
    // Ignored signals stay ignored in the programs a shell starts, which is how the trap reaches
    // the game. Sixteen blocks are 8 or 16 KiB depending on the shell, well under the 65536
    // characters of padding.
    const Outcome run = Headless("set-pref padding string " + big + "\nquit\n", "trap '' XFSZ; ulimit -f 16;");
    EXPECT_EQ(run.status, 1) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("the preferences could not be saved: cannot write " + (data / "prefs.json").string() +
                              ": write failed: File too large"),
              std::string::npos)
        << run.output.substr(0, 2000);
    // Parsing is a check in itself: a file cut off halfway would throw.
    const auto saved = nlohmann::json::parse(engine::Storage::ReadAll(data / "prefs.json"));
    EXPECT_EQ(saved["GoldNumber"], 5.0) << saved.dump();  // small saves before it got through
    EXPECT_EQ(saved["stage"], 1);
    EXPECT_FALSE(saved.contains("padding"));
    EXPECT_EQ(TemporaryFiles(), 0);
}

TEST_F(DataSafety, AFileThePlayerMayNotReadIsLeftAloneAndNeverSavedOver) {
    // With the folder open to all, the program could replace prefs.json without any right on the
    // file itself, since a rename asks only the folder. What keeps the file is the program's own
    // refusal.
    fs::permissions(data, fs::perms::all);
    fs::permissions(data / "prefs.json", fs::perms::none);
    const Outcome run = Headless("prefs\nset-pref stage int 4\n", AsAPlayer());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Preferences could not be loaded: cannot read " + (data / "prefs.json").string() +
                              ": Permission denied"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("= {"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("GoldNumber"), std::string::npos) << "the file was read after all";
    EXPECT_NE(run.output.find("is not saved over because it could not be read at start"), std::string::npos)
        << run.output;
    // Reading the file back needs this when the test is not root, as perms::none binds the owner
    // too.
    fs::permissions(data / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(engine::Storage::ReadAll(data / "prefs.json"), kSaved);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "moved aside";
}

TEST_F(DataSafety, SigtermWritesTheSaveStillWaitingAndExitsWithTheSignal) {
    test::RunningGame game(data, dir / "output.txt");
    // The first gain is saved at once; the second waits for the quarter second to pass.
    ASSERT_TRUE(game.Ask("debug add-gold 5\ndebug add-gold 7", "= 7\n")) << game.Output();
    ::kill(game.pid(), SIGTERM);  // while it waits for the next command
    // The shell's convention for an end by signal: SIGTERM is 15, so 143 is expected.
    EXPECT_EQ(game.Wait(), 128 + SIGTERM) << game.Output();
    const auto saved = nlohmann::json::parse(engine::Storage::ReadAll(data / "prefs.json"));
    // 5 in the file at the start, plus 5, plus 7. Without the waiting save it would be 10.
    EXPECT_EQ(saved["GoldNumber"], 17.0) << saved.dump();
}

TEST_F(DataSafety, ABrokenTemplateStopsTheStartNamingTheFileAndTheField) {
    const fs::path assets = dir / "assets";
    fs::copy(HERODEFENCE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    auto enemy = nlohmann::json::parse(engine::Storage::ReadAll(assets / "EnemiesPrefabs" / "Medium.json"));
    // The file stays valid JSON and only the type is wrong, so the message has to come from the
    // field check and not from the parser.
    enemy["colliderRadius"] = "wide";
    WriteFile(assets / "EnemiesPrefabs" / "Medium.json", enemy.dump());
    const Outcome run = RunProgram("--headless --data-dir '" + data.string() + "' --assets '" + assets.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the game cannot start: " + (assets / "EnemiesPrefabs" / "Medium.json").string() +
                              ": colliderRadius: expected a number, found string"),
              std::string::npos)
        << run.output;
}

TEST_F(DataSafety, AConfigurationFileThatCannotBeReadIsNamedWithTheCause) {
    const fs::path assets = dir / "assets";
    fs::copy(HERODEFENCE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path chest = assets / "Configs" / "IdleChest" / "IdleChestConfig.json";
    fs::permissions(chest, fs::perms::none);
    const Outcome run =
        RunProgram("--headless --data-dir '" + data.string() + "' --assets '" + assets.string() + "'", AsAPlayer());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot read " + chest.string() + ": Permission denied"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("file not found"), std::string::npos) << run.output;
}

TEST_F(DataSafety, ALogFileThatCannotBeOpenedIsNamedWithTheCause) {
    // A folder in the log's place cannot be opened for writing even by root, so this case needs no
    // AsAPlayer. The constructor's file goes first to free the name.
    fs::remove(data / "herodefence.log");
    fs::create_directory(data / "herodefence.log");
    const Outcome run = Headless("quit\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open the log file " + (data / "herodefence.log").string() + ": Is a directory"),
              std::string::npos)
        << run.output;
}

}  // namespace
