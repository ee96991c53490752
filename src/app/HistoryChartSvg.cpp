/*
 * Draws the run history as a bar chart in SVG, from the figures the WavesChart has already worked
 * out. Grid lines come first, then the bars with their numbers, then the base line, since later
 * shapes cover earlier ones.
 */
#include "app/HistoryChartSvg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/ChartStyle.h"
#include "engine/Storage.h"

namespace {

// The plot's box inside the image.
constexpr double kLeft = 60, kRight = 780, kTop = 50, kBottom = 350;

using chart_style::Number;

}  // namespace

std::string HistoryChartSvg::Svg(const WavesChart& chart) {
    std::ostringstream svg;
    svg << chart_style::Opening(kWidth, kHeight);
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"30\" fill=\"#ffffff\" font-size=\"20\" text-anchor=\"middle\">"
        << chart.Title() << "</text>\n";
    const double height = kBottom - kTop;
    for (const int tick : chart.Ticks()) {
        // SVG's y grows downwards, so heights are taken off the bottom. With a top of 40, tick 10
        // is at 350 - 300 * 10 / 40 = 275.
        const double y = kBottom - height * tick / chart.top();
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << Number(y) << "\" x2=\"" << kRight << "\" y2=\"" << Number(y)
            << "\" stroke=\"#3c465c\" stroke-width=\"1\"/>\n";
        svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << Number(y + 5) << "\" fill=\"#c8d0e0\" font-size=\"14\" "
            << "text-anchor=\"end\">" << tick << "</text>\n";
    }
    const std::size_t runs = chart.waves().size();
    // At least ten places, so that a short history does not draw a few very wide bars.
    const double slot = (kRight - kLeft) / static_cast<double>(std::max<std::size_t>(runs, WavesChart::kLeastPlaces));
    for (std::size_t i = 0; i < runs; ++i) {
        const double h = height * chart.Share(i);
        // The bar fills the middle 70% of its slot and leaves 15% free on each side. In a slot 72
        // wide the first bar starts at 60 + 10.8 = 70.8 and is 50.4 wide.
        svg << "<rect x=\"" << Number(kLeft + slot * static_cast<double>(i) + slot * 0.15) << "\" y=\""
            << Number(kBottom - h) << "\" width=\"" << Number(slot * 0.7) << "\" height=\"" << Number(h)
            << "\" fill=\"#f2b632\"><title>run " << i + 1 << ": " << chart.waves()[i]
            << " waves completed</title></rect>\n";
        // Centred on the slot, as the bar is, and 6 above its top. Beyond 25 runs the figures
        // shrink to fit the narrower slots.
        svg << "<text x=\"" << Number(kLeft + slot * (static_cast<double>(i) + 0.5)) << "\" y=\""
            << Number(kBottom - h - 6) << "\" fill=\"#ffffff\" font-size=\"" << (runs > 25 ? 9 : 13)
            << "\" text-anchor=\"middle\">" << chart.waves()[i] << "</text>\n";
    }
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << kBottom << "\" x2=\"" << kRight << "\" y2=\"" << kBottom
        << "\" stroke=\"#c8d0e0\" stroke-width=\"2\"/>\n";
    // "latest" ends where the last run's slot ends, which in a short history is well before the
    // plot's right edge.
    if (runs > 0)
        svg << "<text x=\"" << kLeft << "\" y=\"" << kBottom + 30
            << "\" fill=\"#c8d0e0\" font-size=\"14\">oldest</text>\n"
            << "<text x=\"" << Number(kLeft + slot * static_cast<double>(runs)) << "\" y=\"" << kBottom + 30
            << "\" fill=\"#c8d0e0\" font-size=\"14\" text-anchor=\"end\">latest</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

void HistoryChartSvg::Write(const std::filesystem::path& file, const WavesChart& chart) {
    engine::Storage::WriteAtomic(file, Svg(chart));
}
