#pragma once
// The economy curves as an SVG image, in the look of the other charts: small multiples, one a
// figure (the runs that completed each wave, the heroes' damage, the silver and gold held and
// earned, an enemy's health and attack), each with the waves along it. Each wave's figure is taken over the runs that
// completed it: the line is the median and the band runs from the 10th to the 90th percentile. When the content was
// varied, every variant is a line of its own colour, named in that colour under the title and at the line's end, so no
// legend is needed. Every point carries its figures (`data-panel`, `data-variant`, `data-wave`, `data-runs`,
// `data-median`, `data-p10`, `data-p90`) and a title that says them.
#include <filesystem>
#include <string>

#include "app/autoplay/CurvesCsv.h"

class CurvesChartSvg {
public:
    static constexpr int kWidth = 900, kHeight = 980;

    static std::string Svg(const CurvesCsv::Table& table);
    // Written whole or not at all; throws engine::StorageError when it cannot be.
    static void Write(const std::filesystem::path& file, const CurvesCsv::Table& table);
    // "Economy per wave, 20 runs" (or "20 runs a variant"): what the program says it drew.
    static std::string Title(const CurvesCsv::Table& table);
};
