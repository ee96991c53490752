#pragma once
// The points an economy curves chart drew, read back from its SVG by their data attributes.
#include <map>
#include <regex>
#include <string>
#include <tuple>

namespace test {

struct ChartPoint {
    int runs = 0;
    double median = 0, p10 = 0, p90 = 0;
};

// By panel, variant and wave.
using ChartPoints = std::map<std::tuple<std::string, int, int>, ChartPoint>;

inline ChartPoints PointsOf(const std::string& svg) {
    static const std::regex point(
        "<circle [^>]*data-panel=\"([a-z_]+)\" data-variant=\"([0-9]+)\" data-wave=\"([0-9]+)\" "
        "data-runs=\"([0-9]+)\" data-median=\"([-0-9.]+)\" data-p10=\"([-0-9.]+)\" data-p90=\"([-0-9.]+)\"");
    ChartPoints points;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), point); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        points[{m[1], std::stoi(m[2]), std::stoi(m[3])}] = {std::stoi(m[4]), std::stod(m[5]), std::stod(m[6]),
                                                            std::stod(m[7])};
    }
    return points;
}

}  // namespace test
