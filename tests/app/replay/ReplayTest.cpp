// A run recorded with --record plays again with --replay, headless, and ends in the same state;
// a recording made with other content, or torn, or of the wrong shape, is refused naming the file
// and the field.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/InputRecording.h"
#include "app/replay/Replay.h"
#include "engine/Storage.h"
#include "support/ProcessState.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using test::RunProgram;
using test::WriteFile;

// The last `state` a run printed.
std::string LastState(const std::string& output) {
    std::string last;
    for (const std::string& result : test::ResultLines(output))
        if (result.rfind("{", 0) == 0) last = result;
    return last;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

constexpr const char* kLevels = R"({
    "CurrencyParameters": {"Keys": [0], "Values": [2]},
    "StandartHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [1], "Values": [2]}]},
    "SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []}})";

class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() {
        fs::create_directory(data);
        // A player with progress: the replay must start from it, not from a first start.
        WriteFile(data / "prefs.json", R"({"GoldNumber": 900.0, "DiamondsNumber": 40.0})");
        WriteFile(data / "UpgradeParameters.json", kLevels);
    }

    test::Outcome Record(const std::string& script, const std::string& more = "") {
        WriteFile(dir / "play.txt", script);
        return RunProgram("--headless --seed 11 --data-dir '" + data.string() + "' --record '" + recording.string() +
                          "' --script '" + (dir / "play.txt").string() + "' " + more);
    }
    test::Outcome Replay(const std::string& more = "") {
        return RunProgram("--replay '" + recording.string() + "' " + more);
    }

    test::TempDir dir;
    fs::path data = dir / "data";
    fs::path recording = dir / "run.jsonl";
};

constexpr const char* kPlay =
    "click MenuStartButton\n"
    "advance 2\n"
    "debug start-wave\n"
    "advance 12\n"
    "click PauseButton\n"
    "advance 1\n"
    "click ContinueButton\n"
    "debug damage-enemies 5\n"
    "advance 6.5\n"
    "state\n"
    "get SilverGoldManager.CurrentSilverNumber\n"
    "clock +3600\n"
    "frames 1\n"
    "get IdleChestManager.storedGold\n"
    "set-pref Replayed string yes it is\n"
    "debug damage-heroes 100000\n"
    "advance 3\n"
    "click EndGameButton\n"
    "advance 1\n"
    "click ChestOpenButton\n"
    "click ChestClaimButton\n"
    "frames 7\n"
    "state\n";

TEST_F(ReplayTest, ARecordedScriptReplaysHeadlessToAnEqualStateAndLeavesThePlayerFilesAlone) {
    const test::Outcome recorded = Record(kPlay);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::string expected = LastState(recorded.output);
    ASSERT_FALSE(expected.empty()) << recorded.output;
    // The hour on the clock filled the chest (claimed later): the clock is part of the run.
    const std::vector<std::string> results = test::ResultLines(recorded.output);
    ASSERT_GE(results.size(), 4u) << recorded.output;
    EXPECT_NE(results[results.size() - 2], "0") << recorded.output;
    const std::string playerPrefs = engine::Storage::ReadAll(data / "prefs.json");

    const test::Outcome replayed = Replay();
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(LastState(replayed.output), expected);
    EXPECT_NE(replayed.output.find("[info] replayed "), std::string::npos) << replayed.output;
    // Only the final state is printed: the commands' own results belong to the recorded run.
    EXPECT_EQ(test::ResultLines(replayed.output).size(), 1u) << replayed.output;
    EXPECT_EQ(engine::Storage::ReadAll(data / "prefs.json"), playerPrefs);

    // The same recording again, into a folder it is given: the same state, the recorded start there.
    const test::Outcome again = Replay("--data-dir '" + (dir / "replayed").string() + "'");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(LastState(again.output), expected);
    EXPECT_NE(engine::Storage::ReadAll(dir / "replayed" / "prefs.json").find("yes it is"), std::string::npos);
    // A folder with files in it is not played over.
    const test::Outcome notEmpty = Replay("--data-dir '" + data.string() + "'");
    EXPECT_EQ(notEmpty.status, 1) << notEmpty.output;
    EXPECT_NE(notEmpty.output.find("is not empty"), std::string::npos) << notEmpty.output;
    EXPECT_EQ(engine::Storage::ReadAll(data / "prefs.json"), playerPrefs);
}

TEST_F(ReplayTest, TheRecordingHoldsTheStartAndEveryCommandThatChangesTheGameWithItsFrame) {
    ASSERT_EQ(Record("advance 1\nstate\nget IdleChestManager.minutes\ndebug add-gold 5\nframes 3\nquit\n").status, 0);
    const std::vector<std::string> lines = Lines(engine::Storage::ReadAll(recording));
    ASSERT_EQ(lines.size(), 5u) << Joined(lines);
    const nlohmann::json header = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(header["seed"], 11);
    EXPECT_EQ(header["fps"], 60);
    EXPECT_EQ(header["content"].get<std::string>().size(), 16u);
    EXPECT_FALSE(header["files"]["prefs.json"].is_null());
    EXPECT_TRUE(header["files"]["runs.jsonl"].is_null());
    EXPECT_EQ(lines[1], R"({"frames":60})");
    EXPECT_EQ(lines[2], R"({"frame":60,"command":"debug add-gold 5"})");
    EXPECT_EQ(lines[3], R"({"frames":3})");
    EXPECT_EQ(lines[4], R"({"end":63})");
}

// The bot plays through the driver's commands, so its runs are recorded like a script's; the
// replay ends where the bot's runs ended: the files the game saved at the end are the same bytes.
TEST_F(ReplayTest, ARecordedAutoplayRunReplaysToTheSameEnd) {
    const test::Outcome played = RunProgram("--autoplay --runs 2 --seed 3 --data-dir '" + data.string() +
                                            "' --record '" + recording.string() + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    const fs::path replayed = dir / "replayed";
    const test::Outcome replay = Replay("--data-dir '" + replayed.string() + "'");
    ASSERT_EQ(replay.status, 0) << replay.output;
    for (const char* name : {"prefs.json", "UpgradeParameters.json", "runs.jsonl", "LastSeen.json"})
        EXPECT_EQ(engine::Storage::ReadAll(replayed / name), engine::Storage::ReadAll(data / name)) << name;
    // The bot spent gold between the runs: the upgrade levels differ from those it started with.
    EXPECT_NE(engine::Storage::ReadAll(data / "UpgradeParameters.json"), kLevels);
    const nlohmann::json state = nlohmann::json::parse(LastState(replay.output));
    const nlohmann::json prefs = nlohmann::json::parse(engine::Storage::ReadAll(data / "prefs.json"));
    EXPECT_EQ(state["SilverGoldManager"]["GoldNumber"], prefs["GoldNumber"]);
}

TEST_F(ReplayTest, ARecordingMadeWithOtherContentIsRefused) {
    ASSERT_EQ(Record("click MenuStartButton\nadvance 1\nstate\n").status, 0);
    const fs::path assets = dir / "assets";
    fs::copy(HERODEFENCE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const test::Outcome same = Replay("--assets '" + assets.string() + "'");
    EXPECT_EQ(same.status, 0) << same.output;

    // One byte more in one configuration file is other content.
    std::ofstream(assets / "Configs" / "extra.txt") << " ";
    const test::Outcome other = Replay("--assets '" + assets.string() + "'");
    EXPECT_EQ(other.status, 1) << other.output;
    EXPECT_NE(other.output.find(recording.string()), std::string::npos) << other.output;
    EXPECT_NE(other.output.find("was made with other content"), std::string::npos) << other.output;
    EXPECT_EQ(LastState(other.output), "");
}

struct Damage {
    const char* name;
    // Changes the recording's lines.
    void (*apply)(std::vector<std::string>& lines);
    const char* expected;  // part of the refusal: the place and the field
};
// ctest lists the case by its name, not by its bytes.
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class DamagedRecordingTest : public ReplayTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordingTest, IsRefusedNamingTheFileAndTheField) {
    ASSERT_EQ(Record("advance 1\ndebug add-gold 5\nadvance 1\n").status, 0);
    std::vector<std::string> lines = Lines(engine::Storage::ReadAll(recording));
    ASSERT_EQ(lines.size(), 5u);
    GetParam().apply(lines);
    WriteFile(recording, Joined(lines));
    const test::Outcome replayed = Replay();
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_NE(replayed.output.find("the recording " + recording.string()), std::string::npos) << replayed.output;
    EXPECT_NE(replayed.output.find(GetParam().expected), std::string::npos) << replayed.output;
    EXPECT_EQ(LastState(replayed.output), "");
}

void EditHeader(std::vector<std::string>& lines, const char* field, const nlohmann::json& value) {
    nlohmann::json header = nlohmann::json::parse(lines[0]);
    if (value.is_discarded())
        header.erase(field);
    else
        header[field] = value;
    lines[0] = header.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordingTest,
    ::testing::Values(
        Damage{"TornLastLine", [](auto& l) { l.back().resize(5); }, "line 5 cannot be replayed: not JSON"},
        Damage{"NoEndLine", [](auto& l) { l.pop_back(); }, "without its \"end\" line"},
        Damage{"TornHeader", [](auto& l) { l.resize(1), l[0].resize(40); }, "line 1 cannot be replayed"},
        Damage{"Foreign", [](auto& l) { l[0] = R"({"recording": "other"})"; }, "not a herodefence recording"},
        Damage{"NoSeed", [](auto& l) { EditHeader(l, "seed", nlohmann::json::value_t::discarded); },
               "the field \"seed\" is missing"},
        Damage{"NegativeSeed", [](auto& l) { EditHeader(l, "seed", -4); }, "the field \"seed\""},
        Damage{"FpsOutOfRange", [](auto& l) { EditHeader(l, "fps", 0); }, "the field \"fps\""},
        Damage{"StartFileOutsideTheFolder",
               [](auto& l) {
                   EditHeader(l, "files", {{"../../escape.json", "e30="}});
               },
               "../../escape.json"},
        Damage{"StartFileNotBase64",
               [](auto& l) {
                   EditHeader(l, "files", {{"prefs.json", "%%"}});
               },
               "the field \"files.prefs.json\""},
        Damage{"FramesNotANumber", [](auto& l) { l[1] = R"({"frames": "many"})"; },
               "line 2 cannot be replayed: the field \"frames\""},
        Damage{"InputAtAnotherFrame", [](auto& l) { l[2] = R"({"frame": 7, "command": "debug add-gold 5"})"; },
               "line 3 cannot be replayed: the field \"frame\""},
        Damage{"UnknownLine", [](auto& l) { l[2] = R"({"jump": 1})"; },
               "line 3 cannot be replayed: none of the fields"},
        Damage{"EndCountsOtherFrames", [](auto& l) { l[4] = R"({"end": 3})"; }, "the field \"end\""},
        Damage{"MoreAfterTheEnd", [](auto& l) { l.push_back(R"({"frames": 1})"); }, "more after the \"end\" line"},
        Damage{"AFrameTooLong", [](auto& l) { l[1] = R"({"dts": [0.016, 86400]})"; }, "the field \"dts\""},
        Damage{"MicrosecondsNotWhole", [](auto& l) { l[1] = R"({"us": [16000, 16.5]})"; }, "the field \"us\""},
        // The clock holds the years 1970 to 2262; the chest counts minutes from it.
        Damage{"ClockAtTheSmallestNumber", [](auto& l) { EditHeader(l, "clock", INT64_MIN); },
               "line 1 cannot be replayed: the field \"clock\": expected a whole number of clock ticks since 1970"},
        Damage{"ClockBefore1970", [](auto& l) { EditHeader(l, "clock", -1); }, "the field \"clock\""},
        Damage{"ClockPast2262", [](auto& l) { EditHeader(l, "clock", INT64_MAX); }, "the field \"clock\""},
        Damage{"ClockPastAWholeNumber", [](auto& l) { EditHeader(l, "clock", 1e300); }, "the field \"clock\""},
        Damage{"ClockMovedPastTheYears", [](auto& l) { l[2] = R"({"frame": 60, "clock": 1e300})"; },
               "line 3 cannot be replayed: the field \"clock\": expected seconds above 0, within the years"},
        Damage{"FramesForCenturies", [](auto& l) { l[1] = R"({"frames": 1099511627776})"; },
               "line 2 cannot be replayed: the field \"frames\": expected at most 100000000 frames"},
        Damage{"FramesAddingUpPastTheMost",
               [](auto& l) {
                   l[1] = R"({"frames": 60000000})";
                   l[2] = R"({"frame": 60000000, "command": "debug add-gold 5"})";
                   l[3] = R"({"frames": 60000000})";
               },
               "line 4 cannot be replayed: the field \"frames\": expected at most 100000000 frames"},
        Damage{"KeyPastTheIntRange", [](auto& l) { l[2] = R"({"frame": 60, "key": 1099511627776})"; },
               "line 3 cannot be replayed: the field \"key\""},
        Damage{"ANameGivenTwice", [](auto& l) { l[0].insert(1, R"("seed": 1, )"); },
               "line 1 cannot be replayed: the first line is not JSON: the name \"seed\" is given twice"},
        Damage{"ALineNestedTooDeep",
               [](auto& l) { l[2] = R"({"frame": 60, "x": )" + std::string(300, '[') + std::string(300, ']') + "}"; },
               "line 3 cannot be replayed: not JSON (torn?): line 1, column 275: the values nest deeper"}),
    [](const ::testing::TestParamInfo<Damage>& c) { return std::string(c.param.name); });

// Each clock move is within the years the clock holds, but together they would pass its end: the
// replay stops there, naming the file and the line, instead of failing somewhere in the game.
TEST_F(ReplayTest, ClockMovesAddingUpPastTheYearsStopTheReplayNamingTheLine) {
    ASSERT_EQ(Record("advance 1\ndebug add-gold 5\nadvance 1\n").status, 0);
    std::vector<std::string> lines = Lines(engine::Storage::ReadAll(recording));
    ASSERT_EQ(lines.size(), 5u);
    // Three days short of the end of 2262; then a move of five days.
    const auto latest =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::TimePoint::max().time_since_epoch()).count() -
        3 * 86400;
    EditHeader(lines, "clock", static_cast<long long>(latest) * 1'000'000'000LL);
    lines[2] = R"({"frame": 60, "clock": 432000})";
    WriteFile(recording, Joined(lines));
    const test::Outcome replayed = Replay();
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_NE(replayed.output.find("[error] the recording " + recording.string() +
                                   " line 3: the clock cannot be moved: it moves the clock outside the years"),
              std::string::npos)
        << replayed.output;
}

// A replay killed in the middle cannot remove its working folder; the next replay removes those
// of programs that are gone, and nothing else.
TEST_F(ReplayTest, WorkingFoldersLeftByStoppedReplaysAreRemovedAtTheNextOne) {
    ASSERT_EQ(Record("advance 1\n").status, 0);
    const fs::path temporary = dir / "tmp";
    fs::create_directory(temporary);
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string prefix = "herodefence-replay-";
    const fs::path left = temporary / (prefix + std::to_string(gone) + "-AbC123");
    fs::create_directories(left / "data");
    WriteFile(left / "data" / "prefs.json", "{}");
    const fs::path running = temporary / (prefix + std::to_string(::getpid()) + "-XyZ789");
    const fs::path other = temporary / (prefix + "notes");
    const fs::path elsewhere = dir / "elsewhere";
    const fs::path link = temporary / (prefix + std::to_string(gone) + "-Link00");
    for (const fs::path& folder : {running, other, elsewhere}) fs::create_directory(folder);
    WriteFile(elsewhere / "keep.txt", "mine");
    fs::create_directory_symlink(elsewhere, link);

    const test::Outcome replayed =
        RunProgram("--replay '" + recording.string() + "'", "TMPDIR='" + temporary.string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running)) << "its program runs";
    EXPECT_TRUE(fs::exists(other)) << "not a replay's folder";
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(engine::Storage::ReadAll(elsewhere / "keep.txt"), "mine");
    // Its own folder is gone too.
    std::size_t folders = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temporary)) ++folders;
    EXPECT_EQ(folders, 3u);
}

// The window's frames have real, uneven lengths: each one is kept exactly, and the real time a
// capped frame left out moves the clock.
TEST(InputRecordingTest, KeepsEveryFrameLengthExactlyAndTheClockMovesAFrameLeftOut) {
    const test::ProcessState state;
    const test::TempDir dir;
    const engine::Clock::TimePoint start = engine::Clock::Now();
    engine::Clock::Set(start);
    // The window's frames come in whole microseconds; any other length is kept as it is.
    const std::vector<float> lengths = {1.0f / 60, InputRecording::WholeMicroseconds(0.0171234),
                                        InputRecording::WholeMicroseconds(0.0163), 0.25f, 0.0123456789f};
    {
        InputRecording::Start begin;
        begin.fps = 60;
        begin.content = "0123456789abcdef";
        begin.clock = start;
        begin.clockFollowsFrames = true;
        InputRecording recording(dir / "run.jsonl", begin);
        for (const float dt : lengths) recording.Frame(dt);
        recording.MoveClock(2.5);
        recording.Frame(1.0f / 60);
        recording.Focus(false);
        ASSERT_TRUE(recording.End()) << recording.error();
    }
    double expectedSeconds = 2.5 + 1.0f / 60;
    for (const float dt : lengths) expectedSeconds += dt;
    EXPECT_NEAR(std::chrono::duration<double>(engine::Clock::Now() - start).count(), expectedSeconds, 1e-6);

    const std::vector<std::string> lines = Lines(engine::Storage::ReadAll(dir / "run.jsonl"));
    ASSERT_EQ(lines.size(), 8u) << Joined(lines);
    EXPECT_EQ(lines[1], R"({"frames":1})");
    EXPECT_EQ(lines[2], R"({"us":[17123,16300,250000]})");
    std::vector<float> read;
    const nlohmann::json us = nlohmann::json::parse(lines[2]), dts = nlohmann::json::parse(lines[3]);
    for (const auto& length : us["us"]) read.push_back(InputRecording::FromMicroseconds(length.get<long long>()));
    for (const auto& length : dts["dts"]) read.push_back(static_cast<float>(length.get<double>()));
    EXPECT_EQ(read, std::vector<float>(lengths.begin() + 1, lengths.end()));
    EXPECT_EQ(lines[4], R"({"frame":5,"clock":2.5})");
    EXPECT_EQ(lines[5], R"({"frames":1})");
    EXPECT_EQ(lines[6], R"({"frame":6,"focus":false})");
    EXPECT_EQ(lines[7], R"({"end":6})");

    const Replay replay = Replay::Load(dir / "run.jsonl");
    EXPECT_EQ(replay.frameCount(), 6);
    EXPECT_EQ(replay.inputCount(), 2u);
    EXPECT_TRUE(replay.start().clockFollowsFrames);
    EXPECT_EQ(replay.start().clock, start);
}

// A player's run in the window: presses found by the layout's hit test and keys, recorded by
// button name and key code, replay headless to the same state.
TEST_F(ReplayTest, ARunRecordedInTheWindowReplaysHeadless) {
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    WriteFile(dir / "play.txt",
              "frames 5\n"
              // What only looks at the window, or reshapes it, is not the game's to replay.
              "rect MenuStartButton\n"
              "window-size 600 1000\n"
              "ui-report\n"
              "press MenuStartButton\n"
              "advance 2\n"
              "debug start-wave\n"
              "advance 4\n"
              "key Space\n"
              "advance 1\n"
              "key Escape\n"
              "advance 4\n"
              "key 2\n"
              "advance 2\n"
              "state\n");
    const test::Outcome recorded =
        RunProgram("--seed 4 --data-dir '" + data.string() + "' --record '" + recording.string() + "' --script '" +
                       (dir / "play.txt").string() + "'",
                   "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::string text = engine::Storage::ReadAll(recording);
    EXPECT_NE(text.find(R"("click":"MenuStartButton","nth":0)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("key":32,"name":"Space")"), std::string::npos) << text;
    const std::string expected = LastState(recorded.output);
    // The keys paused and continued the run: the wave went on.
    EXPECT_NE(expected.find("\"isGamePaused\":false"), std::string::npos) << expected;

    const test::Outcome replayed = Replay();
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(LastState(replayed.output), expected);
}

}  // namespace
