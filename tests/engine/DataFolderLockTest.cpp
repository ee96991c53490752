// One program at a time holds a data folder: a second one waits briefly, then is told who holds
// it; the lock ends with its holder however the holder ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataFolderLock.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderBusy;
using engine::DataFolderLock;
using std::chrono::milliseconds;

// Whether a program of another make (util-linux's flock) could lock the folder just now.
bool OthersCanLock(const fs::path& folder) {
    const std::string command =
        "flock --nonblock --conflict-exit-code 42 '" + (folder / DataFolderLock::kFileName).string() + "' true";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 42)) << command;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A process of this program that takes the folder, says so on a pipe and then holds it until it
// is told to end (or is killed).
class Holder {
public:
    Holder(const fs::path& folder, const std::string& program) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const DataFolderLock lock(folder, program, milliseconds(0));
            char byte = 'y';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
            [[maybe_unused]] const ssize_t ended = ::read(release[0], &byte, 1);  // till the test lets go or ends
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 0;
        holding_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~Holder() {
        End();
        Wait();
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }
    void End() {
        if (release_ >= 0) ::close(std::exchange(release_, -1));
    }
    void Kill() const { ::kill(pid_, SIGKILL); }
    void Wait() {
        if (pid_ > 0) ::waitpid(std::exchange(pid_, -1), nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

class DataFolderLockTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(DataFolderLockTest, ASecondProgramWaitsThenIsToldWhichProgramHoldsTheFolder) {
    Holder holder(dir.path(), "an import of /tmp/save.json");
    ASSERT_TRUE(holder.holding());
    EXPECT_FALSE(OthersCanLock(dir.path()));
    const auto start = std::chrono::steady_clock::now();
    try {
        const DataFolderLock second(dir.path(), "the game", milliseconds(300));
        ADD_FAILURE() << "two programs held the folder";
    } catch (const DataFolderBusy& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("the data folder " + dir.path().string() +
                               " is in use by another herodefence: an "
                               "import of /tmp/save.json (process " +
                               std::to_string(holder.pid()) + ")"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("try again once it has ended, or give another --data-dir"), std::string::npos)
            << message;
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300)) << "it did not wait";
}

TEST_F(DataFolderLockTest, TheLockEndsWithItsHolderHoweverItEnds) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        Holder holder(dir.path(), "the game");
        ASSERT_TRUE(holder.holding());
        // A holder that ends while the second waits hands the folder over within the wait.
        killed ? holder.Kill() : holder.End();
        const DataFolderLock next(dir.path(), "an import of save.json", milliseconds(5000));
        EXPECT_TRUE(next.held());
        EXPECT_EQ(DataFolderLock::HolderOf(dir.path()),
                  "another herodefence: an import of save.json (process " + std::to_string(::getpid()) + ")");
        EXPECT_FALSE(OthersCanLock(dir.path()));
    }
    // Let go, the file names nobody and anyone may take the folder.
    EXPECT_EQ(engine::Storage::ReadAll(dir / DataFolderLock::kFileName), "");
    EXPECT_EQ(DataFolderLock::HolderOf(dir.path()), "another herodefence program");
    EXPECT_TRUE(OthersCanLock(dir.path()));
}

TEST_F(DataFolderLockTest, WithinOneProcessTheLockNestsAndEndsWithTheLastHolder) {
    {
        const DataFolderLock program(dir.path(), "an import of save.json");
        {
            // The import's own lock, under the program's: no wait, and the program's name stays.
            const auto start = std::chrono::steady_clock::now();
            const DataFolderLock part(dir.path(), "the recovery of an interrupted import", milliseconds(0));
            EXPECT_TRUE(part.held());
            EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(100));
            EXPECT_NE(DataFolderLock::HolderOf(dir.path()).find("an import of save.json"), std::string::npos);
        }
        EXPECT_FALSE(OthersCanLock(dir.path())) << "the inner lock let go of the program's";
    }
    EXPECT_TRUE(OthersCanLock(dir.path()));
}

TEST_F(DataFolderLockTest, ALockFileThatCannotBeOneIsReportedAndNothingIsWrittenThroughIt) {
    // A link in the lock file's place is not followed: the file it points to stays as it was.
    const fs::path victim = dir / "victim.txt";
    test::WriteFile(victim, "the player's notes\n");
    const fs::path linked = dir / "linked";
    fs::create_directory(linked);
    fs::create_symlink(victim, linked / DataFolderLock::kFileName);
    const fs::path folderInPlace = dir / "folder-in-place";
    fs::create_directories(folderInPlace / DataFolderLock::kFileName);
    for (const fs::path& folder : {linked, folderInPlace, dir / "missing"}) {
        engine::LogCapture log;
        const DataFolderLock lock(folder, "the game");
        EXPECT_FALSE(lock.held()) << folder;
        ASSERT_EQ(log.Lines().size(), 1u) << folder;
        EXPECT_NE(log.Lines()[0].text.find("The data folder " + folder.string() + " cannot be locked ("),
                  std::string::npos)
            << log.Lines()[0].text;
    }
    EXPECT_EQ(engine::Storage::ReadAll(victim), "the player's notes\n");
}

}  // namespace
