// Autoplay sweeps run as the program: the same output for any number of workers, shards that
// merge into the whole session (by hand and with GNU parallel), variants of the content
// compared, refused before any run when the game or the option cannot use them, and the
// economy curves agreeing with the runs' summaries, and their chart holding each wave's medians.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CsvText.h"
#include "support/ChartPoints.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// A file below the assets folder, then "#" and a JSON pointer into it. The same text serves as the
// target of --vary and as the name of the CSV column that holds the varied value.
constexpr const char* kStartSilver = "Configs/ConfigurableSettings/OtherConfigurableSettings.json#/SilverOnGameStart";

// Line ends are dropped. Text that ends in a newline gives no empty last line, and a last line
// without one is still returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A file that cannot be opened reads as "", so the tests check the program's exit status before
// they compare files.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a sweep printed of its runs: everything but the progress and log lines and the closing
// line with its wall-clock figures.
std::string Printed(const std::string& output) {
    std::string kept;
    // rfind with position 0 matches at the start of the line alone. The lower-case "runs " drops
    // the progress lines and keeps reports such as "Run 1: stage".
    for (const std::string& line : Lines(output))
        if (line.rfind("runs ", 0) != 0 && line.rfind("Autoplay sweep: ", 0) != 0 && line.rfind("[", 0) != 0)
            kept += line + "\n";
    return kept;
}

// The run table the output ends with: from its header to its totals.
std::string RunTable(const std::string& output) {
    const std::size_t start = output.find(" run stage waves");
    // The + 1 steps over the newline in front of " all ", so the search finds the end of the
    // totals row and not the end of the row above it.
    const std::size_t end = output.find('\n', output.find("\n all ", start) + 1);
    // Without a header the table is "". Two missing tables would compare equal, so the first test
    // also checks that the table is not empty.
    return start == std::string::npos || end == std::string::npos ? "" : output.substr(start, end - start + 1);
}

// The arguments travel as one command line, where the quotes keep a path with spaces whole. The
// path itself must not hold a single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The data folder lies in the test's own temporary folder, and the sweeps of one test share it.
test::Outcome Sweep(const test::TempDir& dir, const std::string& arguments) {
    return test::RunProgram("--autoplay --data-dir " + Quoted(dir / "data") + " " + arguments);
}

// The header is row 0, so in the file of a whole session without variants run n is rows[n].
std::vector<std::vector<std::string>> Rows(const std::filesystem::path& csv) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(ReadFile(csv))) rows.push_back(CsvText::Split(line));
    return rows;
}

// A name that is not in the header gives header.size(), which is past the end: check the result
// before indexing with it unless the column is known to exist.
std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

TEST(AutoplaySweep, ThreeWorkersPrintWriteAndRecordWhatOneDoesAndEachRunPlaysAgainFromItsSeed) {
    const test::TempDir dir;
    // The two sessions differ in --jobs and in the files they write, and in nothing else. The
    // worker count names the files, so neither overwrites the other's.
    const auto play = [&](int jobs) {
        const std::string name = std::to_string(jobs);
        return Sweep(dir, "--runs 5 --seed 17 --jobs " + name + " --csv " + Quoted(dir / (name + ".csv")) +
                              " --curves " + Quoted(dir / (name + "-curves.csv")));
    };
    const test::Outcome one = play(1);
    const test::Outcome three = play(3);
    ASSERT_EQ(one.status, 0) << one.output;
    ASSERT_EQ(three.status, 0) << three.output;
    // The progress and closing lines depend on the workers and the clock, so they are left out of
    // the comparison.
    EXPECT_EQ(Printed(one.output), Printed(three.output));
    for (int run = 1; run <= 5; ++run)
        EXPECT_NE(Printed(three.output).find("Run " + std::to_string(run) + ": stage "), std::string::npos) << run;
    EXPECT_NE(RunTable(three.output), "") << three.output;
    EXPECT_NE(three.output.find("Autoplay sweep: 5 runs, "), std::string::npos) << three.output;
    EXPECT_NE(three.output.find(" by 3 workers ("), std::string::npos) << three.output;
    // The progress counts the runs of every worker, up to all of them.
    EXPECT_NE(three.output.find("\nruns 5/5 done, 0 playing"), std::string::npos) << three.output;
    // Byte for byte, so the rows must come in run order however the three workers finish.
    EXPECT_EQ(ReadFile(dir / "1.csv"), ReadFile(dir / "3.csv"));
    EXPECT_EQ(ReadFile(dir / "1-curves.csv"), ReadFile(dir / "3-curves.csv"));

    // A run of the sweep is the plain session's one run with the run's seed, from the same files.
    const std::vector<std::vector<std::string>> rows = Rows(dir / "3.csv");
    // The header and five runs.
    ASSERT_EQ(rows.size(), 6u);
    const std::size_t seedColumn = Column(rows[0], "run_seed");
    ASSERT_LT(seedColumn, rows[0].size());
    std::vector<std::string> seeds;
    for (std::size_t r = 1; r < rows.size(); ++r) seeds.push_back(rows[r][seedColumn]);
    EXPECT_EQ(std::set<std::string>(seeds.begin(), seeds.end()).size(), seeds.size()) << "a seed of its own a run";
    // Replays run 4 alone from the seed in its row, with a data folder of its own so that nothing
    // carries over from the sweep.
    const test::Outcome again = test::RunProgram("--autoplay --runs 1 --seed " + rows[4][seedColumn] + " --data-dir " +
                                                 Quoted(dir / "again") + " --csv " + Quoted(dir / "again.csv"));
    ASSERT_EQ(again.status, 0) << again.output;
    const std::vector<std::vector<std::string>> alone = Rows(dir / "again.csv");
    ASSERT_EQ(alone.size(), 2u);
    // Column 0 is skipped because the run is number 4 in the sweep and number 1 on its own. The
    // sweep's row is cut to the length of the plain one, as it may go on with further columns.
    const std::vector<std::string> played(rows[4].begin() + 1, rows[4].begin() + static_cast<long>(alone[1].size()));
    EXPECT_EQ(std::vector<std::string>(alone[1].begin() + 1, alone[1].end()), played);
}

TEST(AutoplaySweep, TheEconomyCurvesAddUpToEachRunsSummary) {
    const test::TempDir dir;
    const test::Outcome run = Sweep(dir, "--runs 3 --seed 4 --jobs 2 --csv " + Quoted(dir / "runs.csv") + " --curves " +
                                             Quoted(dir / "curves.csv"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::vector<std::string>> runs = Rows(dir / "runs.csv");
    const std::vector<std::vector<std::string>> waves = Rows(dir / "curves.csv");
    ASSERT_EQ(runs.size(), 4u);
    // Three runs with one wave each would give 4 rows, so more than that means some run reached a
    // second wave.
    ASSERT_GT(waves.size(), 4u);
    const std::vector<std::string>& head = waves[0];
    // A missing column is reported and read as 0, so the test goes on without reading past the end
    // of the row.
    const auto at = [&](const std::vector<std::string>& row, const std::string& name) {
        const std::size_t column = Column(head, name);
        EXPECT_LT(column, row.size()) << name;
        return column < row.size() ? std::stod(row[column]) : 0.0;
    };
    std::map<int, std::vector<std::vector<std::string>>> byRun;
    // Grouped by the run number in column 0. The rows keep the order of the file, which lets the
    // loop below check that the waves count up from 1 without a gap.
    for (std::size_t i = 1; i < waves.size(); ++i) byRun[std::stoi(waves[i][0])].push_back(waves[i]);
    ASSERT_EQ(byRun.size(), 3u);
    for (const auto& [number, rows] : byRun) {
        // The header fills index 0, so run 1 is runs[1].
        const std::vector<std::string>& summary = runs[static_cast<std::size_t>(number)];
        SCOPED_TRACE("run " + std::to_string(number));
        double silver = 0, gold = 0, damage = 0;
        int completed = 0;
        for (std::size_t w = 0; w < rows.size(); ++w) {
            EXPECT_EQ(at(rows[w], "wave"), static_cast<double>(w + 1));
            completed += static_cast<int>(at(rows[w], "completed"));
            silver += at(rows[w], "silver_earned");
            gold += at(rows[w], "gold_earned");
            damage += at(rows[w], "heroes_damage");
            EXPECT_GT(at(rows[w], "enemies"), 0);
            EXPECT_GT(at(rows[w], "enemy_health"), 0);
            // The total and the four heroes' shares are separate figures in the file, so a small
            // difference from rounding is allowed.
            EXPECT_NEAR(at(rows[w], "heroes_damage"),
                        at(rows[w], "Swordsman_damage") + at(rows[w], "Archer_damage") + at(rows[w], "Wizard_damage") +
                            at(rows[w], "Healer_damage"),
                        0.05);
        }
        // The heroes fell in the last wave: the only one not completed.
        EXPECT_EQ(at(rows.back(), "completed"), 0);
        // The summary is read by position: column 2 holds the completed waves, 3 the silver earned
        // and 5 the gold earned.
        EXPECT_EQ(std::to_string(completed), summary[2]);
        // The rounding of each wave's figure adds up, so the allowance grows with the number of
        // waves: 10 waves may differ by 0.5.
        EXPECT_NEAR(silver, std::stod(summary[3]), 0.05 * static_cast<double>(rows.size()));
        EXPECT_NEAR(gold, std::stod(summary[5]), 0.05 * static_cast<double>(rows.size()));
        double dealt = 0;
        for (const char* hero : {"Swordsman", "Archer", "Wizard", "Healer"})
            dealt += std::stod(summary[Column(runs[0], std::string(hero) + "_damage")]);
        // Five times the allowance for silver, because the damage is compared with a sum of four
        // heroes' figures: 10 waves may differ by 2.5.
        EXPECT_NEAR(damage, dealt, 0.05 * static_cast<double>(rows.size()) * 5);
    }
}

// Neither --jobs nor --shard is given here, so one process plays the runs one after another. The
// first and last rows show that run 1's waves come before run 2's.
TEST(AutoplaySweep, TheCurvesOfThePlainSessionComeRunByRun) {
    const test::TempDir dir;
    const test::Outcome run = Sweep(dir, "--runs 2 --seed 3 --curves " + Quoted(dir / "curves.csv"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::vector<std::string>> waves = Rows(dir / "curves.csv");
    ASSERT_GT(waves.size(), 3u);
    EXPECT_EQ(waves[0][0], "run");
    EXPECT_EQ(waves[0][1], "wave");
    EXPECT_EQ(waves[1][0], "1");
    EXPECT_EQ(waves.back()[0], "2");
}

// Each shard is given the whole session's --runs and --seed and picks its own share. That is how
// it knows the runs' numbers and seeds without hearing from the other shard.
TEST(AutoplaySweep, TwoShardsMergeIntoTheWholeSessionAndItsTable) {
    const test::TempDir dir;
    const test::Outcome whole = Sweep(dir, "--runs 5 --seed 9 --jobs 2 --csv " + Quoted(dir / "whole.csv"));
    ASSERT_EQ(whole.status, 0) << whole.output;
    for (const char* shard : {"0", "1"}) {
        const test::Outcome part = Sweep(dir, "--runs 5 --seed 9 --shard " + std::string(shard) + "/2 --csv " +
                                                  Quoted(dir / ("part" + std::string(shard) + ".csv")));
        ASSERT_EQ(part.status, 0) << part.output;
        EXPECT_NE(part.output.find(" of shard " + std::string(shard) + "/2, "), std::string::npos) << part.output;
    }
    // Shard 0 plays runs 1, 3 and 5 of the session, with their numbers.
    const std::vector<std::vector<std::string>> first = Rows(dir / "part0.csv");
    // The header and three runs.
    ASSERT_EQ(first.size(), 4u);
    // The three run numbers joined as text. Counted from 0 they are runs 0, 2 and 4, those that
    // leave 0 when divided by the 2 shards.
    EXPECT_EQ(first[1][0] + first[2][0] + first[3][0], "135");

    // The parts are named in reverse order on purpose: the merge has to put the rows in order by
    // run number, not by the order of its arguments.
    const test::Outcome merged = test::RunProgram("--merge-csv " + Quoted(dir / "merged.csv") + " " +
                                                  Quoted(dir / "part1.csv") + " " + Quoted(dir / "part0.csv"));
    ASSERT_EQ(merged.status, 0) << merged.output;
    EXPECT_EQ(ReadFile(dir / "merged.csv"), ReadFile(dir / "whole.csv"));
    // The merge plays nothing, so this table comes from the CSV files alone and must still match
    // the one printed after real runs.
    EXPECT_EQ(RunTable(merged.output), RunTable(whole.output)) << merged.output;
    EXPECT_NE(merged.output.find("Merged 5 runs of the session with seed 9 (5 runs, content "), std::string::npos)
        << merged.output;
}

TEST(AutoplaySweep, MergingRefusesFilesThatAreNotOneWholeSession) {
    const test::TempDir dir;
    // Named by runs, seed and shard: "390.csv" is shard 0 of 3 runs with seed 9.
    for (const char* name : {"390", "391", "381", "491"}) {
        // One character of the name for each value, so the runs, seed and shard must be single
        // digits.
        const std::string runs(1, name[0]), seed(1, name[1]), shard(1, name[2]);
        const test::Outcome part = Sweep(dir, "--runs " + runs + " --seed " + seed + " --shard " + shard + "/2 --csv " +
                                                  Quoted(dir / (std::string(name) + ".csv")));
        ASSERT_EQ(part.status, 0) << part.output;
    }
    test::WriteFile(dir / "plain.csv", "run,stage\n1,0\n");
    // Shard 0 of 3 runs holds runs 1 and 3, so alone it lacks run 2. Shard 1 holds run 2, so
    // naming its file twice gives that run twice. The next two rows pair shards that fit together
    // except for the seed or the number of runs.
    const struct {
        std::vector<std::string> inputs;
        std::string message;
    } cases[] = {
        {{"390.csv"}, "1 of 3 runs missing (2); is a shard missing?"},
        {{"390.csv", "391.csv", "391.csv"}, "run 2 is both in "},
        {{"390.csv", "381.csv"}, "session seed 8, but "},
        {{"390.csv", "491.csv"}, "session runs 4, but "},
        {{"plain.csv"}, "does not begin with the columns of a sweep's CSV"},
        {{"nothing-here.csv"}, "nothing-here.csv"},
        {{"out.csv"}, "is one of the files to join"},
    };
    // The output exists and is empty before the merges. A refusal can then be seen to leave it
    // alone, and the last row can name it as an input too.
    test::WriteFile(dir / "out.csv", "");
    for (const auto& c : cases) {
        std::string arguments = "--merge-csv " + Quoted(dir / "out.csv");
        for (const std::string& input : c.inputs) arguments += " " + Quoted(dir / input);
        const test::Outcome run = test::RunProgram(arguments);
        // Exactly 1, the program's own refusal; a crash would give another status.
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << arguments << "\n" << run.output;
        EXPECT_EQ(ReadFile(dir / "out.csv"), "") << "nothing is written when the files are refused";
    }
}

TEST(AutoplaySweep, GnuParallelPlaysTheShardsThatMergeIntoTheWholeSession) {
    // A missing tool fails the test here with a hint, before time is spent on the whole session.
    ASSERT_EQ(std::system("command -v parallel >/dev/null"), 0)
        << "GNU parallel is not installed (scripts/install-deps.sh installs it)";
    const test::TempDir dir;
    const test::Outcome whole = Sweep(dir, "--runs 4 --seed 12 --jobs 2 --csv " + Quoted(dir / "whole.csv"));
    ASSERT_EQ(whole.status, 0) << whole.output;
    // The README's form, with a few runs: one shard a job, then the merge.
    const test::Outcome shards = test::RunShell("(cd " + Quoted(dir.path()) +
                                                " && parallel --will-cite '" HERODEFENCE_BINARY
                                                "' --autoplay --runs 4 --seed 12 --data-dir data{} --shard {}/3 "
                                                "--csv part{}.csv ::: 0 1 2)");
    // parallel exits with 0 when no job failed. It put 0, 1 and 2 in place of {}, so each job had
    // its own data folder and CSV. Four runs do not divide evenly by three: shard 0 plays runs 1
    // and 4, the others one run each.
    ASSERT_EQ(shards.status, 0) << shards.output;
    const test::Outcome merged =
        test::RunProgram("--merge-csv " + Quoted(dir / "merged.csv") + " " + Quoted(dir / "part0.csv") + " " +
                         Quoted(dir / "part1.csv") + " " + Quoted(dir / "part2.csv"));
    ASSERT_EQ(merged.status, 0) << merged.output;
    EXPECT_EQ(ReadFile(dir / "merged.csv"), ReadFile(dir / "whole.csv"));
    EXPECT_EQ(RunTable(merged.output), RunTable(whole.output)) << merged.output;
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty. An even count
// takes the mean of the middle two: 1, 3, 4, 10 gives 3.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

TEST(AutoplaySweep, TwoStartingSilversAreComparedRowByRowFromTheirOwnRuns) {
    const test::TempDir dir;
    const test::Outcome run =
        Sweep(dir, "--runs 4 --seed 5 --jobs 3 --vary '" + std::string(kStartSilver) + "=0,1000' --csv " +
                       Quoted(dir / "runs.csv") + " --vary-chart " + Quoted(dir / "chart.svg"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The heading is followed directly by a Run 1, here and for variant 2: the numbering starts
    // again for each variant.
    EXPECT_NE(run.output.find("Variant 1: SilverOnGameStart=0\nRun 1: stage "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Variant 2: SilverOnGameStart=1000\nRun 1: stage "), std::string::npos) << run.output;

    const std::vector<std::vector<std::string>> rows = Rows(dir / "runs.csv");
    // The header and two variants of four runs.
    ASSERT_EQ(rows.size(), 9u);
    const std::size_t variantColumn = Column(rows[0], "variant"), valueColumn = Column(rows[0], kStartSilver);
    // The varied value follows directly after the variant's number, in a column named by the full
    // --vary target.
    ASSERT_EQ(valueColumn, variantColumn + 1);
    // Keyed by the varied value as it is written in the CSV, "0" or "1000", and not by the
    // variant's number.
    std::map<std::string, std::vector<double>> waves, silver, gold;
    std::map<std::string, std::set<std::string>> seeds;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string value = rows[r][valueColumn];
        waves[value].push_back(std::stod(rows[r][2]));
        silver[value].push_back(std::stod(rows[r][3]));
        gold[value].push_back(std::stod(rows[r][5]));
        seeds[value].insert(rows[r][Column(rows[0], "run_seed")]);
    }
    ASSERT_EQ(waves.size(), 2u);
    // With equal seeds, a difference between the variants comes from the starting silver and not
    // from luck.
    EXPECT_EQ(seeds["0"], seeds["1000"]) << "each variant plays the same seeds";

    // Each variant's row holds its own runs' medians.
    std::map<std::string, std::string> tableRows;
    for (const std::string& line : Lines(run.output)) {
        std::istringstream words(line);
        std::string variant, value;
        // Picks the rows by their first two words, a variant's number and its value. A later match
        // replaces an earlier one, so the last line of this form in the output is the one kept.
        if (words >> variant >> value && (variant == "1" || variant == "2") && (value == "0" || value == "1000"))
            tableRows[value] = line;
    }
    ASSERT_EQ(tableRows.size(), 2u) << run.output;
    for (const std::string value : {"0", "1000"}) {
        std::istringstream words(tableRows[value]);
        std::string variant, shown, runs, median, p10, p90, earned, goldMedian;
        // The words are taken in the order of the table's columns. p10 and p90 are not checked,
        // but they have to be read to reach the silver and gold behind them.
        words >> variant >> shown >> runs >> median >> p10 >> p90 >> earned >> goldMedian;
        EXPECT_EQ(runs, "4");
        // The allowances fit a table that shows waves and gold to one decimal and silver as a
        // whole number: half of the last digit and a little more.
        EXPECT_NEAR(std::stod(median), Median(waves[value]), 0.051) << tableRows[value];
        EXPECT_NEAR(std::stod(earned), Median(silver[value]), 0.51) << tableRows[value];
        EXPECT_NEAR(std::stod(goldMedian), Median(gold[value]), 0.051) << tableRows[value];
    }
    // Compared from the run count onwards. The number and value in front of it differ anyway and
    // would make this pass even if both variants had played alike.
    EXPECT_NE(tableRows["0"].substr(tableRows["0"].find(" 4 ")),
              tableRows["1000"].substr(tableRows["1000"].find(" 4 ")))
        << "the two variants play differently";
    const std::string chart = ReadFile(dir / "chart.svg");
    EXPECT_NE(chart.find("SilverOnGameStart"), std::string::npos);
    EXPECT_NE(run.output.find("The variants' chart: written to "), std::string::npos);
}

// The first value, 10, is acceptable and the second is not. The sweep must therefore check its
// whole list of variants before it plays the first one.
TEST(AutoplaySweep, AVariantTheGameRefusesIsRefusedWithItsMessageBeforeAnyRun) {
    const test::TempDir dir;
    const test::Outcome run =
        Sweep(dir, "--runs 3 --seed 5 --vary '" + std::string(kStartSilver) + "=10,-5' --csv " + Quoted(dir / "r.csv"));
    EXPECT_EQ(run.status, 1) << run.output;
    // The message names the variant by number and value, then gives the game's own complaint with
    // the file and the setting, so the user can tell which value to change.
    EXPECT_NE(run.output.find("--vary: the game refuses variant 2 (SilverOnGameStart=-5): the game cannot start: "
                              "Configs/ConfigurableSettings/OtherConfigurableSettings.json: SilverOnGameStart: must "
                              "not be negative"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Run 1:"), std::string::npos) << run.output;
    // The assets themselves are as they were.
    EXPECT_NE(ReadFile(std::filesystem::path(HERODEFENCE_SOURCE_ASSETS) /
                       "Configs/ConfigurableSettings/OtherConfigurableSettings.json")
                  .find("\"SilverOnGameStart\": 50"),
              std::string::npos);
}

TEST(AutoplaySweep, MistakenSweepOptionsAreRefused) {
    const test::TempDir dir;
    std::filesystem::create_directories(dir / "assets");
    // A full copy of the content, because the link made below must not be put into the source
    // tree.
    std::filesystem::copy(HERODEFENCE_SOURCE_ASSETS, dir / "assets", std::filesystem::copy_options::recursive);
    // A real file with a value at /a, just outside the assets folder. Both paths with ".." and the
    // link lead to it, so those rows are refused for leaving the folder and not because nothing
    // was found there.
    test::WriteFile(dir / "outside.json", "{\"a\": 1}");
    std::filesystem::create_symlink(dir / "outside.json", dir / "assets" / "Configs" / "outside.json");
    const std::string assets = " --assets " + Quoted(dir / "assets");
    // Some rows are built from kStartSilver. Cutting it at "#" keeps the file and allows a pointer
    // without its "/", and adding "Typo" makes a well-formed pointer to a setting that does not
    // exist.
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--shard 1/2", "--shard needs --seed"},
        {"--seed 1 --shard 2/2", "is not K/N with K from 0 to N - 1"},
        {"--seed 1 --shard x", "is not K/N"},
        {"--jobs 0", "--jobs"},
        {"--vary-chart x.svg", "--vary-chart requires --vary"},
        {"--jobs 2 --record " + Quoted(dir / "r.jsonl"), "a sweep plays each run in a process of its own"},
        {"--vary 'Configs/ConfigurableSettings/OtherConfigurableSettings.json=5'", "expected FILE#/json/pointer="},
        {"--vary '/etc/passwd#/x=1'", "not an absolute path"},
        {"--vary '../outside.json#/a=1'", "'..' would lead out of the assets folder"},
        {"--vary 'Configs/../../outside.json#/a=1'", "'..' would lead out of the assets folder"},
        {"--vary 'Configs/outside.json#/a=1'", "the file is a link out of the assets folder"},
        {"--vary 'Configs/None.json#/a=1'", "holds no file Configs/None.json"},
        {"--vary 'Configs#/a=1'", "is not a regular file"},
        {"--vary '" + std::string(kStartSilver).substr(0, std::string(kStartSilver).find('#')) +
             "#SilverOnGameStart=1'",
         "must begin with '/'"},
        {"--vary '" + std::string(kStartSilver) + "Typo=1'", "holds nothing at /SilverOnGameStartTypo"},
        {"--vary '" + std::string(kStartSilver) + "=1,,2'", "an empty value"},
        {"--vary '" + std::string(kStartSilver) + "=fifty'", "fifty is not a JSON value"},
        {"--vary '" + std::string(kStartSilver) + "=1' --vary '" + std::string(kStartSilver) + "=2'",
         "vary the same value of the content"},
    };
    for (const auto& c : cases) {
        // Each row is added to a sweep that could otherwise be played, so the refusal comes from
        // the option under test.
        const test::Outcome run = Sweep(dir, "--runs 2 " + c.arguments + assets);
        EXPECT_NE(run.status, 0) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        // The mistake has to be found before the first run, not after minutes of play.
        EXPECT_EQ(run.output.find("Run 1:"), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// What the plain session prints of its runs: all but the progress and log lines (which name the
// data folder and the elapsed time), the closing line with its wall-clock figures and the chart's.
std::string SessionLines(const std::string& output) {
    std::string kept;
    // The plain session's progress lines begin with "run " where a sweep's begin with "runs ", so
    // Printed would not drop them. The reports begin with a capital "Run " and are kept.
    for (const std::string& line : Lines(output))
        if (line.rfind("run ", 0) != 0 && line.rfind("[", 0) != 0 && line.rfind("Autoplay: ", 0) != 0 &&
            line.find(": written to ") == std::string::npos)
            kept += line + "\n";
    return kept;
}

TEST(AutoplaySweep, TheCurvesChartHoldsEachWavesMedianOverTheRunsThatCompletedIt) {
    const test::TempDir dir;
    const test::Outcome run = Sweep(dir, "--runs 5 --seed 8 --jobs 2 --curves " + Quoted(dir / "curves.csv") +
                                             " --curves-chart " + Quoted(dir / "curves.svg"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Economy per wave, 5 runs: written to " + (dir / "curves.svg").string() + "\n"),
              std::string::npos)
        << run.output;
    const std::vector<std::vector<std::string>> rows = Rows(dir / "curves.csv");
    ASSERT_GT(rows.size(), 5u);
    const std::vector<std::string>& head = rows[0];
    // Unlike the reader in the economy test, this one does not check the column, so the names
    // passed to it must be in the header.
    const auto at = [&](const std::vector<std::string>& row, const std::string& name) {
        return std::stod(row[Column(head, name)]);
    };
    // Each panel's figure, by wave, straight from the CSV.
    const std::pair<const char*, const char*> panels[] = {
        {"silver_held", "silver_held"},   {"silver_earned", "silver_earned"}, {"gold_held", "gold_held"},
        {"gold_earned", "gold_earned"},   {"heroes_damage", "heroes_damage"}, {"enemy_health", "enemy_health"},
        {"enemy_attack", "enemy_attack"},
    };
    // The values behind each point of the chart, by panel and wave. "runs" is an extra panel that
    // has no column in the CSV.
    std::map<std::pair<std::string, int>, std::vector<double>> figures;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The wave in which a run ended is left out: a run that fell in wave 6 adds to waves 1 to
        // 5. A wave no run completed gets no entry, and so must have no point in the chart.
        if (at(rows[r], "completed") != 1) continue;
        const int wave = static_cast<int>(at(rows[r], "wave"));
        // One entry for each run that completed the wave, so the length of the list is the number
        // of runs.
        figures[{"runs", wave}].push_back(1);
        for (const auto& [panel, column] : panels) figures[{panel, wave}].push_back(at(rows[r], column));
    }
    const test::ChartPoints points = test::PointsOf(ReadFile(dir / "curves.svg"));
    // With equal counts, and each expected point found below, the chart can hold no point beyond
    // the expected ones.
    ASSERT_EQ(points.size(), figures.size());
    for (const auto& [where, values] : figures) {
        const auto& [panel, wave] = where;
        SCOPED_TRACE(panel + " wave " + std::to_string(wave));
        const auto found = points.find({panel, 0, wave});
        ASSERT_NE(found, points.end());
        EXPECT_EQ(found->second.runs, static_cast<int>(values.size()));
        // The list for "runs" holds nothing but ones, so its median would be 1. That panel shows
        // the count itself: 3 for a wave that three runs completed.
        const double expected = panel == "runs" ? static_cast<double>(values.size()) : Median(values);
        // Allows for a chart that gives its figures to two decimals.
        EXPECT_NEAR(found->second.median, expected, 0.006);
        // The percentiles are not worked out again here, only checked to lie on either side of the
        // median.
        EXPECT_LE(found->second.p10, found->second.median);
        EXPECT_GE(found->second.p90, found->second.median);
    }

    // The file drawn again, with nothing played, is the same chart.
    const test::Outcome again = test::RunProgram("--curves-chart " + Quoted(dir / "again.svg") + " --curves " +
                                                 Quoted(dir / "curves.csv") + " --data-dir " + Quoted(dir / "data"));
    ASSERT_EQ(again.status, 0) << again.output;
    // The whole output is this one line, so nothing was played. The count of 5 runs has to come
    // from the CSV, as no --runs is given.
    EXPECT_EQ(again.output, "Economy per wave, 5 runs: written to " + (dir / "again.svg").string() + "\n");
    EXPECT_EQ(ReadFile(dir / "again.svg"), ReadFile(dir / "curves.svg"));
}

TEST(AutoplaySweep, TheCurvesChartAloneLeavesThePlainSessionAsItWasAndNothingAside) {
    const test::TempDir dir;
    // A temporary folder for the program alone, made before it starts. What a session leaves
    // behind can then be told from other programs' files.
    std::filesystem::create_directories(dir / "tmp");
    const std::string environment = "TMPDIR=" + Quoted(dir / "tmp");
    const std::string session = "--autoplay --runs 3 --seed 11 --csv ";
    const test::Outcome plain =
        test::RunProgram(session + Quoted(dir / "plain.csv") + " --data-dir " + Quoted(dir / "a"), environment);
    // The same session with a data folder of its own, so it starts from the same empty state as
    // the plain one.
    const test::Outcome charted = test::RunProgram(session + Quoted(dir / "charted.csv") + " --data-dir " +
                                                       Quoted(dir / "b") + " --curves-chart " + Quoted(dir / "c.svg"),
                                                   environment);
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(charted.status, 0) << charted.output;
    // The line that reports the chart is dropped by SessionLines; apart from that the two outputs
    // must agree.
    EXPECT_EQ(SessionLines(charted.output), SessionLines(plain.output));
    EXPECT_EQ(ReadFile(dir / "charted.csv"), ReadFile(dir / "plain.csv"));
    EXPECT_NE(charted.output.find("Economy per wave, 3 runs: written to "), std::string::npos) << charted.output;
    // No --curves file was named, yet the chart has points: the session recorded the curves itself
    // in order to draw them.
    EXPECT_FALSE(test::PointsOf(ReadFile(dir / "c.svg")).empty());
    // The curves recorded for the chart alone are gone with their folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
}

TEST(AutoplaySweep, TheCurvesChartIsRefusedBeforeAnyRunWhenItCannotBeDrawn) {
    const test::TempDir dir;
    // A readable CSV with the wrong columns, to tell a file that is refused for its header from
    // one that cannot be read.
    test::WriteFile(dir / "runs.csv", "run,stage,waves\n1,0,6\n");
    const std::string data = " --data-dir " + Quoted(dir / "data");
    const std::string chart = " --curves-chart " + Quoted(dir / "chart.svg");
    // The second row writes one file in two ways, once through "data/..", so the program has to
    // compare where the paths lead and not their text. The rows without --autoplay cover drawing
    // from a file, where --curves is an input instead of an output.
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"--autoplay --curves " + Quoted(dir / "same.csv") + " --curves-chart " + Quoted(dir / "same.csv"),
         "is also the file of --curves; the chart needs a file of its own"},
        {"--autoplay --csv " + Quoted(dir / "data" / ".." / "same.csv") + " --curves-chart " + Quoted(dir / "same.csv"),
         "is also the file of --csv"},
        {chart, "--curves-chart without --autoplay draws a file of curves: name it with --curves FILE.csv"},
        {"--curves " + Quoted(dir / "c.csv"), "--curves requires --autoplay (to record the curves) or --curves-chart"},
        {chart + " --curves " + Quoted(dir / "none.csv"), "--curves-chart: cannot read " + (dir / "none.csv").string()},
        {chart + " --curves " + Quoted(dir / "runs.csv"),
         "--curves-chart: " + (dir / "runs.csv").string() + " does not begin with the columns of the economy curves"},
        {"--merge-csv " + Quoted(dir / "m.csv") + " " + Quoted(dir / "runs.csv") + chart, "excludes"},
    };
    for (const auto& c : cases) {
        const test::Outcome run = test::RunProgram(c.arguments + data);
        EXPECT_NE(run.status, 0) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("Run 1:"), std::string::npos) << c.arguments << "\n" << run.output;
        // A refusal must not leave even an empty chart or CSV behind. The rows share the folder,
        // so a file left by one would also fail the rows after it.
        EXPECT_FALSE(std::filesystem::exists(dir / "chart.svg")) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(dir / "same.csv")) << c.arguments;
    }
}

}  // namespace
