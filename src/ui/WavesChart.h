#pragma once
// The run history chart's figures: waves completed by each of the last runs, as bars on an axis
// that ends at a round number. The menu's history page and the SVG file draw the same chart.
#include <string>
#include <vector>

class WavesChart {
public:
    static constexpr std::size_t kRuns = 50;
    // A short history is drawn in this many places, so that its bars do not grow very wide.
    static constexpr std::size_t kLeastPlaces = 10;

    // The waves each run reached, oldest first; only the last kRuns are kept.
    explicit WavesChart(const std::vector<int>& waves);

    // Where an axis for values up to `most` ends: the smallest of 5, 10, 20, 50, 100, ... that
    // is not below it; and its marks, 0 and five steps up to it.
    static int AxisTop(double most);
    static std::vector<int> AxisTicks(int top);

    const std::vector<int>& waves() const { return waves_; }
    // Where the axis ends: the smallest of 5, 10, 20, 50, 100, ... that no run passed.
    int top() const { return top_; }
    // A bar's height as a share of the axis, 0 to 1.
    float Share(std::size_t run) const;
    // The axis marks: 0 and five steps up to the top.
    std::vector<int> Ticks() const;
    std::string Title() const;

private:
    std::vector<int> waves_;
    int top_ = 5;
};
