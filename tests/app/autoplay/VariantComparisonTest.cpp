// The variants' table and chart, and the CSV they are read back from: percentiles between the
// nearest values, medians per run, what ended the runs most often first; a row read back as it
// was written; the chart's columns, dots and labels.
#include <gtest/gtest.h>

#include "app/CsvText.h"
#include "app/VaryChartSvg.h"
#include "app/autoplay/VariantComparison.h"

namespace {

// Runs are made by hand with a few chosen figures, then passed through the percentiles, the table,
// the chart and the CSV row, whose texts are searched for the expected parts. Table and chart take
// the same Variant records, each a list of value texts with its runs. The CSV tests go both ways:
// fields are joined and split, and a run is written and read back. Game time is set to 60 seconds
// a wave, so a median of 7 waves shows as 7:00.
RunSummary Summary(int waves, double silver, double gold, const std::string& endedBy = "the heroes fell") {
    RunSummary run;
    run.wavesCompleted = waves;
    run.silverEarned = silver;
    run.goldEarned = gold;
    run.gameSeconds = 60.0 * waves;
    run.endedBy = endedBy;
    return run;
}

// The search resumes one character after each find, so overlapping matches would count too; the
// tags searched for here cannot overlap.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(VariantComparison, PercentilesLieBetweenTheNearestValues) {
    // The values need not be sorted. The place is share * (count - 1) in sorted order: for 4, 1,
    // 3, 2 at 0.5 it is 1.5, halfway between 2 and 3, which gives 2.5. No values give 0, and one
    // value is every percentile.
    const struct {
        std::vector<double> values;
        double share, expected;
    } cases[] = {
        {{}, 0.5, 0},
        {{7}, 0.9, 7},
        {{3, 1, 2}, 0.5, 2},
        {{4, 1, 3, 2}, 0.5, 2.5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.1, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.9, 10},
        {{1, 2}, 0.1, 1.1},
        {{5, 1}, 1.0, 5},
        {{5, 1}, 0.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VariantComparison::Percentile(c.values, c.share), c.expected)
            << c.values.size() << " " << c.share;
}

TEST(VariantComparison, ARowAVariantWithItsValuesMediansAndEndings) {
    // The first variant's waves sort to 6, 7, 8: p10 lies at place 0.2, so 6.2, and p90 at 1.8, so
    // 7.8. The second has 4 and 10: median 7, p10 4.6, p90 9.4. The medians agree on purpose, and
    // only the spread tells the two apart.
    const std::vector<VariantComparison::Variant> variants = {
        {{"50"}, {Summary(6, 700, 50), Summary(8, 900, 70, "time limit"), Summary(7, 800, 60)}},
        {{"1000"}, {Summary(10, 1200, 90), Summary(4, 400, 30)}},
    };
    const std::string table = VariantComparison::Table({"SilverOnGameStart"}, variants);
    // The blanks count: the value column is as wide as its name and its values stand at the right.
    EXPECT_NE(table.find(" variant  SilverOnGameStart  runs  waves   p10   p90  silver+    gold"), std::string::npos)
        << table;
    EXPECT_NE(table.find("       1                 50     3    7.0   6.2   7.8      800    60.0"), std::string::npos)
        << table;
    EXPECT_NE(table.find("       2               1000     2    7.0   4.6   9.4      800    60.0"), std::string::npos)
        << table;
    EXPECT_NE(table.find("7:00  2 the heroes fell, 1 time limit\n"), std::string::npos) << table;
    // "b" comes first because it ended two runs, though "a" is first by the alphabet.
    EXPECT_EQ(VariantComparison::EndedText({Summary(1, 0, 0, "b"), Summary(1, 0, 0, "a"), Summary(1, 0, 0, "b")}),
              "2 b, 1 a");
}

TEST(VariantComparison, TheChartHasAColumnAVariantADotARunAndNamesWhatWasVaried) {
    // The value texts keep their JSON quotes, and one holds a '<', so the labels must escape both
    // or the SVG would not be well-formed XML.
    const std::vector<VariantComparison::Variant> variants = {
        {{"50", "\"a<b\""}, {Summary(6, 700, 50), Summary(8, 900, 70), Summary(7, 800, 60)}},
        {{"60", "\"c\""}, {Summary(10, 1200, 90), Summary(4, 400, 30)}},
    };
    const std::string svg = VaryChartSvg::Svg({"SilverOnGameStart", "name"}, variants);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\"", 0), 0u);
    // Three runs and two make five dots.
    EXPECT_EQ(Count(svg, "<circle "), 5u);
    EXPECT_EQ(Count(svg, "fill-opacity=\"0.3\""), 2u) << "a box a variant";
    EXPECT_NE(svg.find(">50, &quot;a&lt;b&quot;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">SilverOnGameStart, name</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("Variants of the content, 2 to 3 runs a variant"), std::string::npos);
    // The gold medians on their bars, the waves' medians beside their boxes.
    EXPECT_NE(svg.find(">60.0</text>"), std::string::npos);
    // Both variants have a median of 7 waves, so this finds a label but does not tell whose it is.
    EXPECT_NE(svg.find(">7.0</text>"), std::string::npos);
    EXPECT_EQ(svg.find("<script"), std::string::npos);
}

TEST(CsvText, FieldsAreQuotedWhereNeededAndSplitBack) {
    const std::vector<std::vector<std::string>> rows = {
        {"1", "the heroes fell", ""},
        {"a,b", "say \"hi\"", "x"},
        {"", ""},
        {"Configs/x.json#/a", "[1,2]"},
    };
    for (const std::vector<std::string>& fields : rows) {
        std::string line;
        // A comma is put in only once the line holds some text, so a row that begins with an empty
        // field loses its first comma.
        for (const std::string& field : fields) line += (line.empty() ? "" : ",") + CsvText::Field(field);
        // Two empty fields are therefore written by hand as a lone comma, which must split into
        // two fields, not one.
        if (fields.size() == 2 && fields[0].empty()) line = ",";
        EXPECT_EQ(CsvText::Split(line), fields) << line;
    }
    // A quote left open and text right after a closing quote are both refused, not guessed at.
    EXPECT_THROW(CsvText::Split("\"open"), std::invalid_argument);
    EXPECT_THROW(CsvText::Split("\"a\"b,c"), std::invalid_argument);
}

TEST(CsvText, ARunsRowReadsBackToTheSameRow) {
    // The ending holds a comma and quotes, so the row reads back only if that field is quoted.
    RunSummary run = Summary(7, 882.004, 67.126, "ended, by \"the player\"");
    run.stage = 2;
    run.kills = 97;
    run.diamondsEarned = 4;
    // Each figure goes to another hero and another field, so columns swapped between heroes would
    // show.
    run.heroes[1].directDamage = 1550.804;
    run.heroes[2].splashDamage = 12.5;
    run.heroes[3].charmHitsAbsorbed = 3;
    const std::string row = run.CsvRow(12);
    int number = 0;
    const RunSummary back = RunSummary::FromCsvFields(CsvText::Split(row), number);
    EXPECT_EQ(number, 12);
    // The written rows are compared, not the doubles, so the check holds even where writing rounds
    // an amount such as 882.004.
    EXPECT_EQ(back.CsvRow(12), row);
    EXPECT_EQ(back.endedBy, run.endedBy);
    EXPECT_EQ(back.heroes[3].charmHitsAbsorbed, 3);
    std::vector<std::string> fields = CsvText::Split(row);
    // Fields count from 0 with the run number first, which makes number 5 gold_earned.
    fields[5] = "lots";
    try {
        RunSummary::FromCsvFields(fields, number);
        ADD_FAILURE() << "a word read as a number";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("the column gold_earned holds 'lots'"), std::string::npos) << e.what();
    }
    // A row cut short must be refused before the absent columns are read.
    fields.resize(5);
    EXPECT_THROW(RunSummary::FromCsvFields(fields, number), std::invalid_argument);
}

}  // namespace
