// Where the program may write a file the player asked for: never over the game's own files, never
// over something that is not a regular file, however the path is spelt.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/OutputPath.h"
#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;

// The folder the game uses without --data-dir, pointed at a folder of the test's own.
class DefaultDataFolder {
public:
    // The old value is put aside before the variable is overwritten, so that the destructor can
    // bring it back. The tests of one program share its environment, and a value left behind would
    // point later ones at this test's folder.
    explicit DefaultDataFolder(const fs::path& folder) {
        // getenv gives null for a variable that is not set, and old_ then stays empty. The text is
        // copied because the pointer may go stale once setenv changes the variable.
        if (const char* old = std::getenv("HERODEFENCE_DATA_DIR")) old_ = old;
        ::setenv("HERODEFENCE_DATA_DIR", folder.c_str(), 1);
    }
    // A variable that was not set before is removed again, not set to an empty text, since a
    // reader of the environment can tell the two apart.
    ~DefaultDataFolder() {
        if (old_)
            ::setenv("HERODEFENCE_DATA_DIR", old_->c_str(), 1);
        else
            ::unsetenv("HERODEFENCE_DATA_DIR");
    }
    // A copy would restore the variable a second time, at the end of its own life.
    DefaultDataFolder(const DefaultDataFolder&) = delete;
    DefaultDataFolder& operator=(const DefaultDataFolder&) = delete;

private:
    // No value means the variable was not set, which differs from a variable set to an empty text.
    std::optional<std::string> old_;
};

// gtest builds a fresh fixture for each test, so every test starts from its own untouched tree: a
// data folder with the game's files, and beside it "elsewhere" with a plain file, links, a FIFO
// and a socket.
class OutputPathTest : public ::testing::Test {
protected:
    // The order matters for the hard link: prefs.json has to exist before a second name can be
    // given to it.
    OutputPathTest() {
        // create_directories makes the parents as well, so this line also creates the data folder.
        fs::create_directories(data / "save-backup-20261230-095000");
        fs::create_directories(data / ".import-4242");
        fs::create_directories(dir / "elsewhere");
        // runs.jsonl is left out on purpose: the first test expects it to be refused while it does
        // not exist, so that refusal has to come from its name. The test that needs it on disk
        // writes it itself.
        for (const char* name : {"prefs.json", "UpgradeParameters.json", "LastSeen.json", "AnalyticsSettings.json",
                                 "analytics.jsonl", "herodefence.log", "herodefence.lock"})
            test::WriteFile(data / name, "{}\n");
        test::WriteFile(dir / "elsewhere" / "old.svg", "<svg/>");
        // A second way into the data folder: a path through linked-data does not contain the data
        // folder's own path, so comparing the texts of paths would miss it.
        fs::create_directory_symlink(data, dir / "linked-data");
        fs::create_symlink(dir / "elsewhere" / "old.svg", dir / "elsewhere" / "link.svg");
        // Both names lead to the same file, and neither is a link that could be resolved to the
        // other. Only the identity of the file on disk shows that hard.json is prefs.json.
        fs::create_hard_link(data / "prefs.json", dir / "elsewhere" / "hard.json");
        ::mkfifo((dir / "elsewhere" / "fifo").c_str(), 0644);
        // A socket exists as long as it is bound: the descriptor is kept till the end.
        const std::string socketPath = (dir / "elsewhere" / "socket").string();
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The zeroes matter: std::string::copy below writes no terminator, and the byte after the
        // path has to be zero.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a small fixed array. The strict comparison keeps one byte for the
        // terminator, so a path exactly as long as the array is not copied.
        if (socketPath.size() < sizeof address.sun_path) socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    // This body runs before the members are destroyed, so the descriptor is closed while dir still
    // exists.
    ~OutputPathTest() override { ::close(socket_); }

    // The refusal's text, or nothing when the path is fine.
    std::optional<std::string> Refusal(const fs::path& path) const {
        // Refused alone is caught. An exception of another type leaves this function and fails the
        // test, so it cannot pass for a refusal.
        try {
            // "--csv" stands in for whichever option asked for the file. The check puts it at the
            // head of its message, which the first test compares.
            OutputPath::Check("--csv", path, data);
            return std::nullopt;
        } catch (const OutputPath::Refused& e) {
            return std::string(e.what());
        }
    }

    // dir has to stay declared before data: members are initialised in the order of declaration,
    // and data is built from dir.
    test::TempDir dir;
    fs::path data = dir / "data";
    // -1 is no valid descriptor.
    int socket_ = -1;
};

// The table pairs a path with a part of the refusal it must get, and the list after it holds paths
// that must pass, so a check that refused everything would fail too. The two meet closely:
// prefs.json.corrupt-1798600000 is refused as a companion of prefs.json while prefs.json2 is
// accepted, so a bare comparison of the first letters would not do.
TEST_F(OutputPathTest, RefusesTheGameFilesAndWhatIsNotARegularFileHoweverThePathIsSpelt) {
    // Relative paths are taken from the test's working folder.
    const fs::path fromHere = fs::relative(data, fs::current_path());
    // A reason is a fragment, cut to what its row is about: some rows stop at the file's name,
    // others go on to the canonical data folder to show that a relative or linked path was
    // resolved.
    const struct {
        fs::path path;
        std::string reason;  // part of the refusal
    } refused[] = {
        {data / "prefs.json", "the game's own prefs.json (its preferences: the progress, gold and diamonds)"},
        {data / "UpgradeParameters.json", "own UpgradeParameters.json (its permanent upgrade levels)"},
        {data / "runs.jsonl", "own runs.jsonl (its run history)"},  // not there yet: it will be the game's
        {data / "LastSeen.json", "own LastSeen.json (its"},
        {data / "AnalyticsSettings.json", "own AnalyticsSettings.json (its analytics key)"},
        {data / "analytics.jsonl", "own analytics.jsonl (its analytics events)"},
        {data / "herodefence.log", "own herodefence.log (its log)"},
        {data / "herodefence.lock", "own herodefence.lock (its lock on its data folder)"},
        {data / "prefs.json.corrupt-1798600000", "a file the game keeps beside its prefs.json"},
        {data / "UpgradeParameters.json.tmp-4242-0", "beside its UpgradeParameters.json"},
        {data / "save-backup-20261230-095000" / "prefs.json", "the copy of the files an import replaced"},
        {data / "save-backup-20261230-095000" / "any.csv", "it lies in save-backup-20261230-095000"},
        {data / ".import-4242" / "prefs.json", "the files of an import under way"},
        {dir / "elsewhere" / ".." / "data" / "runs.jsonl", "(its run history) in the data folder"},
        {fromHere / "prefs.json", "gold and diamonds) in the data folder " + fs::canonical(data).string()},
        {dir / "linked-data" / "LastSeen.json",
         "own LastSeen.json (its record of when it last ran) in the data folder"},
        {dir / "elsewhere" / "hard.json",
         "prefs.json (its preferences: the progress, gold and diamonds) under another name: " +
             (data / "prefs.json").string()},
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
        // ASSERT leaves the test here, because the lines below read the refusal's text and there
        // would be none.
        ASSERT_TRUE(refusal.has_value()) << c.path;
        EXPECT_NE(refusal->find(c.reason), std::string::npos) << c.path << "\n" << *refusal;
        // An empty path has a message of its own, "--csv: the file name is empty", with no path in
        // it to compare.
        if (!c.path.empty()) {
            // rfind with position 0 looks at the start of the text alone, so 0 means "begins
            // with". The path is expected as the player typed it: a refusal of
            // linked-data/LastSeen.json opens with that path, though its reason names the real
            // data folder.
            EXPECT_EQ(refusal->rfind("--csv " + c.path.string() + " is refused: ", 0), 0u) << *refusal;
        }
    }
    // A new file, an existing regular file elsewhere, and a file of another name in the data
    // folder are the player's to write.
    for (const fs::path& fine :
         {dir / "elsewhere" / "new.csv", data / "prefs.json2", dir / "elsewhere" / "old.svg", data / "sweep.csv",
          dir / "linked-data" / "chart.svg", dir / "no-such-folder" / "x.csv"})
        EXPECT_EQ(Refusal(fine), std::nullopt) << fine;
}

// Refusal passes data as the folder in use, yet files in the folder named by the environment must
// be refused as well: a run with another data folder must not overwrite the player's usual save.
TEST_F(OutputPathTest, ThePlayerOwnFolderIsGuardedWhileAnotherDataFolderIsUsed) {
    const fs::path own = dir / "own";
    fs::create_directory(own);
    test::WriteFile(own / "prefs.json", "{}\n");
    // The check learns of this folder through the environment variable alone, so the guard object
    // has to live until the last call of Refusal below.
    const DefaultDataFolder usual(own);
    const std::optional<std::string> refusal = Refusal(own / "prefs.json");
    ASSERT_TRUE(refusal.has_value());
    // The message must name this folder and not the one in use. canonical is needed because the
    // temporary folder may itself be reached through a link.
    EXPECT_NE(refusal->find("in the data folder " + fs::canonical(own).string()), std::string::npos) << *refusal;
    // The game's file names are guarded, not the folder as a whole.
    EXPECT_EQ(Refusal(own / "notes.csv"), std::nullopt);
}

// What is at a path, to show that a refused one was left as it was.
std::string WhatIsAt(const fs::path& path) {
    // symlink_status does not follow a link, so a link is described as itself and not as the file
    // behind it.
    const fs::file_status status = fs::symlink_status(path);
    // The target is part of the text, so a link pointed elsewhere shows as a change, as does a
    // link replaced by a plain file.
    if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
    // The contents are part of the text: a file emptied by opening it for writing turns from
    // "file: {}" into "file: " and no longer matches. Reading is kept to regular files, since
    // opening a FIFO would wait for a writer.
    if (fs::is_regular_file(status)) return "file: " + engine::Storage::ReadAll(path);
    if (fs::is_fifo(status)) return "fifo";
    if (fs::is_character_file(status)) return "device";
    if (fs::is_directory(status)) return "folder";
    // Reached when nothing is there, and also for kinds not named above, such as a socket.
    return "nothing";
}

// Permissions mean nothing to root: a run that must not be able to harm the machine even if
// the check failed runs as nobody.
std::string AsAPlayer() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : ""; }

// Where the first test calls the check directly, this one starts the real program, to show that
// each option consults the check before it opens its file. A few accepted paths at the end show
// that ordinary output still works.
TEST_F(OutputPathTest, EveryOutputOptionOfTheProgramRefusesThePathAndLeavesItAsItWas) {
    // The fixture does not make this file. With contents of its own, an overwritten or extended
    // history shows in the comparison below.
    test::WriteFile(data / "runs.jsonl", "{\"seed\": 9}\n");
    // Used as the script of the --record row, and as an existing input file for the --merge-csv
    // and --curves rows.
    test::WriteFile(dir / "quit.txt", "quit\n");
    // The /dev/full row runs as another user when the tests run as root, and that user has to be
    // able to enter this folder.
    fs::permissions(dir.path(), fs::perms::all);
    const std::string at = " --data-dir '" + data.string() + "' ";
    const auto quoted = [](const fs::path& path) { return "'" + path.string() + "'"; };
    // target is the place watched for changes, which may differ from the path in the arguments:
    // the row through linked-data watches data/prefs.json, the file that would be harmed.
    const struct {
        std::string arguments;
        fs::path target;
        std::string message;
        std::string environment;
    } cases[] = {
        {"--history-chart " + quoted(data / "prefs.json"), data / "prefs.json", "own prefs.json (its", ""},
        {"--autoplay --csv " + quoted(data / "runs.jsonl"), data / "runs.jsonl", "own runs.jsonl (its", ""},
        {"--autoplay --csv " + quoted(data / "UpgradeParameters.json"), data / "UpgradeParameters.json",
         "own UpgradeParameters.json (its", ""},
        {"--export-save " + quoted(data / "AnalyticsSettings.json"), data / "AnalyticsSettings.json",
         "own AnalyticsSettings.json (its", ""},
        {"--export-save " + quoted(data / "herodefence.log"), data / "herodefence.log", "own herodefence.log (its", ""},
        {"--export-save " + quoted(data / "analytics.jsonl"), data / "analytics.jsonl", "own analytics.jsonl (its", ""},
        {"--export-save " + quoted(dir / "linked-data" / "prefs.json"), data / "prefs.json", "own prefs.json (its", ""},
        {"--headless --script " + quoted(dir / "quit.txt") + " --record " + quoted(data / "LastSeen.json"),
         data / "LastSeen.json", "own LastSeen.json (its", ""},
        {"--export-save " + quoted(dir / "elsewhere" / "fifo"), dir / "elsewhere" / "fifo", "it is a FIFO", ""},
        {"--history-chart " + quoted(dir / "elsewhere" / "link.svg"), dir / "elsewhere" / "link.svg",
         "it is a symbolic link", ""},
        {"--autoplay --csv " + quoted(dir / "elsewhere"), dir / "elsewhere", "it is a folder", ""},
        {"--export-save /dev/full", "/dev/full", "it is a device", AsAPlayer()},
        {"--autoplay --curves " + quoted(data / "prefs.json"), data / "prefs.json", "own prefs.json (its", ""},
        {"--autoplay --jobs 2 --csv " + quoted(data / "runs.jsonl"), data / "runs.jsonl", "own runs.jsonl (its", ""},
        {"--autoplay --jobs 2 --curves " + quoted(dir / "elsewhere" / "link.svg"), dir / "elsewhere" / "link.svg",
         "it is a symbolic link", ""},
        {"--autoplay --vary 'Configs/ConfigurableSettings/OtherConfigurableSettings.json#/SilverOnGameStart=1' "
         "--vary-chart " +
             quoted(data / "UpgradeParameters.json"),
         data / "UpgradeParameters.json", "own UpgradeParameters.json (its", ""},
        {"--merge-csv " + quoted(data / "runs.jsonl") + " " + quoted(dir / "quit.txt"), data / "runs.jsonl",
         "own runs.jsonl (its", ""},
        {"--autoplay --curves-chart " + quoted(data / "prefs.json"), data / "prefs.json", "own prefs.json (its", ""},
        {"--curves-chart " + quoted(dir / "elsewhere" / "link.svg") + " --curves " + quoted(dir / "quit.txt"),
         dir / "elsewhere" / "link.svg", "it is a symbolic link", ""},
    };
    for (const auto& c : cases) {
        const std::string before = WhatIsAt(c.target);
        // A write through link.svg would leave the link itself unchanged, so the file behind it is
        // watched separately.
        const std::string linkedBefore = WhatIsAt(dir / "elsewhere" / "old.svg");
        const test::Outcome run = test::RunProgram(c.arguments + at, c.environment);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        // These words belong to the check's message, so an ordinary failure to open or write the
        // file does not count as a refusal.
        EXPECT_NE(run.output.find(" is refused: "), std::string::npos) << run.output;
        // An autoplay run prints "Run 1:" when it has played. Its absence shows that the path was
        // checked first, and that the player did not wait for a result that could not be saved.
        EXPECT_EQ(run.output.find("Run 1:"), std::string::npos) << "refused only after playing\n" << run.output;
        EXPECT_EQ(WhatIsAt(c.target), before) << c.arguments;
        EXPECT_EQ(WhatIsAt(dir / "elsewhere" / "old.svg"), linkedBefore) << "written through the link";
    }

    // An existing regular file is replaced whole, and a new one made.
    for (const fs::path& chart : {dir / "elsewhere" / "old.svg", dir / "elsewhere" / "new.svg"}) {
        // The history in this data folder is the single line with nothing but a seed, and the
        // program is still expected to write a chart and end with status 0.
        const test::Outcome run = test::RunProgram("--history-chart " + quoted(chart) + at);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(engine::Storage::ReadAll(chart).rfind("<svg", 0), 0u) << chart;
    }
}

// This path comes from a script line and not from the command line, so it is refused while the
// game runs, as an error of that line.
TEST_F(OutputPathTest, TheWindowScreenshotCommandRefusesTheGameFilesAndLinks) {
    // The runs here go without --headless and need a display. The object has to outlive them.
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    const struct {
        fs::path target;
        std::string message;
    } cases[] = {
        {data / "AnalyticsSettings.json",
         "[error] line 2: screenshot: screenshot " + (data / "AnalyticsSettings.json").string() +
             " is refused: it is the game's own AnalyticsSettings.json (its analytics key)"},
        {dir / "elsewhere" / "link.svg", "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        const std::string before = WhatIsAt(c.target);
        test::WriteFile(dir / "shot.txt", "frames 2\nscreenshot " + c.target.string() + "\nquit\n");
        // The dummy audio driver spares the test a sound device. The ASAN_OPTIONS setting matters
        // in a build with AddressSanitizer, where a leak report could change the exit status
        // checked below.
        const test::Outcome run = test::RunProgram(
            "--seed 5 --data-dir '" + data.string() + "' --script '" + (dir / "shot.txt").string() + "'",
            "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(WhatIsAt(c.target), before);
    }
    // The loop watched link.svg as a link. This looks at the file behind it, which must still hold
    // what the fixture wrote.
    EXPECT_EQ(WhatIsAt(dir / "elsewhere" / "old.svg"), "file: <svg/>");
}

}  // namespace
