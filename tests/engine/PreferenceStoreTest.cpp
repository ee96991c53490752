/*
 * Checks how the preference store loads, buffers and writes its JSON file, and what it does when
 * the file or the disk fails it. A test opens a store on a path in a temporary folder, changes
 * values in memory, drives saving through Save, Tick and Flush, and then reads the outcome back
 * through a second store or as raw bytes. Time reaches the store through the numbers given to
 * Tick, so save spacing is tested without sleeping. Write failures are armed in Storage rather
 * than in a store, and captured log lines show what was reported.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Storage.h"
#include "support/TempDir.h"

namespace {

using engine::PreferenceStore;

// Replaces whatever the path held. Binary mode keeps the bytes as given, and the unnamed stream
// closes at the end of the statement, so a store opened next sees the whole content.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The member order matters: file is built from dir, so dir has to be declared first. The log
// capture is in place before a test body opens its store, so messages from loading are caught as
// well.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // An armed failure belongs to Storage, not to the test, and a count of -1 keeps it armed.
    // Resetting it here, which also happens after a failed ASSERT, stops it from breaking the
    // saves of the next test.
    ~PreferenceStoreTest() override { engine::Storage::FailNextWrite(engine::Storage::FailAt::Nothing); }
    test::TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    engine::LogCapture log;
};

// A type mismatch acts like a missing key and yields the fallback. Numbers are the exception:
// GetFloat takes the whole number 3 as 3.0, while GetInt turns down 0.5 rather than rounding it.
TEST_F(PreferenceStoreTest, KeysNeverWrittenOrOfAnotherTypeReadAsDefaults) {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    store.SetString("name", "Hero");
    store.SetInt("gold", 3);
    store.SetFloat("ratio", 0.5f);
    EXPECT_EQ(store.GetInt("name"), 0);
    EXPECT_EQ(store.GetFloat("name"), 0.0f);
    EXPECT_EQ(store.GetString("gold"), "");
    EXPECT_EQ(store.GetInt("ratio", 7), 7) << "a fraction is no whole number";
    EXPECT_EQ(store.GetFloat("gold"), 3.0f) << "a whole number is a number of any kind";
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.HasKey("name"));
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsThroughTheFile) {
    {
        PreferenceStore store(file);
        store.SetInt("level", 12);
        store.SetInt("negative", -4);
        store.SetFloat("volume", 10.0f);
        store.SetFloat("ratio", 0.1f);
        // 1e20 is whole but beyond any 64-bit integer, so it survives only if it is written and
        // parsed as a floating-point number.
        store.SetFloat("big", 1e20f);
        store.SetString("text", "Привет, \"hero\"");
        store.Flush();
    }
    PreferenceStore reread(file);
    EXPECT_EQ(reread.GetInt("level"), 12);
    EXPECT_EQ(reread.GetInt("negative"), -4);
    EXPECT_EQ(reread.GetFloat("volume"), 10.0f);
    // If 10.0 were written as 10, GetFloat would still return the right value, so the type in the
    // parsed JSON has to be checked separately.
    EXPECT_TRUE(reread.ToJson()["volume"].is_number_float()) << "a float stays a float";
    EXPECT_EQ(reread.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(reread.GetFloat("big"), 1e20f);
    EXPECT_EQ(reread.GetString("text"), "Привет, \"hero\"");
    EXPECT_TRUE(reread.quarantined().empty());
}

// JSON has no notation for NaN or infinity. The refused set leaves the key as it was: speed keeps
// its earlier 2.0, and far, which had no value before, does not come into being.
TEST_F(PreferenceStoreTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    {
        PreferenceStore store(file);
        store.SetFloat("speed", 2.0f);
        store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("far", std::numeric_limits<float>::infinity());
        store.Flush();
    }
    PreferenceStore reread(file);
    EXPECT_TRUE(reread.quarantined().empty());
    EXPECT_EQ(reread.GetFloat("speed"), 2.0f);
    EXPECT_FALSE(reread.HasKey("far"));
    EXPECT_TRUE(log.ContainsSubstring("Preference speed not set"));
}

TEST_F(PreferenceStoreTest, NothingIsWrittenWhenNothingChanged) {
    PreferenceStore store(file);
    store.Save();
    store.Flush();
    EXPECT_EQ(store.writeCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    store.SetInt("a", 1);
    store.Flush();
    EXPECT_EQ(store.writeCount(), 1);
    store.SetInt("a", 1);  // the same value again
    // Ten seconds is well past the save spacing, so the absent write can only come from the value
    // being unchanged, not from a save still waiting its turn.
    store.Tick(10.0);
    store.Save();
    store.Flush();
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(PreferenceStoreTest, SavesAreCoalescedToOneWritePerQuarterSecond) {
    PreferenceStore store(file);
    store.Tick(1.0);
    store.SetInt("n", 1);
    store.Save();
    EXPECT_EQ(store.writeCount(), 1);  // the first save goes out at once

    // A save asked for every frame for a while: writes stay 0.25 s apart.
    double last = 1.0;
    int writesBefore = store.writeCount();
    for (int frame = 1; frame <= 60; ++frame) {
        const double now = 1.0 + frame / 60.0;
        // Tick carries out the save left waiting by earlier frames. At frame 15 (1.25 s) it writes
        // 15, the value set in frame 14; the 16 set just afterwards then waits for frame 30. That
        // makes four writes in the loop on top of the first.
        store.Tick(now);
        store.SetInt("n", frame + 1);
        store.Save();
        if (store.writeCount() != writesBefore) {
            // The small allowance absorbs floating-point rounding in the computed frame times.
            EXPECT_GE(now - last, PreferenceStore::kMinSaveSpacing - 1e-9);
            last = now;
            writesBefore = store.writeCount();
        }
    }
    EXPECT_EQ(store.writeCount(), 5);  // at 1.0, 1.25, 1.5, 1.75, 2.0

    // The change of the last frame had to wait; a later tick carries it out.
    EXPECT_TRUE(store.dirty());
    // The last write was at 2.0, so 2.2 is too early and 2.25 is the first moment allowed. The
    // value then written is 61, set in frame 60.
    store.Tick(2.2);
    EXPECT_EQ(store.writeCount(), 5);
    store.Tick(2.25);
    EXPECT_EQ(store.writeCount(), 6);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 61);
}

// Tick only carries out saves that were asked for. A changed value alone stays in memory, however
// much time passes, until Save or Flush is called.
TEST_F(PreferenceStoreTest, ChangesWithoutASaveRequestWaitForFlush) {
    PreferenceStore store(file);
    store.SetInt("n", 1);
    store.Tick(5.0);
    EXPECT_EQ(store.writeCount(), 0);
    store.Flush();
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
    // The cases fail for different reasons: cut-off text, no JSON at all, a list instead of an
    // object at the top, a byte that is not UTF-8, a NaN literal and an empty file. The last two
    // are well-formed JSON and are refused for depth and size alone; the padding by itself fills
    // the limit, so the text around it goes over.
    const std::string cases[] = {
        "{\"gold\": 12, \"name\": \"He", "garbage \x01\x02", "[1, 2, 3]", "{\"gold\": 1, \"name\": \"caf\xe9\"}",
        "{\"gold\": NaN}", "",
        // Copying or printing a value this deep would overflow the stack.
        "{\"gold\": 1, \"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
        // Far more than the game writes.
        "{\"gold\": 1, \"pad\": \"" + std::string(PreferenceStore::kMostFileBytes, 'x') + "\"}"};
    for (const std::string& bytes : cases) {
        WriteFile(file, bytes);
        log.Clear();
        PreferenceStore store(file);
        // Several cases hold a readable gold entry before the damage. It must not be salvaged: the
        // file is taken whole or not at all.
        EXPECT_FALSE(store.HasKey("gold")) << bytes;
        ASSERT_FALSE(store.quarantined().empty()) << bytes;
        EXPECT_NE(store.quarantined().string().find("prefs.json.corrupt-"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(engine::Storage::ReadAll(store.quarantined()), bytes);
        // This has to be an ASSERT because the checks below index the first line. One line per bad
        // file also means that the load reports the problem once.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;

        // Saving afterwards writes a new file and leaves the kept-aside one alone.
        store.SetInt("gold", 1);
        store.Flush();
        EXPECT_EQ(engine::Storage::ReadAll(store.quarantined()), bytes);
    }
    // Two unreadable files in the same second are both kept.
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(kept, std::size(cases));
}

// Top-level keys get a line each, but a nested value stays on its key's line. The list here is 200
// levels deep, and the exact comparison of the saved text would show any line break or space added
// inside it.
TEST_F(PreferenceStoreTest, AKeptNestedValueIsWrittenBackAsCompactAsItCame) {
    // Indented level by level, a nested list grows with the square of its depth.
    const std::string nested = std::string(200, '[') + "7" + std::string(200, ']');
    WriteFile(file, "{\"gold\": 12, \"nested\": " + nested + "}");
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.quarantined().empty());
        EXPECT_EQ(store.GetInt("gold"), 12);
        store.SetInt("gold", 13);
        ASSERT_TRUE(store.Flush()) << store.saveError();
    }
    const std::string saved = engine::Storage::ReadAll(file);
    EXPECT_EQ(saved, "{\n  \"gold\": 13,\n  \"nested\": " + nested + "\n}\n");
    // The warning about the kept value is cut short too.
    for (const std::string& line : log.Texts()) EXPECT_LT(line.size(), 600u) << line;
    EXPECT_TRUE(log.ContainsSubstring("key nested holds"));
}

TEST_F(PreferenceStoreTest, TheFileKeepsItsLayoutOfOneKeyALine) {
    PreferenceStore store(file);
    EXPECT_EQ(store.FileText(), "{}\n");
    store.SetFloat("GoldNumber", 10);
    store.SetInt("stage", 2);
    store.SetString("name", "Ёжик \"7\"");
    EXPECT_EQ(store.FileText(), "{\n  \"GoldNumber\": 10.0,\n  \"name\": \"Ёжик \\\"7\\\"\",\n  \"stage\": 2\n}\n");
    // The match with an indented dump holds because these values are all scalars; a nested value
    // would be spread over lines by dump but not by FileText.
    EXPECT_EQ(store.FileText(), store.ToJson().dump(2) + "\n") << "as an indented dump writes scalars";
}

// The first save must succeed before the failure is armed, so that there is an old value, 1, to
// find intact on disk afterwards. A failed save leaves the store dirty and does not raise
// writeCount.
TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndRetriedLater) {
    PreferenceStore store(file);
    store.SetInt("n", 1);
    store.Flush();
    store.SetInt("n", 2);
    engine::Storage::FailNextWrite(engine::Storage::FailAt::Sync);
    store.Tick(1.0);
    store.Save();
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(log.ContainsSubstring("Preferences could not be saved"));
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 1);
    store.Tick(1.1);  // not hammered every frame
    EXPECT_EQ(store.writeCount(), 1);
    // The failed attempt at 1.0 starts the spacing too: 1.1 is too soon for a retry, while 1.3 is
    // past the quarter second. No new Save call is needed.
    store.Tick(1.3);
    EXPECT_EQ(store.writeCount(), 2);
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 2);
}

}  // namespace

namespace {

using nlohmann::json;

// What a value of the file reads as and what a later save writes back for it.
struct DamagedValue {
    const char* name;
    const char* stored;  // the JSON text of the value in the file
    int asInt;           // read with fallback -7
    float asFloat;       // read with fallback -7
    bool reported;       // a warning names the key
};
// ctest lists the case by its name, not by its bytes.
void PrintTo(const DamagedValue& c, std::ostream* out) { *out << c.name; }

// Runs the same test body once per table row, each time with a fresh folder and log. It needs no
// reset of Storage because its test arms no failure.
class DamagedPreferenceValues : public ::testing::TestWithParam<DamagedValue> {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    engine::LogCapture log;
};

TEST_P(DamagedPreferenceValues, CostOnlyTheirKeyAndAreWrittenBackAsFound) {
    const DamagedValue& c = GetParam();
    // The damaged value sits between two good ones, so the checks cover keys on both sides of it.
    WriteFile(file, std::string("{\"DiamondNumber\": 5.5, \"Damaged\": ") + c.stored + ", \"stage\": 2}");
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.quarantined().empty());
        EXPECT_TRUE(store.readError().empty());
        EXPECT_EQ(store.GetInt("Damaged", -7), c.asInt);
        EXPECT_EQ(store.GetFloat("Damaged", -7), c.asFloat);
        EXPECT_EQ(store.GetFloat("DiamondNumber"), 5.5f) << "the other keys load";
        EXPECT_EQ(store.GetInt("stage"), 2);
        EXPECT_EQ(log.ContainsSubstring("key Damaged holds"), c.reported) << testing::PrintToString(log.Texts());
        if (c.reported) {
            EXPECT_TRUE(log.ContainsSubstring(file.string()));
        }

        store.SetInt("stage", 3);  // some other change is saved
        ASSERT_TRUE(store.Flush()) << store.saveError();
    }
    const json saved = json::parse(engine::Storage::ReadAll(file));
    // Limits and fallbacks apply to reading only. A stored 3000000000 reads as the largest int,
    // yet the save must put 3000000000 back, not the clamped number.
    EXPECT_EQ(saved["Damaged"], json::parse(c.stored)) << saved.dump();
    EXPECT_EQ(saved["stage"], 3);
    EXPECT_EQ(saved["DiamondNumber"], 5.5);
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Integers outside the int range are clamped, but 1e39, too large for a float, gives the fallback
// for both getters. A fraction or a text is an ordinary stored value and brings no warning; null,
// lists, objects and flags do. The row names become test names, so they must be unique and use
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPreferenceValues,
    ::testing::Values(
        // What most JSON tools write for a float key that happens to be whole.
        DamagedValue{"WholeNumberForAFloat", "120", 120, 120.0f, false},
        DamagedValue{"WholeFloatForAnInt", "12.0", 12, 12.0f, false},
        DamagedValue{"FractionForAnInt", "12.5", -7, 12.5f, false},
        DamagedValue{"IntPastTheTop", "3000000000", kIntMax, 3e9f, true},
        DamagedValue{"IntPastTheBottom", "-3000000000", kIntMin, -3e9f, true},
        DamagedValue{"LargestUnsigned", "18446744073709551615", kIntMax, 1.8446744e19f, true},
        DamagedValue{"FloatPastItsRange", "1e39", -7, -7.0f, true},
        DamagedValue{"NegativeFloatPastItsRange", "-1e39", -7, -7.0f, true},
        DamagedValue{"NaNAsText", "\"NaN\"", -7, -7.0f, false}, DamagedValue{"Null", "null", -7, -7.0f, true},
        DamagedValue{"List", "[1, 2]", -7, -7.0f, true}, DamagedValue{"Object", "{\"a\": 1}", -7, -7.0f, true},
        DamagedValue{"Flag", "true", -7, -7.0f, true}),
    [](const ::testing::TestParamInfo<DamagedValue>& tested) { return std::string(tested.param.name); });

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndLaterSavesStillReachTheDisk) {
    PreferenceStore store(file);
    store.SetFloat("GoldNumber", 10);
    ASSERT_TRUE(store.Flush());
    // In order: a lead byte without its followers, a three-byte sequence cut short, an overlong
    // form of the slash, a surrogate (U+D800), and U+110000, one past the last code point.
    const std::string bad[] = {"caf\xe9", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const std::string& text : bad) {
        log.Clear();
        EXPECT_FALSE(store.SetString("name", text)) << testing::PrintToString(text);
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_TRUE(log.ContainsSubstring("Preference name not set: the text is not valid UTF-8")) << log.Texts()[0];
        EXPECT_FALSE(store.SetInt(text, 1)) << "nor as a key";
    }
    // The game goes on storing, and every save gets there.
    store.SetFloat("GoldNumber", 60);
    EXPECT_TRUE(store.SetString("name", "Кафе ☕ 😀"));
    ASSERT_TRUE(store.Flush()) << store.saveError();
    PreferenceStore reread(file);
    EXPECT_EQ(reread.GetFloat("GoldNumber"), 60.0f);
    EXPECT_EQ(reread.GetString("name"), "Кафе ☕ 😀");
}

TEST_F(PreferenceStoreTest, FailedSavesAreReportedLoggedOncePerCauseAndKeptUntilTheyGetThrough) {
    PreferenceStore store(file);
    store.SetInt("gold", 1);
    ASSERT_TRUE(store.Flush());

    engine::Storage::FailNextWrite(engine::Storage::FailAt::Write, -1);  // the disk is full
    store.SetInt("gold", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(store.saveError().find("No space left on device"), std::string::npos) << store.saveError();
    // No Save is called here: the failed Flush leaves its request pending, and Tick keeps retrying
    // it.
    for (int frame = 1; frame <= 120; ++frame) store.Tick(frame / 60.0);  // retried for two seconds
    EXPECT_EQ(log.Count(log.Lines()[0].text), 1) << "logged once, not at every retry";
    EXPECT_EQ(store.GetInt("gold"), 2) << "the player's data in memory is kept";
    EXPECT_EQ(PreferenceStore(file).GetInt("gold"), 1) << "the old file is whole";

    engine::Storage::FailNextWrite(engine::Storage::FailAt::Sync, -1);  // another cause is logged too
    store.Tick(3.0);
    EXPECT_TRUE(log.ContainsSubstring("sync failed"));
    // Exactly two lines, one per cause, so the retries in between added nothing.
    EXPECT_EQ(log.Lines().size(), 2u);

    engine::Storage::FailNextWrite(engine::Storage::FailAt::Nothing);  // space again
    store.Tick(4.0);
    EXPECT_TRUE(store.saveError().empty());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PreferenceStore(file).GetInt("gold"), 2);
    EXPECT_TRUE(log.ContainsSubstring("Preferences saved again"));
}

// Unlike a corrupt file, one that cannot be read may be perfectly good, so it is not moved. The
// store still works in memory, but Flush keeps failing for as long as it lives with that read
// error.
TEST_F(PreferenceStoreTest, IntactFileThatCannotBeReadIsLeftWhereItIsAndNeverSavedOver) {
    // A folder where the file should be stands for any file the game may not read.
    std::filesystem::create_directory(file);
    WriteFile(file / "inside", "the player's");
    PreferenceStore store(file);
    EXPECT_NE(store.readError().find("it is a folder, not a file"), std::string::npos) << store.readError();
    EXPECT_TRUE(store.quarantined().empty()) << "not moved aside";
    EXPECT_TRUE(log.ContainsSubstring("nothing will be saved over it"));

    store.SetInt("gold", 5);
    EXPECT_EQ(store.GetInt("gold"), 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(store.saveError().find("could not be read at start"), std::string::npos) << store.saveError();
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(engine::Storage::ReadAll(file / "inside"), "the player's");
}

TEST_F(PreferenceStoreTest, StartRemovesTemporaryFilesOfInterruptedSavesAndNoOtherFile) {
    const pid_t gone = ::fork();
    // The child leaves through _exit so that it does not run the test program's exit handlers or
    // flush its copied output buffers.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // Waiting for the child releases its process id; until then a finished child still occupies
    // it. The parent of the test process serves as an id that is in use.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    const std::string stale[] = {"prefs.json.tmp-" + dead + "-0", "prefs.json.tmp-" + dead + "-17"};
    // Only the full pattern of file name, dead process id and number may be removed. The near
    // misses have a live id, an extra ending, an id that is not a number, another file's name, or
    // no final number.
    const std::string kept[] = {
        "prefs.json.tmp-" + alive + "-3",  // another copy of the game is saving
        "prefs.json.tmp-" + dead + "-1.bak", "prefs.json.tmp-x-1",    "other.json.tmp-" + dead + "-1",
        "prefs.json.corrupt-1700000000",     "prefs.json.tmp-" + dead};
    for (const auto& name : stale) WriteFile(dir / name, "half a save");
    for (const auto& name : kept) WriteFile(dir / name, "keep");
    WriteFile(file, "{\"gold\": 3}");

    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("gold"), 3);
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
}

}  // namespace
