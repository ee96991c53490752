// The economy curves' chart: each wave's median and percentiles over the runs that completed it
// (never the wave a run ended in), the runs that got so far, a line a variant named in its
// colour, and a chart that says so when there is nothing to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CurvesChartSvg.h"
#include "support/ChartPoints.h"

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A wave of a run as --curves writes it; the hero damages 1, 2, 3 and 4 make 10 in all.
std::string Line(int run, int wave, bool completed, double silverHeld, double goldEarned = 1,
                 const std::string& variant = "") {
    EconomyCurves::Wave w;
    w.wave = wave;
    w.completed = completed;
    w.gameSeconds = 30.0 * wave;
    w.silverHeld = silverHeld;
    w.silverEarned = silverHeld / 2;
    w.goldHeld = 5.0 * wave;
    w.goldEarned = goldEarned;
    w.enemies = 4 + wave;
    w.enemyHealth = 20.0 + wave;
    w.enemyAttack = 5;
    w.heroDamage = {1, 2, 3, 4};
    return std::to_string(run) + "," + EconomyCurves::CsvFields(w) + variant + "\n";
}

std::string Header(const std::string& varied = "") { return "run," + EconomyCurves::CsvHeader() + varied + "\n"; }

std::string Chart(const std::string& csv) { return CurvesChartSvg::Svg(CurvesCsv::Parse(csv, "curves.csv")); }

TEST(CurvesChartSvg, EachWaveIsDrawnOverTheRunsThatCompletedIt) {
    // Run 1 completes two waves, run 2 one, run 3 three; the waves they ended in hold figures
    // that must not be counted.
    const std::string svg =
        Chart(Header() + Line(1, 1, true, 10, 2) + Line(1, 2, true, 50, 4) + Line(1, 3, false, 9999, 9999) +
              Line(2, 1, true, 40, 8) + Line(2, 2, false, 9999, 9999) + Line(3, 1, true, 20, 3) +
              Line(3, 2, true, 70, 6) + Line(3, 3, true, 90, 7));
    const test::ChartPoints points = test::PointsOf(svg);
    const struct {
        std::string panel;
        int wave, runs;
        double median, p10, p90;
    } cases[] = {
        // 10, 20 and 40: the median the middle one, the percentiles between their neighbours.
        {"silver_held", 1, 3, 20, 12, 36},
        {"silver_held", 2, 2, 60, 52, 68},
        {"silver_held", 3, 1, 90, 90, 90},
        {"silver_earned", 1, 3, 10, 6, 18},
        {"gold_earned", 1, 3, 3, 2.2, 7},
        {"gold_earned", 2, 2, 5, 4.2, 5.8},
        {"gold_held", 2, 2, 10, 10, 10},
        {"heroes_damage", 3, 1, 10, 10, 10},
        {"enemy_health", 2, 2, 22, 22, 22},
        {"enemy_attack", 1, 3, 5, 5, 5},
        {"runs", 1, 3, 3, 3, 3},
        {"runs", 2, 2, 2, 2, 2},
        {"runs", 3, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel + " wave " + std::to_string(c.wave));
        const auto found = points.find({c.panel, 0, c.wave});
        ASSERT_NE(found, points.end()) << svg;
        EXPECT_EQ(found->second.runs, c.runs);
        EXPECT_DOUBLE_EQ(found->second.median, c.median);
        EXPECT_DOUBLE_EQ(found->second.p10, c.p10);
        EXPECT_DOUBLE_EQ(found->second.p90, c.p90);
    }
    // Eight panels of three waves; nothing past the last wave a run completed.
    EXPECT_EQ(points.size(), 8u * 3u);
    EXPECT_EQ(points.count({"runs", 0, 4}), 0u);
    EXPECT_NE(svg.find(">Economy per wave, 3 runs</text>"), std::string::npos);
    EXPECT_NE(svg.find("<title>wave 1, 3 runs: median 20.00, 10% 12.00, 90% 36.00</title>"), std::string::npos) << svg;
    EXPECT_EQ(Count(svg, "<polygon "), 7u) << "a band in each panel but the runs'";
    EXPECT_EQ(svg.find("9999"), std::string::npos) << "a wave the run ended in is not its figure";
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\"", 0), 0u);
}

TEST(CurvesChartSvg, WithNothingCompletedTheChartSaysSoAndOneRunIsItsOwnBand) {
    const struct {
        std::string name, csv, title;
        std::size_t points;
    } cases[] = {
        {"no run", Header(), "Economy per wave, 0 runs", 0},
        {"a run that completed no wave", Header() + Line(1, 1, false, 30), "Economy per wave, 1 run", 0},
        {"one run", Header() + Line(1, 1, true, 30) + Line(1, 2, true, 45) + Line(1, 3, false, 5),
         "Economy per wave, 1 run", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = Chart(c.csv);
        const test::ChartPoints points = test::PointsOf(svg);
        EXPECT_NE(svg.find(">" + c.title + "</text>"), std::string::npos) << svg;
        EXPECT_EQ(points.size(), c.points);
        EXPECT_EQ(svg.find("No run completed a wave") != std::string::npos, c.points == 0) << svg;
        for (const auto& [where, point] : points) {
            EXPECT_EQ(point.runs, 1);
            EXPECT_EQ(point.p10, point.median);
            EXPECT_EQ(point.p90, point.median);
        }
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

TEST(CurvesChartSvg, AVariantALineOfItsOwnNamedInItsColour) {
    const std::string varied =
        ",variant,Configs/ConfigurableSettings/OtherConfigurableSettings.json#/SilverOnGameStart";
    const std::string svg =
        Chart(Header(varied) + Line(1, 1, true, 10, 1, ",1,0") + Line(2, 1, true, 30, 1, ",1,0") +
              Line(1, 1, true, 200, 1, ",2,\"\"\"a<b\"\"\"") + Line(1, 2, false, 7, 1, ",2,\"\"\"a<b\"\"\""));
    const test::ChartPoints points = test::PointsOf(svg);
    ASSERT_EQ(points.count({"silver_held", 1, 1}), 1u) << svg;
    ASSERT_EQ(points.count({"silver_held", 2, 1}), 1u) << svg;
    EXPECT_EQ(points.at({"silver_held", 1, 1}).median, 20);
    EXPECT_EQ(points.at({"silver_held", 2, 1}).median, 200);
    EXPECT_EQ(points.at({"runs", 1, 1}).runs, 2);
    EXPECT_EQ(points.at({"runs", 2, 1}).runs, 1);
    EXPECT_NE(svg.find(">Economy per wave, 1 to 2 runs a variant</text>"), std::string::npos) << svg;
    // The varied value's short name, then each variant's values in its own colour.
    EXPECT_NE(svg.find(">SilverOnGameStart:</tspan> <tspan fill=\"#f2b632\">0</tspan> <tspan fill=\"#5ec8f2\">"
                       "&quot;a&lt;b&quot;</tspan>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("fill=\"#5ec8f2\" font-size=\"11\">&quot;a&lt;b&quot;: 200</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("<script"), std::string::npos);
}

}  // namespace
