/*
 * Checks file storage on a real file system: whole-file writes, appends, limited reads, files set
 * aside, the choice of data folder and the reports of changes. Each test gets its own temporary
 * folder, calls the static functions of Storage and then looks at the folder itself, through file
 * contents, modes and the number of entries. Failures are provoked either by arming Storage to
 * fail its next write or by real conditions such as a missing folder, an endless device or a file
 * size limit. The armed failure, the change listener, the umask, the size limit and the
 * environment belong to the whole process, so tests that touch them must leave them harmless for
 * the next.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "support/TempDir.h"

namespace {

using engine::Storage;

class StorageTest : public ::testing::Test {
protected:
    // An armed failure lives in Storage, not in the fixture, so a test that stopped before its
    // failing write would otherwise hand the failure to the next test.
    ~StorageTest() override { Storage::FailNextWrite(Storage::FailAt::Nothing); }
    // Counts every entry, whatever its name, so a leftover temporary file shows up without the
    // tests knowing how such files are named.
    std::size_t FilesInDir() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
        return n;
    }
    test::TempDir dir;
    // Must stay declared after dir: members are initialised in declaration order and this one is
    // built from dir.
    std::filesystem::path file = dir / "save.json";
};

TEST_F(StorageTest, WriteAtomicReplacesTheWholeFile) {
    Storage::WriteAtomic(file, "first, rather long contents");
    Storage::WriteAtomic(file, "second");
    EXPECT_EQ(Storage::ReadAll(file), "second");
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(StorageTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    const Storage::FailAt steps[] = {Storage::FailAt::Write, Storage::FailAt::Sync, Storage::FailAt::Rename};
    for (const auto step : steps) {
        // Each round starts from known contents, since the round before ended with "later
        // contents".
        Storage::WriteAtomic(file, "old contents");
        Storage::FailNextWrite(step);
        try {
            Storage::WriteAtomic(file, "new contents");
            // Reached only if the write did not throw. The try block is used instead of
            // EXPECT_THROW because the message is examined too.
            ADD_FAILURE() << "no error for step " << static_cast<int>(step);
        } catch (const engine::StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(Storage::ReadAll(file), "old contents");
        EXPECT_EQ(FilesInDir(), 1u) << "a temporary file was left behind";
        // The failure was for one write only.
        Storage::WriteAtomic(file, "later contents");
        EXPECT_EQ(Storage::ReadAll(file), "later contents");
    }
}

TEST_F(StorageTest, WriteIntoAMissingFolderThrowsNamingTheFile) {
    const auto missing = dir / "no-such-folder" / "save.json";
    EXPECT_THROW(Storage::WriteAtomic(missing, "x"), engine::StorageError);
    try {
        Storage::ReadAll(missing);
        ADD_FAILURE();
    } catch (const engine::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
    }
}

TEST_F(StorageTest, ASaveKeepsTheModeOfTheFileItReplaces) {
    const auto modeOf = [&] {
        struct stat info {};
        ::stat(file.c_str(), &info);
        // st_mode also holds the file type; the mask keeps the permission, set-id and sticky bits
        // alone.
        return info.st_mode & 07777;
    };
    // Fixes the umask so that the mode of a new file does not depend on who runs the test: 0666
    // without the bits of 022 gives 0644.
    const mode_t oldMask = ::umask(022);
    Storage::WriteAtomic(file, "new");
    EXPECT_EQ(modeOf(), 0644u);
    // 0664 is the telling case: creation under umask 022 would drop the group write bit and give
    // 0644, so the mode has to be set from the old file explicitly.
    for (const mode_t mode : {0600u, 0640u, 0664u}) {
        std::filesystem::permissions(file, static_cast<std::filesystem::perms>(mode));
        Storage::WriteAtomic(file, "again");
        EXPECT_EQ(modeOf(), mode) << std::oct << mode;
    }
    ::umask(oldMask);
}

TEST_F(StorageTest, ReadsTellAMissingFileFromOneThatCannotBeRead) {
    EXPECT_FALSE(Storage::ReadIfExists(dir / "missing.json"));
    std::filesystem::create_directory(dir / "folder.json");
    try {
        Storage::ReadIfExists(dir / "folder.json");
        ADD_FAILURE() << "a folder read as a file";
    } catch (const engine::StorageError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read " + (dir / "folder.json").string() + ": it is a folder, not a file");
    }
    Storage::WriteAtomic(file, "");
    // An empty file gives an optional that holds an empty string, distinct from the empty optional
    // of a missing file.
    EXPECT_EQ(Storage::ReadIfExists(file), std::optional<std::string>(""));
}

TEST_F(StorageTest, AFileKeptAsideNeverReplacesAnEarlierKeptOne) {
    std::vector<std::filesystem::path> kept;
    for (const char* text : {"first", "second", "third"}) {
        Storage::WriteAtomic(file, text);
        kept.push_back(Storage::KeepAside(file));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(kept[0].filename().string().rfind("save.json.corrupt-", 0), 0u) << kept[0];
    EXPECT_EQ(Storage::ReadAll(kept[0]), "first");
    EXPECT_EQ(Storage::ReadAll(kept[1]), "second");
    EXPECT_EQ(Storage::ReadAll(kept[2]), "third");
    // The three kept files are the only entries, as each move took the original name away.
    EXPECT_EQ(FilesInDir(), 3u);
    EXPECT_THROW(Storage::KeepAside(file), engine::StorageError) << "nothing left to move";
}

TEST_F(StorageTest, AppendAddsToTheFileAndReportsAFailedWrite) {
    const auto log = dir / "events.jsonl";
    Storage::Append(log, "one\n");
    Storage::Append(log, "two\n");
    EXPECT_EQ(Storage::ReadAll(log), "one\ntwo\n");
    Storage::FailNextWrite(Storage::FailAt::Write);
    try {
        Storage::Append(log, "three\n");
        ADD_FAILURE() << "no error for a full disk";
    } catch (const engine::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
}

TEST_F(StorageTest, AReadStopsAtItsLimitWhateverTheFileIs) {
    // /dev/zero reports a size of 0 yet never reaches an end, so the limit has to hold on the
    // bytes actually read, not on a size asked for beforehand.
    std::filesystem::create_symlink("/dev/zero", dir / "endless");
    Storage::WriteAtomic(file, std::string(1000, 'x'));
    const struct {
        const char* name;
        std::filesystem::path path;
        std::size_t most;
        bool read;
    } cases[] = {
        {"a file at the limit", file, 1000, true},
        {"a file one byte past it", file, 999, false},
        {"a device that never ends", dir / "endless", 4096, false},
        {"a device with the default limit", dir / "endless", Storage::kMostBytes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.read) {
            // Comparing with the limit works because the one readable case is exactly as long as
            // its limit, 1000 bytes.
            EXPECT_EQ(Storage::ReadAll(c.path, c.most).size(), c.most);
            continue;
        }
        try {
            Storage::ReadAll(c.path, c.most);
            ADD_FAILURE() << "read";
        } catch (const engine::StorageError& e) {
            EXPECT_EQ(e.code(), EFBIG);
            EXPECT_EQ(std::string(e.what()), "cannot read " + c.path.string() + ": it holds more than " +
                                                 Storage::SizeText(c.most) +
                                                 ", more than a file of its kind ever holds");
        }
    }
    // Units are powers of 1024: 64 << 20 bytes is 64 MiB and 4096 is 4 KiB, while 999 stays in
    // bytes.
    EXPECT_EQ(Storage::SizeText(std::size_t{64} << 20), "64 MiB");
    EXPECT_EQ(Storage::SizeText(4096), "4 KiB");
    EXPECT_EQ(Storage::SizeText(999), "999 bytes");
}

// A full disk lets part of a line through: left there, it would be the middle of the file once
// the next line comes.
TEST_F(StorageTest, AnAppendThatFailsPartWayIsCutBackToWhereTheFileEnded) {
    const std::string before = "{\"run\": 1}\n{\"run\": 2}\n";
    Storage::Append(file, before);
    // The size limit fails writes past it as a full disk does (SIGXFSZ ignored, so that the
    // write reports it instead of ending the test).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again without privileges.
    rlimit small = saved;
    // The two lines take 22 bytes, so the limit is 32: the first 10 bytes of the next line fit and
    // the rest, over 100 bytes, does not. That leaves a partial line to cut back.
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept for checking after the limit is lifted, as the limit covers every file the process
    // writes. It stays empty if nothing is thrown, which fails the first check below.
    std::string error;
    try {
        Storage::Append(file, "{\"run\": 3, \"padding\": \"" + std::string(100, 'x') + "\"}\n");
    } catch (const engine::StorageError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error.find("cannot write " + file.string() + ": File too large"), std::string::npos) << error;
    EXPECT_EQ(error.find("taken back"), std::string::npos) << error;
    EXPECT_EQ(Storage::ReadAll(file), before);
    // Shows that the file is still usable: the new line starts right after the last whole one.
    Storage::Append(file, "{\"run\": 4}\n");
    EXPECT_EQ(Storage::ReadAll(file), before + "{\"run\": 4}\n");
}

TEST_F(StorageTest, DataDirectoryComesFromTheOptionThenTheEnvironment) {
    const auto fromOption = dir / "option";
    EXPECT_EQ(Storage::ResolveDataDirectory(fromOption.string()), fromOption);
    // Nothing here made the folder, so resolving must have created it.
    EXPECT_TRUE(std::filesystem::is_directory(fromOption));

    const auto fromEnv = dir / "env";
    ::setenv("HERODEFENCE_DATA_DIR", fromEnv.c_str(), 1);
    // With an empty option the variable names the folder itself, whereas XDG_DATA_HOME below names
    // a parent to which "herodefence" is added.
    EXPECT_EQ(Storage::ResolveDataDirectory(""), fromEnv);
    ::unsetenv("HERODEFENCE_DATA_DIR");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv pointed to. Afterwards oldXdg
    // serves only to tell an unset variable from an empty one.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(Storage::ResolveDataDirectory(""), dir / "xdg" / "herodefence");
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace

namespace {

// The listener takes no arguments, so its count is kept in a global that the test resets.
int gChanges = 0;
void CountChange() { ++gChanges; }

// The browser build stores the data folder after every change it hears of: each kind of change
// is heard once when it happened, and not at all when it failed.
TEST_F(StorageTest, EveryChangeToTheFolderIsHeardOnceAndAFailedOneNot) {
    // change runs the preparation as well as the operation under test; fails selects whether it
    // must throw and whether 0 or 1 reports are expected.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool fails;
    };
    const std::filesystem::path staged = dir / "staged.json";
    const std::vector<Case> cases{
        {"an atomic write", [&] { Storage::WriteAtomic(file, "{}"); }, false},
        {"an append", [&] { Storage::Append(dir / "runs.jsonl", "{}\n"); }, false},
        {"a replacement",
         [&] {
             Storage::WriteAtomic(staged, "{}");
             // The preparing write is itself a change and is heard; without this reset the count
             // would end at 2.
             gChanges = 0;
             Storage::Replace(staged, file);
         },
         false},
        {"a file kept aside",
         [&] {
             Storage::WriteAtomic(file, "torn");
             gChanges = 0;
             Storage::KeepAside(file);
         },
         false},
        {"a write that fails",
         [&] {
             // Armed inside the case, right before its write, so that no earlier case uses up the
             // failure.
             Storage::FailNextWrite(Storage::FailAt::Rename);
             Storage::WriteAtomic(file, "{}");
         },
         true},
        {"an append into a missing folder", [&] { Storage::Append(dir / "missing" / "runs.jsonl", "{}\n"); }, true},
    };
    // Building the list ran none of the changes; they run in the loop, with the listener in place.
    Storage::SetChangeListener(CountChange);
    for (const Case& c : cases) {
        gChanges = 0;
        if (c.fails)
            EXPECT_THROW(c.change(), engine::StorageError) << c.name;
        else
            c.change();
        EXPECT_EQ(gChanges, c.fails ? 0 : 1) << c.name;
    }
    Storage::SetChangeListener(nullptr);
    Storage::WriteAtomic(file, "{}");
    // Needs no reset beforehand because the last case fails and leaves the count at 0. If a
    // succeeding case were put last, the count would have to be cleared first.
    EXPECT_EQ(gChanges, 0) << "no listener, nothing heard";
}

}  // namespace
