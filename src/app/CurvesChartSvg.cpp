/*
 * Draws a table of economy rows as a page of small line charts, returned as SVG text or written to
 * a file. The rows are grouped into one series a variant, each series is reduced to a point per
 * wave for the panel at hand, and the highest point over the series sets that panel's scale. Axes,
 * curves and end labels are then appended to one shared stream, so the order of the calls is the
 * order of painting and later parts cover earlier ones. The series point into the table's rows, so
 * the table must stay alive and unchanged while they are used.
 */
#include "app/CurvesChartSvg.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/ChartStyle.h"
#include "app/FixedText.h"
#include "app/autoplay/ContentVariants.h"
#include "app/autoplay/VariantComparison.h"
#include "engine/Storage.h"
#include "ui/WavesChart.h"

namespace {

using chart_style::Escaped;
using chart_style::Number;
using Wave = EconomyCurves::Wave;

// A variant's colour; the first is the charts' own gold.
constexpr const char* kPalette[] = {chart_style::kMeasure, "#5ec8f2", "#f27a9b", "#8fdc6a", "#c79bf2", "#f29a52"};
constexpr double kPanelWidth = 320, kPlotHeight = 140;
// One left edge for each of the two columns; a panel picks its own by its index modulo 2.
constexpr double kColumnLeft[] = {70, 500};
// The least distance between the labels at the lines' ends, so that none hides another.
constexpr double kLabelSpacing = 12;
// Measured from the image's top. The fourth row's plot starts at 100 + 3 * 215 + 32 = 777 and ends
// at 917, and its "wave" caption sits at 951, inside the image's height of 980. Another row would
// need a taller image.
constexpr double kFirstRow = 100, kRowHeight = 215, kPlotOffset = 32;

// What sets one small chart apart from the others: the key put into its points' data attributes,
// its heading, and the function that takes its figure from a wave.
struct Panel {
    const char* key;
    const char* title;
    double (*of)(const Wave&);  // none: the count of runs
};

// The order here is the order on the page, left to right and then down. Svg finds the last row as
// half the count, so the count has to stay even.
const Panel kPanels[] = {
    {"runs", "Runs that completed the wave", nullptr},
    {"heroes_damage", "Damage the heroes dealt in the wave", [](const Wave& w) { return w.HeroesDamage(); }},
    {"silver_held", "Silver held at the wave's end", [](const Wave& w) { return w.silverHeld; }},
    {"silver_earned", "Silver earned in the wave", [](const Wave& w) { return w.silverEarned; }},
    {"gold_held", "Gold held at the wave's end", [](const Wave& w) { return w.goldHeld; }},
    {"gold_earned", "Gold earned in the wave", [](const Wave& w) { return w.goldEarned; }},
    {"enemy_health", "An enemy's health, the wave's average", [](const Wave& w) { return w.enemyHealth; }},
    {"enemy_attack", "An enemy's attack, the wave's average", [](const Wave& w) { return w.enemyAttack; }},
};

// The runs of one variant (or of the whole file) and the waves they completed, by wave.
struct Series {
    int variant = 0;
    std::string label;  // the variant's values; empty when nothing was varied
    // Holds every run that has a row, also one that completed no wave, because Title counts the
    // runs from here.
    std::set<int> runs;
    // Sorted by wave, with no entry for a wave that no run of the variant completed, so the
    // vectors are never empty. The pointers lead into the table's rows and are not owned.
    std::map<int, std::vector<const Wave*>> completed;
};

// One wave of one series in one panel: how many runs it rests on and the three figures drawn from
// them.
struct Point {
    int wave = 0;
    int runs = 0;
    double p10 = 0, median = 0, p90 = 0;
};

// Gathers the rows by variant number through a map, so the series come out in ascending order
// whatever the order of the rows. Svg relies on that order being the same for the points, the
// names and the colours.
std::vector<Series> SeriesOf(const CurvesCsv::Table& table) {
    std::map<int, Series> byVariant;
    for (const CurvesCsv::Row& row : table.rows) {
        Series& series = byVariant[row.variant];
        // No run has been noted yet, so this is the variant's first row. The label is built from
        // this row alone, which is why the run must be inserted after the test and not before it.
        if (series.runs.empty()) {
            series.variant = row.variant;
            for (const std::string& value : row.values) series.label += (series.label.empty() ? "" : ", ") + value;
        }
        series.runs.insert(row.run);
        if (row.wave.completed) series.completed[row.wave.wave].push_back(&row.wave);
    }
    std::vector<Series> all;
    for (auto& [variant, series] : byVariant) all.push_back(std::move(series));
    return all;
}

// Reduces each completed wave to a point, in ascending order of waves. Without a figure function
// the number of runs stands in for all three values, which lets the count go through the same
// scaling and drawing as the other panels.
std::vector<Point> PointsOf(const Series& series, double (*of)(const Wave&)) {
    std::vector<Point> points;
    for (const auto& [number, waves] : series.completed) {
        Point point;
        point.wave = number;
        point.runs = static_cast<int>(waves.size());
        if (!of) {
            point.p10 = point.median = point.p90 = point.runs;
        } else {
            std::vector<double> values;
            for (const Wave* wave : waves) values.push_back(of(*wave));
            point.p10 = VariantComparison::Percentile(values, 0.1);
            point.median = VariantComparison::Percentile(values, 0.5);
            // The vector is given away here, so this call has to stay the last of the three.
            point.p90 = VariantComparison::Percentile(std::move(values), 0.9);
        }
        points.push_back(point);
    }
    return points;
}

// Where a panel is and how its values and waves map onto it.
struct Frame {
    double left, top;
    // Both this and axisTop are divisors below and must be above zero.
    int waves;
    int axisTop;
    // A wave sits in the middle of its slot, so that the first and last points keep clear of the
    // edges. With left 70 and 20 waves, wave 1 is at 70 + 320 * 0.5 / 20 = 78 and wave 20 at 382,
    // the plot ending at 390.
    double X(int wave) const { return left + kPanelWidth * (wave - 0.5) / waves; }
    // SVG's y grows downwards, so the value is taken off the bottom edge. With an axis up to 100,
    // a value of 25 lies 35 above the bottom, at top + 105. Values outside the axis are held at
    // its edge and do not leave the plot.
    double Y(double value) const {
        return top + kPlotHeight - kPlotHeight * std::clamp(value, 0.0, double(axisTop)) / axisTop;
    }
    double Bottom() const { return top + kPlotHeight; }
};

// Draws what lies behind the curves, so it must run before them: the title, a grid line and figure
// for each tick, the base line and the wave numbers. The caption under the waves is asked for by
// the caller, for the bottom row.
void Axes(std::ostringstream& svg, const Frame& frame, const std::string& title, bool lastRow) {
    svg << "<text x=\"" << Number(frame.left) << "\" y=\"" << Number(frame.top - 14) << "\" fill=\""
        << chart_style::kAxis << "\" font-size=\"14\">" << Escaped(title) << "</text>\n";
    for (const int tick : WavesChart::AxisTicks(frame.axisTop)) {
        const double y = frame.Y(tick);
        svg << "<line x1=\"" << Number(frame.left) << "\" y1=\"" << Number(y) << "\" x2=\""
            << Number(frame.left + kPanelWidth) << "\" y2=\"" << Number(y) << "\" stroke=\"" << chart_style::kGrid
            << "\" stroke-width=\"1\"/>\n";
        svg << "<text x=\"" << Number(frame.left - 6) << "\" y=\"" << Number(y + 4) << "\" fill=\""
            << chart_style::kAxis << "\" font-size=\"11\" text-anchor=\"end\">" << tick << "</text>\n";
    }
    svg << "<line x1=\"" << Number(frame.left) << "\" y1=\"" << Number(frame.Bottom()) << "\" x2=\""
        << Number(frame.left + kPanelWidth) << "\" y2=\"" << Number(frame.Bottom()) << "\" stroke=\""
        << chart_style::kAxis << "\" stroke-width=\"2\"/>\n";
    // Every wave marked when there is room, else every fifth.
    const int step = frame.waves <= 20 ? 1 : 5;
    for (int wave = 1; wave <= frame.waves; ++wave) {
        // Wave 1 is kept whatever the step: 23 waves are marked 1, 5, 10, 15 and 20.
        if (wave != 1 && wave % step != 0) continue;
        svg << "<text x=\"" << Number(frame.X(wave)) << "\" y=\"" << Number(frame.Bottom() + 15) << "\" fill=\""
            << chart_style::kAxis << "\" font-size=\"11\" text-anchor=\"middle\">" << wave << "</text>\n";
    }
    if (lastRow)
        svg << "<text x=\"" << Number(frame.left + kPanelWidth / 2) << "\" y=\"" << Number(frame.Bottom() + 34)
            << "\" fill=\"" << chart_style::kAxis << "\" font-size=\"13\" text-anchor=\"middle\">wave</text>\n";
}

// The points as an SVG coordinate list, in the order given. The member pointer picks which figure
// is the height, so the median and both edges of the band share this code.
std::string Polyline(const Frame& frame, const std::vector<Point>& points, double Point::*value) {
    std::string line;
    for (const Point& point : points)
        line += (line.empty() ? "" : " ") + Number(frame.X(point.wave)) + "," + Number(frame.Y(point.*value));
    return line;
}

struct Label {
    double x, y;
    const char* colour;
    std::string text;
};

// One series in one panel: the band, the median's line and points; what its end is labelled with.
std::optional<Label> Curve(std::ostringstream& svg, const Frame& frame, const Panel& panel, const Series& series,
                           const std::vector<Point>& points, const char* colour, bool labelled) {
    // A variant that completed no wave has nothing to draw and no end to label; the check also
    // keeps points.back() below valid.
    if (points.empty()) return std::nullopt;
    // In the count panel the three figures are equal, so a band would have no height.
    if (panel.of) {
        std::string band = Polyline(frame, points, &Point::p90);
        // The outline runs along the upper edge from left to right and back along the lower one
        // from right to left. With the lower edge in forward order too, the polygon would cross
        // itself.
        std::vector<Point> back(points.rbegin(), points.rend());
        band += " " + Polyline(frame, back, &Point::p10);
        svg << "<polygon points=\"" << band << "\" fill=\"" << colour << "\" fill-opacity=\"0.22\" stroke=\"none\"/>\n";
    }
    // Painted over the band. A wave missing between two points is bridged by a straight line,
    // since the list holds just the waves that were completed.
    svg << "<polyline points=\"" << Polyline(frame, points, &Point::median) << "\" fill=\"none\" stroke=\"" << colour
        << "\" stroke-width=\"2.5\"/>\n";
    const std::string variant = std::to_string(series.variant);
    for (const Point& point : points) {
        svg << "<circle cx=\"" << Number(frame.X(point.wave)) << "\" cy=\"" << Number(frame.Y(point.median))
            << "\" r=\"3\" fill=\"" << colour << "\" data-panel=\"" << panel.key << "\" data-variant=\"" << variant
            << "\" data-wave=\"" << point.wave << "\" data-runs=\"" << point.runs << "\" data-median=\""
            << FixedText(point.median, 2) << "\" data-p10=\"" << FixedText(point.p10, 2) << "\" data-p90=\""
            << FixedText(point.p90, 2) << "\"><title>" << Escaped(series.label.empty() ? "" : series.label + ": ")
            << "wave " << point.wave << ", " << point.runs << (point.runs == 1 ? " run" : " runs");
        if (panel.of)
            svg << ": median " << FixedText(point.median, 2) << ", 10% " << FixedText(point.p10, 2) << ", 90% "
                << FixedText(point.p90, 2);
        svg << "</title></circle>\n";
    }
    const Point& last = points.back();
    // Small medians keep one decimal, so 7.25 does not shrink to a bare 7; from 100 up, and for
    // the count of runs, whole numbers do.
    const std::string figure = FixedText(last.median, panel.of && last.median < 100 ? 1 : 0);
    // The label starts 6 to the right of the last point and 4 below its centre, which sets the
    // text about level with it. It is returned and not drawn, because its final height depends on
    // the other series' labels.
    return Label{frame.X(last.wave) + 6, frame.Y(last.median) + 4, labelled ? colour : chart_style::kTitle,
                 labelled ? series.label + ": " + figure : figure};
}

// The labels moved apart downwards where they would overlap, in the order of their heights.
void Labels(std::ostringstream& svg, std::vector<Label> labels) {
    // The pass below compares each label with the one above it, so it needs them sorted. Labels at
    // 50, 55 and 58 end at 50, 62 and 74: the third is measured from where the second was moved
    // to.
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.y < b.y; });
    for (std::size_t i = 1; i < labels.size(); ++i)
        labels[i].y = std::max(labels[i].y, labels[i - 1].y + kLabelSpacing);
    for (const Label& label : labels)
        svg << "<text x=\"" << Number(label.x) << "\" y=\"" << Number(label.y) << "\" fill=\"" << label.colour
            << "\" font-size=\"11\">" << Escaped(label.text) << "</text>\n";
}

// The 90th percentile is the upper edge of the band, so an axis that reaches it has room for the
// median too. No points give 0.
double Highest(const std::vector<Point>& points) {
    double most = 0;
    for (const Point& point : points) most = std::max(most, point.p90);
    return most;
}

}  // namespace

// Counts the distinct runs of each variant and gives a range when they differ, such as "18 to 20
// runs". Runs that completed no wave count as well, so the title can name more runs than the first
// panel shows. An empty table gives "0 runs".
std::string CurvesChartSvg::Title(const CurvesCsv::Table& table) {
    const std::vector<Series> all = SeriesOf(table);
    std::size_t fewest = all.empty() ? 0 : all[0].runs.size(), most = fewest;
    for (const Series& series : all) {
        fewest = std::min(fewest, series.runs.size());
        most = std::max(most, series.runs.size());
    }
    const std::string runs = fewest == most ? std::to_string(most) + (most == 1 ? " run" : " runs")
                                            : std::to_string(fewest) + " to " + std::to_string(most) + " runs";
    return "Economy per wave, " + runs + (table.varied.empty() ? "" : " a variant");
}

std::string CurvesChartSvg::Svg(const CurvesCsv::Table& table) {
    std::ostringstream svg;
    svg << chart_style::Opening(kWidth, kHeight);
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"32\" fill=\"" << chart_style::kTitle
        << "\" font-size=\"20\" text-anchor=\"middle\">" << Escaped(Title(table)) << "</text>\n";
    const std::vector<Series> all = SeriesOf(table);
    // The last wave completed in any series; the panels share it, so a wave has the same place
    // along each of them. The map is sorted, so its last key is the highest, but an empty map has
    // no last key to read.
    int waves = 0;
    for (const Series& series : all)
        if (!series.completed.empty()) waves = std::max(waves, series.completed.rbegin()->first);
    // Leaving here keeps Frame::X from dividing by zero waves. The closing tag is written on this
    // path too, so the image is still a whole document.
    if (waves == 0) {
        svg << "<text x=\"" << kWidth / 2 << "\" y=\"" << kHeight / 2 << "\" fill=\"" << chart_style::kAxis
            << "\" font-size=\"16\" text-anchor=\"middle\">No run completed a wave: there is no curve to draw</text>\n"
            << "</svg>\n";
        return svg.str();
    }
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"58\" fill=\"" << chart_style::kAxis
        << "\" font-size=\"13\" text-anchor=\"middle\">Each wave over the runs that completed it: the line the median, "
           "the band from the 10th to the 90th percentile</text>\n";
    // A table that names varied columns keeps its names and colours even when it holds a single
    // variant.
    const bool varied = all.size() > 1 || !table.varied.empty();
    if (varied) {
        std::string names;
        for (const std::string& name : ContentVariants::ColumnNames(table.varied))
            names += (names.empty() ? "" : ", ") + name;
        svg << "<text x=\"" << kWidth / 2 << "\" y=\"80\" font-size=\"13\" text-anchor=\"middle\"><tspan fill=\""
            << chart_style::kAxis << "\">" << Escaped(names) << ":</tspan>";
        // The same index and modulo as for the curves below, so a name matches its line. The
        // colours repeat from the seventh variant on.
        for (std::size_t s = 0; s < all.size(); ++s)
            svg << " <tspan fill=\"" << kPalette[s % std::size(kPalette)] << "\">" << Escaped(all[s].label)
                << "</tspan>";
        svg << "</text>\n";
    }
    for (std::size_t p = 0; p < std::size(kPanels); ++p) {
        const Panel& panel = kPanels[p];
        // The points of all series are worked out before anything is drawn, because the axis they
        // share depends on the highest of them.
        std::vector<std::vector<Point>> points;
        double most = 0;
        for (const Series& series : all) {
            points.push_back(PointsOf(series, panel.of));
            most = std::max(most, Highest(points.back()));
        }
        // Panel 5, for instance, falls in row 2 and the right column: its left is 500 and its top
        // 100 + 2 * 215 + 32 = 562.
        const std::size_t row = p / 2;
        const Frame frame{kColumnLeft[p % 2], kFirstRow + kRowHeight * static_cast<double>(row) + kPlotOffset, waves,
                          WavesChart::AxisTop(most)};
        Axes(svg, frame, panel.title, row + 1 == std::size(kPanels) / 2);
        std::vector<Label> labels;
        for (std::size_t s = 0; s < all.size(); ++s)
            if (auto label = Curve(svg, frame, panel, all[s], points[s], kPalette[s % std::size(kPalette)], varied))
                labels.push_back(std::move(*label));
        // Drawn once the panel's curves are done, so that the labels can be spaced against each
        // other and lie above the lines.
        Labels(svg, std::move(labels));
    }
    svg << "</svg>\n";
    return svg.str();
}

void CurvesChartSvg::Write(const std::filesystem::path& file, const CurvesCsv::Table& table) {
    // The whole image is built before the storage is called, so a failure while drawing leaves the
    // file untouched.
    engine::Storage::WriteAtomic(file, Svg(table));
}
