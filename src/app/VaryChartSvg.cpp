/*
 * Draws a sweep's variants as two plots, one above the other, that share their columns: the spread
 * of waves on top and the median gold below. Svg goes over the variants twice, first to find the
 * highest values and so the two scales, then to draw each variant in its own slot of the width.
 * Plot turns values into heights for everything drawn. Later elements cover earlier ones, as SVG
 * paints in document order, so the axes come first and the dots after their box. Write saves the
 * finished text.
 */
#include "app/VaryChartSvg.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/ChartStyle.h"
#include "app/FixedText.h"
#include "engine/Storage.h"
#include "ui/WavesChart.h"

namespace {

using chart_style::Escaped;
using chart_style::Number;

constexpr double kLeft = 70, kRight = 780;
// The waves' plot and the gold's, top to bottom.
constexpr double kWavesTop = 90, kWavesBottom = 330;
// The 80 units left under this plot hold the value labels at 538 and the names of what was varied
// at 570.
constexpr double kGoldTop = 400, kGoldBottom = 520;

// One plot's vertical range and the value at its top edge. SVG's y grows downward, so `bottom` is
// the larger number and stands for the value 0.
struct Plot {
    double top, bottom;
    int axisTop;
    // With top 90, bottom 330 and axisTop 20, a value of 5 gives 330 - 240 * 5 / 20 = 270. Values
    // over axisTop are held at the top edge; axisTop is a divisor and must not be 0.
    double Y(double value) const { return bottom - (bottom - top) * std::min(value, double(axisTop)) / axisTop; }
};

void Axis(std::ostringstream& svg, const Plot& plot, const std::string& title) {
    svg << "<text x=\"" << kLeft << "\" y=\"" << Number(plot.top - 14) << "\" fill=\"" << chart_style::kAxis
        << "\" font-size=\"15\">" << Escaped(title) << "</text>\n";
    for (const int tick : WavesChart::AxisTicks(plot.axisTop)) {
        const double y = plot.Y(tick);
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << Number(y) << "\" x2=\"" << kRight << "\" y2=\"" << Number(y)
            << "\" stroke=\"" << chart_style::kGrid << "\" stroke-width=\"1\"/>\n";
        svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << Number(y + 5) << "\" fill=\"" << chart_style::kAxis
            << "\" font-size=\"13\" text-anchor=\"end\">" << tick << "</text>\n";
    }
    // Drawn after the grid, so that the stronger base line covers a grid line at the same height.
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << plot.bottom << "\" x2=\"" << kRight << "\" y2=\"" << plot.bottom
        << "\" stroke=\"" << chart_style::kAxis << "\" stroke-width=\"2\"/>\n";
}

void Line(std::ostringstream& svg, double x1, double y1, double x2, double y2, const char* colour, double width) {
    svg << "<line x1=\"" << Number(x1) << "\" y1=\"" << Number(y1) << "\" x2=\"" << Number(x2) << "\" y2=\""
        << Number(y2) << "\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"/>\n";
}

// One variant's waves: the dots, the box, the median and the whiskers.
void Spread(std::ostringstream& svg, const Plot& plot, double centre, double slot, const std::vector<double>& waves,
            const std::string& label) {
    // Half the slot, at most 90. Four variants have slots of 177.5 and boxes of 88.75; three have
    // slots of about 237 and boxes of 90.
    const double spread = std::min(slot * 0.5, 90.0);
    // The height of a percentile of the waves. A higher share gives a smaller y, which is why the
    // box starts at 0.75 and its height is at(0.25) - at(0.75).
    const auto at = [&](double share) { return plot.Y(VariantComparison::Percentile(waves, share)); };
    const double half = spread / 2;
    // The whiskers are two pieces that stop at the box, as its fill is mostly transparent and a
    // line through it would show.
    Line(svg, centre, at(0.9), centre, at(0.75), chart_style::kMeasure, 2);
    Line(svg, centre, at(0.25), centre, at(0.1), chart_style::kMeasure, 2);
    for (const double share : {0.1, 0.9})
        Line(svg, centre - half / 2, at(share), centre + half / 2, at(share), chart_style::kMeasure, 2);
    // When both quartiles are equal the height would be 0 and SVG would draw no box, so it is at
    // least 1. The title inside is what a viewer shows when the pointer rests on the box.
    svg << "<rect x=\"" << Number(centre - half) << "\" y=\"" << Number(at(0.75)) << "\" width=\"" << Number(spread)
        << "\" height=\"" << Number(std::max(at(0.25) - at(0.75), 1.0)) << "\" fill=\"" << chart_style::kMeasure
        << "\" fill-opacity=\"0.3\" stroke=\"" << chart_style::kMeasure << "\" stroke-width=\"2\"><title>"
        << Escaped(label) << "</title></rect>\n";
    Line(svg, centre - half, at(0.5), centre + half, at(0.5), chart_style::kTitle, 3);
    // The runs over the box, so that none is hidden by it.
    for (std::size_t i = 0; i < waves.size(); ++i) {
        // Spread sideways by the golden ratio's steps: the same place every time, never a heap.
        const double shift = (std::fmod(static_cast<double>(i) * 0.6180339887, 1.0) - 0.5) * spread;
        // The shift runs from minus half to plus half of `spread`, which keeps the dots over the
        // box. With a spread of 90, runs 0, 1 and 2 lie at -45, +10.6 and -23.8 from the centre.
        svg << "<circle cx=\"" << Number(centre + shift) << "\" cy=\"" << Number(plot.Y(waves[i]))
            << "\" r=\"2.5\" fill=\"" << chart_style::kTitle << "\" fill-opacity=\"0.55\"/>\n";
    }
    svg << "<text x=\"" << Number(centre + half + 4) << "\" y=\"" << Number(at(0.5) + 5) << "\" fill=\""
        << chart_style::kTitle << "\" font-size=\"12\">" << FixedText(VariantComparison::Percentile(waves, 0.5), 1)
        << "</text>\n";
}

}  // namespace

std::string VaryChartSvg::Svg(const std::vector<std::string>& columns,
                              const std::vector<VariantComparison::Variant>& variants) {
    std::ostringstream svg;
    svg << chart_style::Opening(kWidth, kHeight);
    // Both start from the first variant's count; starting `fewest` at 0 would keep it there.
    std::size_t fewest = variants.empty() ? 0 : variants[0].runs.size(), most = fewest;
    double highestWave = 0, highestGold = 0;
    std::vector<double> gold;
    for (const VariantComparison::Variant& variant : variants) {
        fewest = std::min(fewest, variant.runs.size());
        most = std::max(most, variant.runs.size());
        for (const double w : VariantComparison::WavesOf(variant.runs)) highestWave = std::max(highestWave, w);
        // One median for each variant, in the same order, so gold[v] belongs to variants[v] in the
        // drawing loop.
        gold.push_back(VariantComparison::Percentile(VariantComparison::GoldOf(variant.runs), 0.5));
        highestGold = std::max(highestGold, gold.back());
    }
    // Reads "1 run a variant", "20 runs a variant" or, when the counts differ, "18 to 20 runs a
    // variant".
    const std::string runs = fewest == most
                                 ? std::to_string(most) + (most == 1 ? " run" : " runs") + " a variant"
                                 : std::to_string(fewest) + " to " + std::to_string(most) + " runs a variant";
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"32\" fill=\"" << chart_style::kTitle
        << "\" font-size=\"20\" text-anchor=\"middle\">Variants of the content, " << runs << "</text>\n";

    // One scale for all the variants in each plot, so heights can be compared across columns.
    const Plot waves{kWavesTop, kWavesBottom, WavesChart::AxisTop(highestWave)};
    const Plot earned{kGoldTop, kGoldBottom, WavesChart::AxisTop(highestGold)};
    Axis(svg, waves, "Waves completed: a dot each run; the box 25-75%, the line the median, whiskers 10-90%");
    Axis(svg, earned, "Gold earned per run, the median");

    std::string varied;
    for (const std::string& column : columns) varied += (varied.empty() ? "" : ", ") + column;
    // Four variants share the 710 units as slots of 177.5, the first centred at 158.75. The floor
    // of 1 keeps an empty list from dividing by zero.
    const double slot = (kRight - kLeft) / static_cast<double>(std::max<std::size_t>(variants.size(), 1));
    // From eleven variants on a slot is narrower than 65 units, so the labels under it get
    // smaller.
    const int labelSize = variants.size() > 10 ? 9 : 13;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const double centre = kLeft + slot * (static_cast<double>(v) + 0.5);
        std::string values;
        for (const std::string& value : variants[v].values) values += (values.empty() ? "" : ", ") + value;
        Spread(svg, waves, centre, slot, VariantComparison::WavesOf(variants[v].runs),
               "variant " + std::to_string(v + 1) + ": " + values);
        // The same rule as the box width in Spread, so a variant's bar stands exactly under its
        // box; change both together.
        const double width = std::min(slot * 0.5, 90.0);
        const double top = earned.Y(gold[v]);
        svg << "<rect x=\"" << Number(centre - width / 2) << "\" y=\"" << Number(top) << "\" width=\"" << Number(width)
            << "\" height=\"" << Number(kGoldBottom - top) << "\" fill=\"" << chart_style::kMeasure << "\"/>\n";
        svg << "<text x=\"" << Number(centre) << "\" y=\"" << Number(top - 6) << "\" fill=\"" << chart_style::kTitle
            << "\" font-size=\"12\" text-anchor=\"middle\">" << FixedText(gold[v], 1) << "</text>\n";
        // The same values are written under both plots, so each can be read by itself.
        for (const double y : {kWavesBottom + 18, kGoldBottom + 18})
            svg << "<text x=\"" << Number(centre) << "\" y=\"" << Number(y) << "\" fill=\"" << chart_style::kAxis
                << "\" font-size=\"" << labelSize << "\" text-anchor=\"middle\">" << Escaped(values) << "</text>\n";
    }
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"" << kGoldBottom + 50 << "\" fill=\"" << chart_style::kAxis
        << "\" font-size=\"14\" text-anchor=\"middle\">" << Escaped(varied) << "</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

void VaryChartSvg::Write(const std::filesystem::path& file, const std::vector<std::string>& columns,
                         const std::vector<VariantComparison::Variant>& variants) {
    // The image is built completely before the file is touched.
    engine::Storage::WriteAtomic(file, Svg(columns, variants));
}
