// Where the program may write a file the player asked for: never over the game's own files, never
// over something that is not a regular file, however the path is spelt.
#include "app/OutputPath.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The folder the game uses without --data-dir, pointed at a folder of the test's own.
class DefaultDataFolder {
public:
    explicit DefaultDataFolder(const fs::path& folder) {
        if (const char* old = std::getenv("HERODEFENCE_DATA_DIR")) old_ = old;
        ::setenv("HERODEFENCE_DATA_DIR", folder.c_str(), 1);
    }
    ~DefaultDataFolder() {
        if (old_)
            ::setenv("HERODEFENCE_DATA_DIR", old_->c_str(), 1);
        else
            ::unsetenv("HERODEFENCE_DATA_DIR");
    }
    DefaultDataFolder(const DefaultDataFolder&) = delete;
    DefaultDataFolder& operator=(const DefaultDataFolder&) = delete;

private:
    std::optional<std::string> old_;
};

class OutputPathTest : public ::testing::Test {
protected:
    OutputPathTest() {
        fs::create_directories(data / "save-backup-20261230-095000");
        fs::create_directories(data / ".import-4242");
        fs::create_directories(dir / "elsewhere");
        for (const char* name : {"prefs.json", "UpgradeParameters.json", "LastSeen.json", "AnalyticsSettings.json",
                                 "analytics.jsonl", "herodefence.log", "herodefence.lock"})
            test::WriteFile(data / name, "{}\n");
        test::WriteFile(dir / "elsewhere" / "old.svg", "<svg/>");
        fs::create_directory_symlink(data, dir / "linked-data");
        fs::create_symlink(dir / "elsewhere" / "old.svg", dir / "elsewhere" / "link.svg");
        fs::create_hard_link(data / "prefs.json", dir / "elsewhere" / "hard.json");
        ::mkfifo((dir / "elsewhere" / "fifo").c_str(), 0644);
        // A socket exists as long as it is bound: the descriptor is kept till the end.
        const std::string socketPath = (dir / "elsewhere" / "socket").string();
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socketPath.size() < sizeof address.sun_path) socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~OutputPathTest() override { ::close(socket_); }

    // The refusal's text, or nothing when the path is fine.
    std::optional<std::string> Refusal(const fs::path& path) const {
        try {
            OutputPath::Check("--csv", path, data);
            return std::nullopt;
        } catch (const OutputPath::Refused& e) {
            return std::string(e.what());
        }
    }

    test::TempDir dir;
    fs::path data = dir / "data";
    int socket_ = -1;
};

TEST_F(OutputPathTest, RefusesTheGameFilesAndWhatIsNotARegularFileHoweverThePathIsSpelt) {
    // Relative paths are taken from the test's working folder.
    const fs::path fromHere = fs::relative(data, fs::current_path());
    const struct {
        fs::path path;
        std::string reason;  // part of the refusal
    } refused[] = {
        {data / "prefs.json", "the game's own preferences (the progress, gold and diamonds) (prefs.json)"},
        {data / "UpgradeParameters.json", "permanent upgrade levels (UpgradeParameters.json)"},
        {data / "runs.jsonl", "run history (runs.jsonl)"},  // not there yet: it will be the game's
        {data / "LastSeen.json", "(LastSeen.json)"},
        {data / "AnalyticsSettings.json", "analytics key (AnalyticsSettings.json)"},
        {data / "analytics.jsonl", "analytics events (analytics.jsonl)"},
        {data / "herodefence.log", "log (herodefence.log)"},
        {data / "herodefence.lock", "lock on its data folder (herodefence.lock)"},
        {data / "prefs.json.corrupt-1798600000", "a file the game keeps beside its prefs.json"},
        {data / "UpgradeParameters.json.tmp-4242-0", "beside its UpgradeParameters.json"},
        {data / "save-backup-20261230-095000" / "prefs.json", "the copy of the files an import replaced"},
        {data / "save-backup-20261230-095000" / "any.csv", "it lies in save-backup-20261230-095000"},
        {data / ".import-4242" / "prefs.json", "the files of an import under way"},
        {dir / "elsewhere" / ".." / "data" / "runs.jsonl", "(runs.jsonl) in the data folder"},
        {fromHere / "prefs.json", "(prefs.json) in the data folder " + fs::canonical(data).string()},
        {dir / "linked-data" / "LastSeen.json", "(LastSeen.json) in the data folder"},
        {dir / "elsewhere" / "hard.json", "preferences (the progress, gold and diamonds), " +
                                              (data / "prefs.json").string() + ", under another name"},
        {"/dev/null", "it is a device"},
        {dir / "elsewhere" / "fifo", "it is a FIFO (a named pipe)"},
        {dir / "elsewhere" / "link.svg", "it is a symbolic link"},
        {dir / "elsewhere" / "socket", "it is a socket"},
        {dir / "elsewhere", "it is a folder"},
        {data, "it is a folder"},
        {"", "--csv: the file name is empty"},
    };
    for (const auto& c : refused) {
        const std::optional<std::string> refusal = Refusal(c.path);
        ASSERT_TRUE(refusal.has_value()) << c.path;
        EXPECT_NE(refusal->find(c.reason), std::string::npos) << c.path << "\n" << *refusal;
        if (!c.path.empty())
            EXPECT_EQ(refusal->rfind("--csv " + c.path.string() + " is refused: ", 0), 0u) << *refusal;
    }
    // A new file, an existing regular file elsewhere, and a file of another name in the data
    // folder are the player's to write.
    for (const fs::path& fine : {dir / "elsewhere" / "new.csv", data / "prefs.json2", dir / "elsewhere" / "old.svg", data / "sweep.csv",
                                 dir / "linked-data" / "chart.svg", dir / "no-such-folder" / "x.csv"})
        EXPECT_EQ(Refusal(fine), std::nullopt) << fine;
}

TEST_F(OutputPathTest, ThePlayerOwnFolderIsGuardedWhileAnotherDataFolderIsUsed) {
    const fs::path own = dir / "own";
    fs::create_directory(own);
    test::WriteFile(own / "prefs.json", "{}\n");
    const DefaultDataFolder usual(own);
    const std::optional<std::string> refusal = Refusal(own / "prefs.json");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find("in the data folder " + fs::canonical(own).string()), std::string::npos) << *refusal;
    EXPECT_EQ(Refusal(own / "notes.csv"), std::nullopt);
}

}  // namespace
