#pragma once
// The run history chart as an SVG image: the waves each of the last runs reached, one bar a run,
// oldest on the left, with the axis and a title. The same figures as the menu's history page.
#include <filesystem>
#include <string>

#include "ui/WavesChart.h"

class HistoryChartSvg {
public:
    static constexpr int kWidth = 800, kHeight = 400;

    static std::string Svg(const WavesChart& chart);
    // Written whole or not at all; throws engine::StorageError when it cannot be.
    static void Write(const std::filesystem::path& file, const WavesChart& chart);
};
