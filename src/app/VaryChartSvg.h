#pragma once
// The variants of a balance sweep side by side as an SVG image, in the history chart's look: for
// each variant the waves its runs completed (every run a dot, a box from the 25th to the 75th
// percentile with the median across it, whiskers to the 10th and 90th), and under it the gold
// earned per run (the median as a bar, its figure on top). Each column is labelled with its
// variant's values and the axis names what was varied, so no legend is needed.
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/VariantComparison.h"

class VaryChartSvg {
public:
    static constexpr int kWidth = 800, kHeight = 600;

    // `columns`: the name of each varied value.
    static std::string Svg(const std::vector<std::string>& columns,
                           const std::vector<VariantComparison::Variant>& variants);
    // Written whole or not at all; throws engine::StorageError when it cannot be.
    static void Write(const std::filesystem::path& file, const std::vector<std::string>& columns,
                      const std::vector<VariantComparison::Variant>& variants);
};
