// The run history: a line a finished run in runs.jsonl, read back with its damaged lines reported
// and left out, and the chart of waves completed drawn from it (the SVG file and the program's
// --history-chart).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/HistoryChartSvg.h"
#include "app/RunHistory.h"
#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "ui/WavesChart.h"

namespace {

// Only the waves and the seed vary, so a test can recognise an entry by its waves. The fractions,
// such as 812.5 and 61.25, are exact in binary, and a written entry can therefore be compared with
// == after reading.
RunHistory::Entry EntryWith(int waves, std::uint64_t seed = 7) {
    RunHistory::Entry entry;
    entry.time = "2026-12-30 10:15:00";
    entry.seed = seed;
    entry.run.stage = 1;
    entry.run.wavesCompleted = waves;
    entry.run.silverEarned = 812.5;
    entry.run.silverSpent = 400;
    entry.run.goldEarned = 61.25;
    entry.run.diamondsEarned = 3;
    entry.run.experienceEarned = 240;
    // 301.75 seconds is the "5:02" of the history page: it rounds to 302, which is 5 times 60 plus
    // 2.
    entry.run.gameSeconds = 301.75;
    entry.run.kills = 90;
    entry.run.endedBy = "the heroes fell";
    // Different heroes get different fields and numbers, so values stored under the wrong hero or
    // field would not compare equal.
    entry.run.heroes[2].directDamage = 1200.5;
    entry.run.heroes[2].splashDamage = 300.25;
    entry.run.heroes[2].icyRainDamage = 90;
    entry.run.heroes[2].kills = 40;
    entry.run.heroes[3].healingDone = 450.5;
    entry.run.heroes[0].charmHitsAbsorbed = 12;
    entry.run.heroes[0].damageTaken = 640.75;
    return entry;
}

std::string ReadFile(const std::filesystem::path& path) { return engine::Storage::ReadAll(path); }

// Reduces a history to its waves in file order, enough to tell which entries survived. The
// reported problems are not looked at here, so callers that care check them separately.
std::vector<int> WavesRead(const RunHistory::Loaded& loaded) {
    std::vector<int> waves;
    for (const auto& e : loaded.entries) waves.push_back(e.run.wavesCompleted);
    return waves;
}

TEST(RunHistory, AnEntryComesBackAsItWasWritten) {
    const test::TempDir dir;
    const auto file = dir / "runs.jsonl";
    EXPECT_TRUE(RunHistory::Read(file).entries.empty()) << "no file yet: an empty history";
    RunHistory::Append(file, EntryWith(6, 1));
    // The largest 64-bit unsigned number: it would not survive a trip through a double or a signed
    // 64-bit integer.
    RunHistory::Append(file, EntryWith(9, 18446744073709551615ull));
    const RunHistory::Loaded loaded = RunHistory::Read(file);
    EXPECT_TRUE(loaded.problems.empty());
    ASSERT_EQ(loaded.entries.size(), 2u);
    // The whole run is compared, heroes included. The entries differ in waves, 6 and 9, so a
    // swapped order would show here.
    EXPECT_EQ(loaded.entries[0].run, EntryWith(6, 1).run);
    EXPECT_EQ(loaded.entries[1].seed, 18446744073709551615ull);
    EXPECT_EQ(loaded.entries[1].time, "2026-12-30 10:15:00");
    const std::string bytes = ReadFile(file);
    // Two runs must give exactly two newlines: each entry ends its own line and has no line break
    // inside.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2) << "one line a run";
}

TEST(RunHistory, ADamagedOrTornLineIsReportedAndLeftOutAndTheOthersLoad) {
    const struct {
        const char* name;
        std::string bad;  // what stands between the good lines (no newline: the file ends in it)
        bool last;
        std::string problem;
    } cases[] = {
        {"a torn last line", R"({"stage":0,"wav)", true, "line 2 is torn (the file ends inside it)"},
        {"a line that is not JSON", "not json\n", false, "line 2 cannot be read"},
        {"a line without a field",
         R"({"stage":0,"waves":3})"
         "\n",
         false, "line 2 cannot be read"},
        {"a field of the wrong type", RunHistory::Line(EntryWith(4)).replace(1, 9, R"("stage":"x")") + "\n", false,
         "line 2 cannot be read"},
    };
    for (const auto& c : cases) {
        const test::TempDir dir;
        const auto file = dir / "runs.jsonl";
        std::string bytes = RunHistory::Line(EntryWith(5)) + "\n" + c.bad;
        // Unless the damage ends the file, a good run of 8 waves follows, to show that reading
        // goes on after a bad line.
        if (!c.last) bytes += RunHistory::Line(EntryWith(8)) + "\n";
        test::WriteFile(file, bytes);
        const RunHistory::Loaded loaded = RunHistory::Read(file);
        // ASSERT, because the next line reads problems[0].
        ASSERT_EQ(loaded.problems.size(), 1u) << c.name;
        EXPECT_NE(loaded.problems[0].find(file.string() + " " + c.problem), std::string::npos) << loaded.problems[0];
        // With the damage last just {5} remains, otherwise {5, 8}.
        const std::vector<int> expected = c.last ? std::vector<int>{5} : std::vector<int>{5, 8};
        EXPECT_EQ(WavesRead(loaded), expected) << c.name;
    }
}

// The file ends without a newline, so plainly appended text would join the torn piece and lose the
// new run too. Append has to end the torn line first.
TEST(RunHistory, ARunAppendedAfterATornLineStartsALineOfItsOwn) {
    const test::TempDir dir;
    const auto file = dir / "runs.jsonl";
    test::WriteFile(file, RunHistory::Line(EntryWith(5)) + "\n" + R"({"stage":0,"wa)");
    RunHistory::Append(file, EntryWith(7));
    const RunHistory::Loaded loaded = RunHistory::Read(file);
    EXPECT_EQ(WavesRead(loaded), (std::vector<int>{5, 7}));
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_NE(loaded.problems[0].find("line 2 cannot be read"), std::string::npos) << loaded.problems[0];
}

// The tops follow the steps 5, 10, 20, 50, 100 and so on: the first one that is not below the
// largest value. So 20 stays at 20 while 21 goes to 50. An empty history still gets an axis to 5,
// and a negative value does not lower it.
TEST(WavesChart, TheAxisEndsAtARoundNumberAndOnlyTheLastFiftyRunsAreDrawn) {
    const struct {
        std::vector<int> waves;
        int top;
    } cases[] = {{{}, 5},    {{3}, 5},   {{5}, 5},    {{6, 2}, 10}, {{11}, 20},
                 {{20}, 20}, {{21}, 50}, {{51}, 100}, {{201}, 500}, {{-3, 4}, 5}};
    for (const auto& c : cases) EXPECT_EQ(WavesChart(c.waves).top(), c.top) << c.waves.size();

    // Sixty runs of 1 to 60 waves: the first ten drop out, so the chart begins with 11.
    std::vector<int> sixty;
    for (int i = 1; i <= 60; ++i) sixty.push_back(i);
    const WavesChart chart(sixty);
    ASSERT_EQ(chart.waves().size(), 50u);
    EXPECT_EQ(chart.waves().front(), 11);
    EXPECT_EQ(chart.top(), 100);
    // Index 49 is the last run drawn, with 60 waves on an axis to 100: 60 / 100 = 0.6.
    EXPECT_FLOAT_EQ(chart.Share(49), 0.6f);
    EXPECT_EQ(chart.Ticks(), (std::vector<int>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(chart.Title(), "Waves completed, last 50 runs");
    EXPECT_EQ(WavesChart({}).Title(), "Waves completed: no finished run yet");
}

TEST(HistoryChartSvg, TheChartOfAFixtureHistoryHasABarARunInOrder) {
    const test::TempDir dir;
    const auto file = dir / "runs.jsonl";
    for (const int waves : {6, 8, 3, 12}) RunHistory::Append(file, EntryWith(waves));
    const WavesChart chart(WavesRead(RunHistory::Read(file)));
    const std::string svg = HistoryChartSvg::Svg(chart);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\"", 0), 0u) << svg;
    EXPECT_NE(svg.find(">Waves completed, last 4 runs</text>"), std::string::npos);
    // The groups are x, y, height, run number and waves, in that order. The pattern fixes the fill
    // colour and the order of the attributes, so a change to how bars are written has to be made
    // here too.
    const std::regex bar(
        R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="[0-9.]+" height="([0-9.]+)" fill="#f2b632"><title>run (\d+): (\d+) waves completed</title>)re");
    std::vector<int> waves;
    // Below any x the pattern can match, so the first bar passes the comparison.
    double lastX = -1;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Run numbers count from 1, and waves holds the bars seen before this one: at the third
        // bar its size is 2 and the number must be 3.
        EXPECT_EQ(std::stoi(m[4]), static_cast<int>(waves.size()) + 1);
        waves.push_back(std::stoi(m[5]));
        EXPECT_GT(std::stod(m[1]), lastX) << "left to right, oldest first";
        lastX = std::stod(m[1]);
        // Heights on the axis to 20: 300 units tall.
        EXPECT_NEAR(std::stod(m[3]), 300.0 * waves.back() / 20, 0.06);
        // y is the top of the bar and grows downwards, so y plus height is its foot. For 6 waves
        // the height is 300 * 6 / 20 = 90, which puts y at 260.
        EXPECT_NEAR(std::stod(m[2]) + std::stod(m[3]), 350, 0.06) << "standing on the axis";
    }
    // This also catches a pattern that matched nothing, as the loop would then have checked
    // nothing.
    EXPECT_EQ(waves, (std::vector<int>{6, 8, 3, 12}));
    HistoryChartSvg::Write(dir / "chart.svg", chart);
    EXPECT_EQ(ReadFile(dir / "chart.svg"), svg);
}

// Goes through the real program twice: autoplay fills the history, then --history-chart draws it
// in a separate process, so the file is all they share.
TEST(RunHistory, EveryAutoplayRunIsKeptAndTheProgramDrawsTheChart) {
    const test::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const test::Outcome played = test::RunProgram("--autoplay --runs 2 --seed 9" + data);
    ASSERT_EQ(played.status, 0) << played.output;
    const RunHistory::Loaded loaded = RunHistory::Read(dir / "data" / kRunHistoryFileName);
    ASSERT_EQ(loaded.entries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const RunSummary& run = loaded.entries[i].run;
        EXPECT_EQ(loaded.entries[i].seed, 9u);
        // The line is built from the stored summary and looked for in what the program printed, so
        // the two have to agree on stage, waves and ending.
        const std::string told = "Run " + std::to_string(i + 1) + ": stage " + std::to_string(run.stage) + ", " +
                                 std::to_string(run.wavesCompleted) + " waves completed, " + run.endedBy;
        EXPECT_NE(played.output.find(told), std::string::npos) << told << "\n" << played.output;
        // Per-hero figures are not printed in that line. A kill count above zero shows that real
        // ones reached the file.
        EXPECT_GT(run.heroes[1].kills, 0);
    }

    // A torn last line (a crash while it was written) is reported, and the chart still drawn.
    std::ofstream(dir / "data" / kRunHistoryFileName, std::ios::app) << R"({"stage":0,"wa)";
    const std::string svg = (dir / "chart.svg").string();
    const test::Outcome drawn = test::RunProgram("--history-chart '" + svg + "'" + data);
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    EXPECT_NE(drawn.output.find("line 3 is torn"), std::string::npos) << drawn.output;
    // Two runs and not three: the torn line does not count as a run.
    EXPECT_NE(drawn.output.find("Waves completed, last 2 runs: written to " + svg), std::string::npos) << drawn.output;
    const std::string chart = ReadFile(svg);
    EXPECT_NE(chart.find("<title>run 2: " + std::to_string(loaded.entries[1].run.wavesCompleted) +
                         " waves completed</title>"),
              std::string::npos)
        << chart;

    // The folder "no" does not exist, so the chart cannot be written. That must end in a failure
    // status and a message naming the option.
    const test::Outcome refused = test::RunProgram("--history-chart '" + (dir / "no" / "x.svg").string() + "'" + data);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("--history-chart: "), std::string::npos) << refused.output;
}

// The history page numbers stages from 1, as the menu's "STAGE: 1" does for the first stage.
TEST(RunHistory, ThePagesLatestLineNumbersStagesFromOne) {
    // Stages are stored from 0, so 0 is shown as 1 and 2 as 3.
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{0, "Latest run: stage 1, 4 waves completed, the heroes fell (5:02)"},
                 {2, "Latest run: stage 3, 4 waves completed, the heroes fell (5:02)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const test::TempDir dir;
        RunHistory::Entry entry = EntryWith(4);
        entry.run.stage = c.stored;
        // The history is written before the program has run, so the data folder has to be made
        // here.
        std::filesystem::create_directories(dir / "data");
        // An earlier run with 9 waves: the page must show the last line of the file, with 4 waves,
        // and not the first or the best run.
        RunHistory::Append(dir / "data" / kRunHistoryFileName, EntryWith(9));
        RunHistory::Append(dir / "data" / kRunHistoryFileName, entry);
        test::WriteFile(dir / "page.txt", "get RunHistoryPage.latestText\nget RunHistoryPage.titleText\nquit\n");
        const test::Outcome run = test::RunProgram("--headless --seed 1 --data-dir '" + (dir / "data").string() +
                                                   "' --script '" + (dir / "page.txt").string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(test::ResultLines(run.output), (std::vector<std::string>{c.shown, "Waves completed, last 2 runs"}));
    }
}

}  // namespace
