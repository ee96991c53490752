#pragma once
// The variants of a balance sweep side by side: one row a variant with its values, its runs, the
// waves completed (median, 10th and 90th percentile), the medians per run of the silver and gold
// earned, the diamonds, the experience and the game time, and what ended the runs.
#include <map>
#include <string>
#include <vector>

#include "app/RunSummary.h"

class VariantComparison {
public:
    struct Variant {
        std::vector<std::string> values;  // one a varied value, as JSON text
        std::vector<RunSummary> runs;
    };

    // The value at `share` (0 to 1) of `values`, between the two nearest when it falls between
    // them (the 10th percentile of 1, 2, ..., 11 is 2); 0 of none.
    static double Percentile(std::vector<double> values, double share);
    static std::vector<double> WavesOf(const std::vector<RunSummary>& runs);
    static std::vector<double> GoldOf(const std::vector<RunSummary>& runs);
    // "18 the heroes fell, 2 time limit": the most common first.
    static std::string EndedText(const std::vector<RunSummary>& runs);

    // `columns`: the name of each varied value.
    static std::string Table(const std::vector<std::string>& columns, const std::vector<Variant>& variants);
};
