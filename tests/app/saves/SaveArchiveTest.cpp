// A save carried from one data directory to another: the files arrive byte for byte, and a save
// that is damaged, foreign or partial is refused before anything in the data directory changes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/RunHistory.h"
#include "app/saves/SaveArchive.h"
#include "engine/Base64.h"
#include "engine/DataFolderLock.h"
#include "engine/Fnv1a.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "support/ProcessState.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::WriteFile;

constexpr const char* kPrefs = "{\n  \"GoldNumber\": 120.0,\n  \"stage\": 3,\n  \"name\": \"Ёжик\"\n}\n";
constexpr const char* kLevels = R"({
    "CurrencyParameters": {"Keys": [0, 1], "Values": [2, 3]},
    "StandartHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [1], "Values": [2]}]},
    "SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []}})";
// Two runs as the game writes them, the last line torn, as a run cut off while it was being
// appended leaves it.
std::string Runs() {
    RunHistory::Entry entry;
    entry.time = "2026-12-30 10:15:00";
    entry.seed = 1;
    entry.run.wavesCompleted = 4;
    std::string text = RunHistory::Line(entry) + "\n";
    entry.seed = 2;
    entry.run.wavesCompleted = 7;
    const std::string second = RunHistory::Line(entry);
    return text + second + "\n" + second.substr(0, second.size() / 2);
}

// Every file under a folder with its bytes, folders marked: what "unchanged" is compared by. The
// folder's lock file holds no data (whoever used the folder last leaves it) and is left out.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (name == engine::DataFolderLock::kFileName) continue;
        files[name] = entry.is_directory() ? "<folder>" : engine::Storage::ReadAll(entry.path());
    }
    return files;
}

std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// A member entry as the export writes it, for bytes a test chooses.
Json Entry(const std::string& bytes) {
    return {
        {"size", bytes.size()}, {"fnv1a64", engine::Fnv1a::HexOf(bytes)}, {"base64", engine::Base64::Encode(bytes)}};
}

class SaveArchiveTest : public ::testing::Test {
protected:
    SaveArchiveTest() {
        fs::create_directory(source);
        fs::create_directory(target);
        WriteFile(source / "prefs.json", kPrefs);
        WriteFile(source / "UpgradeParameters.json", kLevels);
        WriteFile(source / "runs.jsonl", Runs());
        WriteFile(source / "LastSeen.json", "{\"lastSeen\": 1798600000}\n");
        WriteFile(source / "herodefence.log", "[info] not part of a save\n");
    }

    Json ExportedJson() {
        SaveArchive::Export(source, saveFile);
        return Json::parse(engine::Storage::ReadAll(saveFile));
    }

    test::ProcessState state;
    test::TempDir dir;
    fs::path source = dir / "source";
    fs::path target = dir / "target";
    fs::path saveFile = dir / "save.json";
};

TEST_F(SaveArchiveTest, ExportThenImportIntoAFreshDataDirectoryGivesByteEqualFiles) {
    SaveArchive::Export(source, saveFile);
    const SaveArchive::ImportResult result = SaveArchive::Import(saveFile, target);
    EXPECT_TRUE(result.backup.empty());
    EXPECT_EQ(result.written, SaveArchive::MemberNames());
    for (const std::string& name : SaveArchive::MemberNames())
        EXPECT_EQ(engine::Storage::ReadAll(target / name), engine::Storage::ReadAll(source / name)) << name;
    // Only the game's own files travel: not the log, and no staging folder is left behind.
    auto files = Snapshot(target);
    EXPECT_EQ(files.size(), 4u);
    EXPECT_FALSE(files.count("herodefence.log"));
}

TEST_F(SaveArchiveTest, ImportKeepsTheReplacedFilesInADatedBackupAndRemovesWhatTheSaveLacks) {
    fs::remove(source / "runs.jsonl");
    WriteFile(target / "prefs.json", "{\"GoldNumber\": 1.0}");
    WriteFile(target / "runs.jsonl", "{\"seed\": 9}\n");
    WriteFile(target / "analytics.jsonl", "{}\n");
    SaveArchive::Export(source, saveFile);
    EXPECT_TRUE(ExportedJson()["files"]["runs.jsonl"].is_null());

    const SaveArchive::ImportResult result = SaveArchive::Import(saveFile, target);
    ASSERT_FALSE(result.backup.empty());
    EXPECT_EQ(result.backup.parent_path(), target);
    EXPECT_EQ(result.backup.filename().string().rfind("save-backup-", 0), 0u) << result.backup;
    EXPECT_EQ(engine::Storage::ReadAll(result.backup / "prefs.json"), "{\"GoldNumber\": 1.0}");
    EXPECT_EQ(engine::Storage::ReadAll(result.backup / "runs.jsonl"), "{\"seed\": 9}\n");
    EXPECT_FALSE(fs::exists(result.backup / "UpgradeParameters.json"));  // there was none to keep
    EXPECT_EQ(engine::Storage::ReadAll(target / "prefs.json"), kPrefs);
    EXPECT_EQ(engine::Storage::ReadAll(target / "UpgradeParameters.json"), kLevels);
    EXPECT_FALSE(fs::exists(target / "runs.jsonl"));
    EXPECT_EQ(result.removed, std::vector<std::string>{"runs.jsonl"});
    EXPECT_EQ(engine::Storage::ReadAll(target / "analytics.jsonl"), "{}\n");  // not the save's business

    // A second import the same second never writes over the first backup.
    const SaveArchive::ImportResult again = SaveArchive::Import(saveFile, target);
    EXPECT_NE(again.backup, result.backup);
    EXPECT_EQ(engine::Storage::ReadAll(result.backup / "prefs.json"), "{\"GoldNumber\": 1.0}");
}

struct Damage {
    const char* name;
    std::function<void(Json&, std::string&)> apply;  // on the parsed export, or on its text
    const char* expected;                            // part of the refusal
};
// ctest lists the case by its name, not by its bytes.
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class DamagedSaveTest : public SaveArchiveTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, IsRefusedWithTheDataDirectoryUnchanged) {
    WriteFile(target / "prefs.json", "{\"GoldNumber\": 1.0}");
    WriteFile(target / "UpgradeParameters.json", "{}");
    Json doc = ExportedJson();
    std::string text = doc.dump(2);
    GetParam().apply(doc, text);
    if (text.empty()) text = doc.dump(2);
    WriteFile(saveFile, text);
    const auto before = Snapshot(target);

    try {
        SaveArchive::Import(saveFile, target);
        FAIL() << "the save was taken";
    } catch (const SaveArchive::Refused& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(saveFile.string()), std::string::npos) << message;
        EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    EXPECT_EQ(Snapshot(target), before);
}

// Cases that change the parsed export leave `text` empty so that it is dumped again.
void Edit(std::string& text) { text.clear(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveTest,
    ::testing::Values(
        Damage{"CutShort", [](Json&, std::string& txt) { txt.resize(txt.size() / 2); }, "cannot be read as JSON"},
        Damage{"Empty", [](Json&, std::string& txt) { txt = " "; }, "cannot be read as JSON"},
        Damage{"Foreign", [](Json&, std::string& txt) { txt = R"({"format": "other game", "files": {}})"; },
               "not a herodefence save"},
        Damage{"NotAnObject", [](Json&, std::string& txt) { txt = "[1, 2]"; }, "not a herodefence save"},
        Damage{"LaterVersion", [](Json& d, std::string& txt) { d["version"] = 2, Edit(txt); }, "version 2"},
        Damage{"NoFiles", [](Json& d, std::string& txt) { d.erase("files"), Edit(txt); }, "\"files\""},
        Damage{"AMemberMissing", [](Json& d, std::string& txt) { d["files"].erase("UpgradeParameters.json"), Edit(txt); },
               "no entry for UpgradeParameters.json"},
        Damage{"AMemberNamedOutsideTheFolder",
               [](Json& d, std::string& txt) { d["files"]["../../outside.json"] = nullptr, Edit(txt); },
               "'../../outside.json' is not a file the game keeps"},
        Damage{"AFlippedCharacter",
               [](Json& d, std::string& txt) {
                   std::string b = d["files"]["prefs.json"]["base64"];
                   b[4] = b[4] == 'A' ? 'B' : 'A';
                   d["files"]["prefs.json"]["base64"] = b, Edit(txt);
               },
               "files.prefs.json: the bytes do not match the checksum"},
        Damage{"NotBase64", [](Json& d, std::string& txt) { d["files"]["runs.jsonl"]["base64"] = "@@@@", Edit(txt); },
               "files.runs.jsonl.base64 is not base64"},
        Damage{"WrongSize", [](Json& d, std::string& txt) { d["files"]["prefs.json"]["size"] = 3, Edit(txt); },
               "files.prefs.json holds"},
        Damage{"NoChecksum", [](Json& d, std::string& txt) { d["files"]["prefs.json"].erase("fnv1a64"), Edit(txt); },
               "files.prefs.json.fnv1a64 is missing"},
        Damage{"PreferencesNotAnObject",
               [](Json& d, std::string& txt) { d["files"]["prefs.json"] = Entry("[1]"), Edit(txt); },
               "prefs.json is not a preference file"},
        Damage{"PreferencesTorn",
               [](Json& d, std::string& txt) { d["files"]["prefs.json"] = Entry("{\"Gold"), Edit(txt); },
               "prefs.json is not a preference file"},
        Damage{"UpgradeLevelsWithoutAMember",
               [](Json& d, std::string& txt) {
                   d["files"]["UpgradeParameters.json"] = Entry(R"({"CurrencyParameters": {"Keys": [], "Values": []}})"),
                   Edit(txt);
               },
               "StandartHeroParameters"},
        Damage{"PreferencesNestedTooDeep",
               [](Json& d, std::string& txt) { d["files"]["prefs.json"] = Entry("{\"a\": " + Nested(100000) + "}"), Edit(txt); },
               "prefs.json is not a preference file: line 1, column 262: the values nest deeper than 256 levels"},
        Damage{"PreferencesLargerThanTheGameReads",
               [](Json& d, std::string& txt) { d["files"]["prefs.json"]["size"] = 5 << 20, Edit(txt); },
               "files.prefs.json.size is 5242880 bytes, more than the game reads from its prefs.json (4 MiB)"},
        Damage{"UpgradeLevelsNestedTooDeep",
               [](Json& d, std::string& txt) {
                   d["files"]["UpgradeParameters.json"] =
                       Entry("{\"CurrencyParameters\": {\"Keys\": " + Nested(100000) + "}}"),
                   Edit(txt);
               },
               "the upgrade levels cannot be read: UpgradeParameters.json: line 1, column 287: the values nest"},
        Damage{"LastSeenNestedTooDeep",
               [](Json& d, std::string& txt) {
                   d["files"]["LastSeen.json"] = Entry("{\"lastSeen\": " + Nested(1000) + "}"), Edit(txt);
               },
               "LastSeen.json is not of the shape"},
        Damage{"TheSaveNestedTooDeep",
               [](Json& d, std::string& txt) { d["padding"] = Json::parse(Nested(300)), Edit(txt); },
               "cannot be read as JSON (a torn or damaged file?): line "},
        Damage{"AMemberListedTwice",
               [](Json&, std::string& txt) {
                   // The second copy would win, unchecked against the first.
                   const std::string files = "\"files\": {";
                   txt.insert(txt.find(files) + files.size(), "\"prefs.json\": null,");
               },
               "the name \"prefs.json\" is given twice in one object"},
        Damage{"ANameGivenTwiceAtTheTop",
               [](Json&, std::string& txt) { txt.insert(1, "\"version\": 1,"); }, "\"version\" is given twice"},
        Damage{"LastSeenNotAMoment",
               [](Json& d, std::string& txt) { d["files"]["LastSeen.json"] = Entry("{\"lastSeen\": \"noon\"}"), Edit(txt); },
               "LastSeen.json is not of the shape"}),
    [](const ::testing::TestParamInfo<Damage>& c) { return std::string(c.param.name); });

// The import as a child process that stops dead before putting its `stopAt`-th file in place,
// as a killed game or a power cut would: no destructor, no clean-up.
int gReplacing = 0, gStopAt = 0;
void StopDead(const std::string&) {
    if (++gReplacing == gStopAt) _exit(0);
}

TEST_F(SaveArchiveTest, AnImportStoppedInTheMiddleIsFinishedAtTheNextStart) {
    fs::remove(source / "runs.jsonl");  // so that the import also removes a file
    SaveArchive::Export(source, saveFile);
    const std::map<std::string, std::string> old{{"prefs.json", "{\"GoldNumber\": 1.0}"},
                                                 {"runs.jsonl", "{\"seed\": 9}\n"},
                                                 {"LastSeen.json", "{\"lastSeen\": 1}\n"}};
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        SCOPED_TRACE(stopAt);
        fs::remove_all(target);
        fs::create_directory(target);
        for (const auto& [name, bytes] : old) WriteFile(target / name, bytes);
        std::cout.flush();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gStopAt = stopAt;
            try {
                SaveArchive::Import(saveFile, target, StopDead);
            } catch (...) {
                _exit(2);
            }
            _exit(1);  // not reached: the import stops before its last file
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        SaveArchive::FinishInterruptedImports(target);
        for (const std::string& name : SaveArchive::MemberNames()) {
            if (fs::exists(source / name))
                EXPECT_EQ(engine::Storage::ReadAll(target / name), engine::Storage::ReadAll(source / name)) << name;
            else
                EXPECT_FALSE(fs::exists(target / name)) << name;
        }
        // The files it replaced are in the backup, and nothing of the import is left behind.
        int backups = 0;
        for (const auto& entry : fs::directory_iterator(target)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(name.rfind(".import-", 0), 0u) << name;
            if (name.rfind("save-backup-", 0) != 0) continue;
            ++backups;
            for (const auto& [kept, bytes] : old) EXPECT_EQ(engine::Storage::ReadAll(entry.path() / kept), bytes);
        }
        EXPECT_EQ(backups, 1);
    }
}

TEST_F(SaveArchiveTest, AnImportStoppedBeforeItReplacedAnythingLeavesTheDataDirectoryAsItWas) {
    WriteFile(target / "prefs.json", "{\"GoldNumber\": 1.0}");
    const auto before = Snapshot(target);
    // Staged and checked, but stopped before the plan: the staged files are not the player's yet.
    fs::create_directory(target / ".import-4242");
    WriteFile(target / ".import-4242" / "prefs.json", kPrefs);
    SaveArchive::FinishInterruptedImports(target);
    EXPECT_EQ(Snapshot(target), before);
    // A folder whose plan is not an import's is left for the player to look at.
    fs::create_directory(target / ".import-4243");
    WriteFile(target / ".import-4243" / "plan.json", "[1, 2]");
    SaveArchive::FinishInterruptedImports(target);
    EXPECT_TRUE(fs::exists(target / ".import-4243" / "plan.json"));
    EXPECT_EQ(engine::Storage::ReadAll(target / "prefs.json"), "{\"GoldNumber\": 1.0}");
}

// The preferences are checked as the game would read them, without the store's own report of a
// file it keeps aside: that would speak of a staged copy and of a start that does not happen.
TEST_F(SaveArchiveTest, AnImportRefusingItsPreferencesSaysOnlyWhyItRefused) {
    Json doc = ExportedJson();
    doc["files"]["prefs.json"] = Entry("{\"Gold\": [1, 2");
    WriteFile(saveFile, doc.dump());
    const engine::LogCapture log;
    EXPECT_THROW(SaveArchive::Import(saveFile, target), SaveArchive::Refused);
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(Snapshot(target).empty());
}

// A full disk or a run cut off leaves a line of the history damaged; the game reads the history
// leaving it out, so the save of that folder is exported and imported, the line with it, and
// both folders read the same runs.
TEST_F(SaveArchiveTest, AHistoryWithADamagedLineTravelsAndReadsTheSameOnBothSides) {
    const std::string good = Runs().substr(0, Runs().find('\n') + 1);
    WriteFile(source / "runs.jsonl", good + good.substr(0, 40) + "\n" + good + "{\"stage\": " + Nested(1000) + "}\n");
    const RunHistory::Loaded there = RunHistory::Read(source / "runs.jsonl");
    ASSERT_EQ(there.entries.size(), 2u);
    ASSERT_EQ(there.problems.size(), 2u);

    SaveArchive::Export(source, saveFile);
    const engine::LogCapture log;
    const SaveArchive::ImportResult result = SaveArchive::Import(saveFile, target);
    EXPECT_NE(std::find(result.written.begin(), result.written.end(), "runs.jsonl"), result.written.end());
    EXPECT_EQ(engine::Storage::ReadAll(target / "runs.jsonl"), engine::Storage::ReadAll(source / "runs.jsonl"));
    const RunHistory::Loaded here = RunHistory::Read(target / "runs.jsonl");
    ASSERT_EQ(here.entries.size(), there.entries.size());
    for (std::size_t i = 0; i < here.entries.size(); ++i) EXPECT_EQ(here.entries[i].run, there.entries[i].run);
    // Each damaged line is reported by its name in the save, as the game reports it.
    EXPECT_TRUE(log.ContainsSubstring("The save's run history: runs.jsonl line 2 cannot be read and is left out"))
        << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.ContainsSubstring("runs.jsonl line 4 cannot be read and is left out: line 1, column 266"))
        << testing::PrintToString(log.Texts());
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(".import-"), std::string::npos) << line;
}

TEST_F(SaveArchiveTest, ASaveFileLargerThanItsMembersCanBeIsRefusedUnread) {
    // A 200 MB field of no use would otherwise be read whole, and held several times over.
    EXPECT_LT(SaveArchive::MostBytes(), std::size_t{200} << 20);
    EXPECT_GT(SaveArchive::MostBytes(), (SaveArchive::MostBytesOf("runs.jsonl") + 2) / 3 * 4);
    SaveArchive::Export(source, saveFile);
    fs::resize_file(saveFile, SaveArchive::MostBytes() + 1);  // sparse: no disk space taken
    try {
        SaveArchive::Import(saveFile, target);
        FAIL() << "the save was taken";
    } catch (const SaveArchive::Refused& e) {
        EXPECT_NE(
            std::string(e.what()).find("it holds more than " + engine::Storage::SizeText(SaveArchive::MostBytes())),
            std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(Snapshot(target).empty());
}

// What the game would refuse to read is not carried by a save either: the import would refuse it.
TEST_F(SaveArchiveTest, ExportRefusesAFileLargerThanTheGameReads) {
    WriteFile(source / "prefs.json", "{");
    fs::resize_file(source / "prefs.json", SaveArchive::MostBytesOf("prefs.json") + 1);
    try {
        SaveArchive::Export(source, saveFile);
        FAIL() << "exported";
    } catch (const SaveArchive::Refused& e) {
        EXPECT_NE(std::string(e.what()).find("no save was written: cannot read " + (source / "prefs.json").string() +
                                             ": it holds more than 4 MiB"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(saveFile));
}

// The import as a child that the kernel stops dead while it copies the files it will replace into
// the backup (a write past the file size limit ends it, as a kill would): the next start finds no
// backup folder cut short, and the data directory as it was.
TEST_F(SaveArchiveTest, ABackupCutShortByACrashIsNeverLeftAsASaveBackupFolder) {
    SaveArchive::Export(source, saveFile);  // small members
    WriteFile(target / "prefs.json", "{\"GoldNumber\": 1.0}");
    std::string history;
    while (history.size() < 300000) history += Runs().substr(0, Runs().find('\n') + 1);
    WriteFile(target / "runs.jsonl", history);  // larger than the limit the child gets
    const auto before = Snapshot(target);
    std::cout.flush();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit small{200000, 200000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            SaveArchive::Import(saveFile, target);
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    // What the crash left: the staged files and a part of the backup among them.
    bool staged = false;
    for (const auto& entry : fs::directory_iterator(target)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("save-backup-", 0), 0u) << name;
        staged |= name.rfind(".import-", 0) == 0 && fs::exists(entry.path() / "save-backup" / "prefs.json");
    }
    EXPECT_TRUE(staged);

    SaveArchive::FinishInterruptedImports(target);
    EXPECT_EQ(Snapshot(target), before);
}

// A plan beside staged files is read as any file is: one the game did not write is left for the
// player to look at, and a field of another type never stops the start.
TEST_F(SaveArchiveTest, APlanOfAnotherShapeNeitherStopsTheStartNorIsFollowedBlindly) {
    const struct {
        const char* name;
        std::string plan;
        bool finished;
    } cases[] = {
        {"a backup that is not a name", R"({"backup": 5, "remove": []})", true},
        {"nested too deep", "{\"remove\": " + Nested(100000) + "}", false},
        {"larger than a plan can be", "{\"remove\": [], \"backup\": \"" + std::string(5000, 'x') + "\"}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(target);
        fs::create_directory(target);
        WriteFile(target / "prefs.json", "{\"GoldNumber\": 1.0}");
        const fs::path staging = target / ".import-4244";
        fs::create_directory(staging);
        WriteFile(staging / "prefs.json", kPrefs);
        WriteFile(staging / "plan.json", c.plan);
        const engine::LogCapture log;
        SaveArchive::FinishInterruptedImports(target);
        EXPECT_EQ(engine::Storage::ReadAll(target / "prefs.json"), c.finished ? kPrefs : "{\"GoldNumber\": 1.0}");
        EXPECT_EQ(fs::exists(staging), !c.finished);
        for (const std::string& line : log.Texts()) EXPECT_LT(line.size(), 1000u) << line;
    }
}

TEST_F(SaveArchiveTest, ASaveIsNeverWrittenOverTheGameOwnFiles) {
    EXPECT_THROW(SaveArchive::Export(source, source / "prefs.json"), SaveArchive::Refused);
    EXPECT_EQ(engine::Storage::ReadAll(source / "prefs.json"), kPrefs);
}

// The real program: the options, their messages and the exit status.
TEST_F(SaveArchiveTest, TheProgramExportsAndImportsAndRefusesADamagedSave) {
    const auto exported =
        test::RunProgram("--data-dir '" + source.string() + "' --export-save '" + saveFile.string() + "'");
    ASSERT_EQ(exported.status, 0) << exported.output;
    const auto imported =
        test::RunProgram("--data-dir '" + target.string() + "' --import-save '" + saveFile.string() + "'");
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(engine::Storage::ReadAll(target / "runs.jsonl"), Runs());

    std::string text = engine::Storage::ReadAll(saveFile);
    text.resize(text.size() - 40);
    WriteFile(saveFile, text);
    const auto before = Snapshot(target);
    const auto refused =
        test::RunProgram("--data-dir '" + target.string() + "' --import-save '" + saveFile.string() + "'");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("is refused, nothing was changed"), std::string::npos) << refused.output;
    EXPECT_EQ(Snapshot(target), before);

    const auto both = test::RunProgram("--export-save a --import-save b");
    EXPECT_NE(both.status, 0) << both.output;
}

}  // namespace
