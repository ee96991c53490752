// The autoplay bot run as the program: summaries after each run, the table, the CSV rows, the
// progress lines; the same seed and content give the same summaries; bad options are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// Runs the built program with command lines and checks its exit status, its printed text and the
// files it leaves behind. Every test works in a fresh temporary folder, so one test's saves and
// output files stay apart from another's. Captured output is cut into lines here; one helper then
// keeps just the lines that repeat between equal runs, while CSV files are read whole, cut into
// lines the same way and split at commas. Status checks come first and stop the test, printing the
// output, because the later checks search that same output.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the runs came to: every line of the summaries and the table, without the progress lines,
// the log lines (they name the data directory) and the closing speed line (wall-clock figures).
std::string Summaries(const std::string& output) {
    std::string kept;
    // rfind with position 0 matches at the start of the line only, and case counts: a progress
    // line "run 1/3 ..." is dropped, while "Run 1: ..." and the table's heading, which begins with
    // a space, are kept.
    for (const std::string& line : Lines(output))
        if (line.rfind("run ", 0) != 0 && line.rfind("Autoplay: ", 0) != 0 && line.rfind("[", 0) != 0)
            kept += line + "\n";
    return kept;
}

// A file that cannot be opened gives an empty string, not an error, so a missing file shows up in
// the caller's check of the content.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at every comma and knows no quoting, so a quoted cell with a comma in it would become two
// fields. An empty last field is lost as well: "a,b," gives two fields.
std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// Each name is a separate data folder inside the test's own. The arguments are pasted in as they
// are, so callers must put single quotes around the paths they pass.
test::Outcome Autoplay(const test::TempDir& dir, const std::string& name, const std::string& arguments) {
    return test::RunProgram("--autoplay --data-dir '" + (dir / name).string() + "' " + arguments);
}

TEST(Autoplay, TheSameSeedGivesTheSameSummariesAndTheCsvHoldsARowARun) {
    const test::TempDir dir;
    const std::string csv = (dir / "runs.csv").string();
    // The two runs get different data folders, so the second cannot start from gold or levels the
    // first one saved. Only the first writes a CSV, so the comparison below also requires that
    // --csv leaves the summaries unchanged.
    const test::Outcome first = Autoplay(dir, "a", "--runs 3 --seed 11 --csv '" + csv + "'");
    const test::Outcome second = Autoplay(dir, "b", "--runs 3 --seed 11");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    EXPECT_EQ(Summaries(first.output), Summaries(second.output));

    const std::string summaries = Summaries(first.output);
    // Only the first run's stage is fixed, since it starts on a new data folder; the later runs'
    // stages are left open.
    for (const char* expected : {"Run 1: stage 0, ", "Run 2: stage ", "Run 3: stage ", "  Swordsman ", "  Healer ",
                                 " run stage waves", "\n all "})
        EXPECT_NE(summaries.find(expected), std::string::npos) << expected << "\n" << first.output;
    // Searched in the whole output, because Summaries drops the lines that begin with "Autoplay:
    // ".
    EXPECT_NE(first.output.find("Autoplay: 3 runs, "), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("x real time; in the runs themselves "), std::string::npos) << first.output;
    // Not a terminal: the progress comes as plain lines, one as each wave begins.
    EXPECT_NE(first.output.find("\nrun 1/3  wave 1  game time "), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find('\r'), std::string::npos);

    const std::vector<std::string> rows = Lines(ReadFile(csv));
    // The heading and three runs. It must stop the test here, as the loop below indexes rows 1 to
    // 3.
    ASSERT_EQ(rows.size(), 4u) << ReadFile(csv);
    const std::vector<std::string> header = Fields(rows[0]);
    // Column 10 is the highest one read below, so at least 11 are needed; the loop then holds each
    // row to the heading's length.
    ASSERT_GE(header.size(), 11u);
    EXPECT_EQ(header[0], "run");
    EXPECT_EQ(header[2], "waves_completed");
    for (int run = 1; run <= 3; ++run) {
        const std::vector<std::string> row = Fields(rows[static_cast<std::size_t>(run)]);
        ASSERT_EQ(row.size(), header.size()) << rows[static_cast<std::size_t>(run)];
        EXPECT_EQ(row[0], std::to_string(run));
        // The row tells what the summary told.
        const std::string told =
            "Run " + std::to_string(run) + ": stage " + row[1] + ", " + row[2] + " waves completed, ";
        // For example a row starting "2,1,7" must match "Run 2: stage 1, 7 waves completed, ". The
        // comma after the stage keeps stage 1 from matching stage 10.
        EXPECT_NE(summaries.find(told), std::string::npos) << told << "\n" << summaries;
        EXPECT_GT(std::stod(row[9]), 0) << "kills";
        EXPECT_EQ(row[10], "the heroes fell");
    }
}

TEST(Autoplay, TheRunsEarnForTheShopAndTheMetersShowInTheState) {
    const test::TempDir dir;
    // Two runs are the fewest that have a pause between them in which the bot can shop.
    const test::Outcome run = Autoplay(dir, "data", "--runs 2 --seed 5");
    ASSERT_EQ(run.status, 0) << run.output;
    // Between the runs the bot spent the gold it earned: the shop's levels reached the save file.
    const std::string save = ReadFile(dir / "data" / "UpgradeParameters.json");
    EXPECT_NE(save.find("\"Values\""), std::string::npos) << save;

    test::WriteFile(dir / "state.txt",
                    "click MenuStartButton\nadvance 1.5\nclick SkipButton\nadvance 20\nstate\nquit\n");
    // Started on the folder the bot just played in, so the game opens with the bot's save.
    const test::Outcome state =
        test::RunProgram("--headless --seed 5 --log-level warning --data-dir '" + (dir / "data").string() +
                         "' --script '" + (dir / "state.txt").string() + "'");
    ASSERT_EQ(state.status, 0) << state.output;
    const std::vector<std::string> results = test::ResultLines(state.output);
    // Of the six script commands only "state" is expected to give a result line, so results[0] is
    // the state.
    ASSERT_EQ(results.size(), 1u) << state.output;
    // These are pieces of the raw text, so they also fix its compact form without spaces and
    // charmHitsAbsorbed as the Archer's first key.
    for (const char* field : {"\"HeroMeters\":{", "\"Archer\":{\"charmHitsAbsorbed\":", "\"damageDealt\":",
                              "\"wavesCompleted\":", "\"silverEarned\":"})
        EXPECT_NE(results[0].find(field), std::string::npos) << field << "\n" << results[0];
}

TEST(Autoplay, WithoutADisplayTheGamePlaysOneRunAndSaysHowToOpenTheWindow) {
    const test::TempDir dir;
    // The second argument goes before the program: env -u removes both display variables, so the
    // test behaves the same on a desktop and on a machine without a screen.
    const test::Outcome run =
        test::RunProgram("--seed 3 --data-dir '" + (dir / "data").string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("No display is available"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("where a display is available"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("to play without a window run: herodefence --headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Run 1: stage 0, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Autoplay: 1 run, "), std::string::npos) << run.output;
}

// Without a display and without --data-dir, the run the game plays by itself is played in a
// temporary folder of its own, said and removed at the end: the player's saved game (here under
// XDG_DATA_HOME) is left as it was, or not made at all when there was none.
TEST(Autoplay, WithoutADisplayOrDataFolderTheRunLeavesThePlayersSaveAlone) {
    const struct {
        const char* what;
        const char* display;  // "": unset
        bool playerHasASave;
    } cases[] = {
        {"no display, a saved game", "", true},
        {"no display, no saved game yet", "", false},
        {"an empty DISPLAY", "''", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir dir;
        const std::filesystem::path player = dir / "xdg" / "herodefence";
        const std::string save = R"({"GoldNumber":500.0,"stage":0})";
        if (c.playerHasASave) {
            std::filesystem::create_directories(player);
            test::WriteFile(player / "prefs.json", save);
        }
        std::filesystem::create_directories(dir / "tmp");
        // An empty string takes the -u branch; "''" is two quote characters that the shell turns
        // into a DISPLAY that is set but empty. This piece must stand before the XDG_DATA_HOME
        // assignment, because env takes its options before any NAME=value.
        const std::string display = *c.display ? std::string(" DISPLAY=") + c.display : std::string(" -u DISPLAY");
        const test::Outcome run = test::RunProgram(
            "--seed 3", "env -u WAYLAND_DISPLAY -u HERODEFENCE_DATA_DIR" + display + " XDG_DATA_HOME='" +
                            (dir / "xdg").string() + "' TMPDIR='" + (dir / "tmp").string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        // Only the beginning of the folder's name is checked; what follows the last dash is left
        // open.
        const std::string folder = (dir / "tmp" / "herodefence-autoplay-").string();
        EXPECT_NE(run.output.find("No display is available ("), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("playing one autoplay run headless instead in the temporary data folder " + folder),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("removed when it ends (the game's own data folder is left untouched)"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Run 1: stage 0, "), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the temporary folder is removed";
        if (c.playerHasASave) {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(player))
                names.push_back(entry.path().filename().string());
            // The whole listing is compared, so an extra file beside the save fails the test too.
            EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
            EXPECT_EQ(ReadFile(player / "prefs.json"), save);
        } else {
            // The test made nothing under xdg in this case, so even an empty folder there would
            // have come from the run.
            EXPECT_FALSE(std::filesystem::exists(dir / "xdg")) << "no data folder is made for the player";
        }
    }
}

TEST(Autoplay, MistakenOptionsAreRefused) {
    const test::TempDir dir;
    // The script really exists, so its case is refused for the combination with --autoplay and not
    // for a missing file.
    test::WriteFile(dir / "s.txt", "frames 1\n");
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // The run counts 0 and 1000001 lie just outside the accepted 1 to 1000000; 0x10, 1e3 and 2.0
    // are numbers in other notations, which must not be read as 16, 1000 or 2. The last case names
    // a folder that was never made.
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--runs 2" + data, "--runs requires --autoplay"},
        {"--headless --csv x.csv" + data, "--csv requires --autoplay"},
        {"--autoplay --runs 0" + data, "--runs: '0' is not a number of runs: a whole number from 1 to 1000000"},
        {"--autoplay --runs 0x10" + data, "--runs: '0x10' is not a number of runs"},
        {"--autoplay --runs 1e3" + data, "--runs: '1e3' is not a number of runs"},
        {"--autoplay --runs 2.0" + data, "--runs: '2.0' is not a number of runs"},
        {"--autoplay --runs 1000001" + data, "--runs: '1000001' is not a number of runs"},
        {"--autoplay --csv ''" + data, "--csv: the file name is empty"},
        {"--autoplay --curves ''" + data, "--curves: the file name is empty"},
        {"--autoplay --runs 2 --jobs 0x2" + data, "--jobs: '0x2' is not a number of worker processes"},
        {"--autoplay --fps 9" + data,
         "--fps: '9' is not a frame rate the game plays at: a whole number from 10 to 1000"},
        {"--autoplay --script '" + (dir / "s.txt").string() + "'" + data, "--autoplay plays by itself"},
        {"--autoplay --csv '" + (dir / "no" / "such" / "folder.csv").string() + "'" + data, "cannot write"},
    };
    for (const auto& c : cases) {
        const test::Outcome run = test::RunProgram(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments << "\n" << run.output;
        // Any non-zero status would pass the check above, so the message is what proves the
        // refusal had the expected reason.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(Autoplay, ARecordedAutoplayRunReplaysToTheSameRun) {
    const test::TempDir dir;
    const std::string recording = (dir / "autoplay.jsonl").string();
    const test::Outcome played = Autoplay(dir, "data", "--seed 13 --record '" + recording + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    // Only the recording is passed, without the seed or data folder of the first run, so the
    // replay has to get what it needs from the file.
    const test::Outcome replayed = test::RunProgram("--replay '" + recording + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const std::vector<std::string> results = test::ResultLines(replayed.output);
    ASSERT_FALSE(results.empty()) << replayed.output;
    // The replay ends where the bot left the game: in the menu, the finished run's meters kept.
    const nlohmann::json state = nlohmann::json::parse(results.back());
    const nlohmann::json& meters = state.at("HeroMeters");
    const std::string told = "Run 1: stage " + std::to_string(meters.at("stage").get<int>()) + ", " +
                             std::to_string(meters.at("wavesCompleted").get<int>()) + " waves completed, ";
    EXPECT_NE(played.output.find(told), std::string::npos) << told << "\n" << played.output;
    // The leading comma and space keep 5 kills from matching "15 kills", and the line break
    // requires the count to end its line.
    EXPECT_NE(played.output.find(", " + std::to_string(meters.at("enemiesKilled").get<int>()) + " kills\n"),
              std::string::npos)
        << played.output;
    // The summary shows whole numbers, so the meter's fraction is rounded before comparing. The
    // number is right-aligned in nine places: 1234 gets five spaces in front. The min caps the
    // length at 9, since a longer number would otherwise make the unsigned subtraction wrap round
    // to a huge count.
    const long long archerDamage = std::llround(meters.at("Archer").at("damageDealt").get<double>());
    EXPECT_NE(played.output.find("  Archer    " +
                                 std::string(9 - std::min<std::size_t>(9, std::to_string(archerDamage).size()), ' ') +
                                 std::to_string(archerDamage)),
              std::string::npos)
        << archerDamage << "\n"
        << played.output;
}

}  // namespace
