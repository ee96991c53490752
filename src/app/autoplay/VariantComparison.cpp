/*
 * Boils the runs of each variant down to one row of a text table. Table takes a number out of each
 * run, has Percentile find the median or the outer percentiles, and pads the results into columns.
 * The functions work on their arguments alone and keep nothing between calls.
 */
#include "app/autoplay/VariantComparison.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/FixedText.h"
#include "app/TableText.h"

namespace {

using table_text::Clock;
using table_text::Right;

// `field` picks the number out of a run; the cast to double lets whole and fractional fields share
// one path.
template <class Field>
double MedianOf(const std::vector<RunSummary>& runs, Field field) {
    std::vector<double> values;
    for (const RunSummary& run : runs) values.push_back(static_cast<double>(field(run)));
    return VariantComparison::Percentile(std::move(values), 0.5);
}

}  // namespace

// `values` is a copy because it is sorted here; the caller's order stays.
double VariantComparison::Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The place is a fraction of the last index. For 10, 20, 30, 40 and a share of 0.5 it is 1.5,
    // so below is 1, above is 2 and the answer 20 + 10 * 0.5 = 25.
    const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(at));
    // At a share of 1 `below` is already the last index; without the limit `above` would read past
    // the end.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::vector<double> VariantComparison::WavesOf(const std::vector<RunSummary>& runs) {
    std::vector<double> waves;
    for (const RunSummary& run : runs) waves.push_back(run.wavesCompleted);
    return waves;
}

std::vector<double> VariantComparison::GoldOf(const std::vector<RunSummary>& runs) {
    std::vector<double> gold;
    for (const RunSummary& run : runs) gold.push_back(run.goldEarned);
    return gold;
}

std::string VariantComparison::EndedText(const std::vector<RunSummary>& runs) {
    std::map<std::string, int> counts;
    for (const RunSummary& run : runs) ++counts[run.endedBy];
    std::vector<std::pair<std::string, int>> ordered(counts.begin(), counts.end());
    // The map hands the reasons over in alphabetical order and the stable sort keeps it among
    // equal counts, so the same runs give the same text.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [reason, count] : ordered)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + reason;
    return text;
}

std::string VariantComparison::Table(const std::vector<std::string>& columns, const std::vector<Variant>& variants) {
    // A column is as wide as its name or its longest value, plus 2 for the gap: a name of 5
    // characters over a value of 7 gives 9.
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::size_t width = columns[c].size();
        for (const Variant& variant : variants)
            if (c < variant.values.size()) width = std::max(width, variant.values[c].size());
        widths.push_back(width + 2);
    }
    std::ostringstream out;
    out << Right("variant", 8);
    for (std::size_t c = 0; c < columns.size(); ++c) out << Right(columns[c], widths[c]);
    out << Right("runs", 6) << Right("waves", 7) << Right("p10", 6) << Right("p90", 6) << Right("silver+", 9)
        << Right("gold", 8) << Right("diam.", 7) << Right("exp.", 7) << Right("time", 7) << "  ended\n";
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const Variant& variant = variants[v];
        // The number is the place in the list plus 1, so the caller has to keep the variants in
        // the order of their numbers.
        out << Right(std::to_string(v + 1), 8);
        for (std::size_t c = 0; c < columns.size(); ++c)
            out << Right(c < variant.values.size() ? variant.values[c] : "", widths[c]);
        // A variant without runs still gets its row: Percentile answers 0 for an empty list, and
        // the text of what ended the runs is empty.
        const std::vector<double> waves = WavesOf(variant.runs);
        out << Right(std::to_string(variant.runs.size()), 6) << Right(FixedText(Percentile(waves, 0.5), 1), 7)
            << Right(FixedText(Percentile(waves, 0.1), 1), 6) << Right(FixedText(Percentile(waves, 0.9), 1), 6)
            << Right(FixedText(MedianOf(variant.runs, [](const RunSummary& r) { return r.silverEarned; })), 9)
            << Right(FixedText(MedianOf(variant.runs, [](const RunSummary& r) { return r.goldEarned; }), 1), 8)
            << Right(FixedText(MedianOf(variant.runs, [](const RunSummary& r) { return r.diamondsEarned; }), 1), 7)
            << Right(FixedText(MedianOf(variant.runs, [](const RunSummary& r) { return r.experienceEarned; })), 7)
            << Right(Clock(MedianOf(variant.runs, [](const RunSummary& r) { return r.gameSeconds; })), 7) << "  "
            << EndedText(variant.runs) << "\n";
    }
    out << "waves: the median of the waves completed, p10 and p90 its 10th and 90th percentile; silver+, gold, "
           "diam., exp., time: medians per run\n";
    return out.str();
}
