/*
 * Prepares the run history for drawing: the constructor trims and clamps the waves, then derives
 * the axis end once, and bar shares and ticks are computed from those two on request.
 */
#include "ui/WavesChart.h"

#include <algorithm>

WavesChart::WavesChart(const std::vector<int>& waves)
    : waves_(waves.size() > kRuns ? std::vector<int>(waves.end() - kRuns, waves.end()) : waves) {
    for (int& w : waves_) w = std::max(w, 0);
    top_ = AxisTop(waves_.empty() ? 0 : *std::max_element(waves_.begin(), waves_.end()));
}

int WavesChart::AxisTop(double most) {
    // 5, 10, 20, 50, 100, 200, ...: five ticks on whole numbers.
    long long top = 5;
    // For 37, the steps 5, 10 and 20 are too low and 50 fits. The last scale is 500,000,000, so
    // the result stops at 2,000,000,000 and still fits an int.
    for (long long scale = 5; scale < 1'000'000'000LL; scale *= 10) {
        top = scale * 4;
        if (scale >= most) {
            top = scale;
            break;
        }
        if (scale * 2 >= most) {
            top = scale * 2;
            break;
        }
        if (scale * 4 >= most) break;
    }
    return static_cast<int>(top);
}

float WavesChart::Share(std::size_t run) const {
    if (run >= waves_.size()) return 0.0f;
    return std::min(1.0f, static_cast<float>(waves_[run]) / static_cast<float>(top_));
}

std::vector<int> WavesChart::Ticks() const { return AxisTicks(top_); }

std::vector<int> WavesChart::AxisTicks(int top) {
    std::vector<int> ticks;
    // Widened first because top * 5 can overflow an int; a top of 20 gives 0, 4, 8, 12, 16, 20.
    for (int i = 0; i <= 5; ++i) ticks.push_back(static_cast<int>(static_cast<long long>(top) * i / 5));
    return ticks;
}

std::string WavesChart::Title() const {
    if (waves_.empty()) return "Waves completed: no finished run yet";
    return "Waves completed, last " + std::to_string(waves_.size()) + (waves_.size() == 1 ? " run" : " runs");
}
