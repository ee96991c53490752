/*
 * Keeps a ring of frame timings in three parallel arrays that share one write position and one
 * count, so a slot holds the three times of the same frame. Once the ring is full, Add overwrites
 * the oldest frame. The readings copy a series into a shared scratch array and pick a percentile
 * from it when asked, so adding a frame stays cheap.
 */
#pragma once
// The last few hundred frames' simulation and drawing times, for the developer overlay and the
// `frame-times` command.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/Format.h"

class FrameTimes {
public:
    static constexpr std::size_t kKept = 600;

    void Add(double simulationMs, double drawingMs, double wholeMs) {
        simulation_[next_] = simulationMs;
        drawing_[next_] = drawingMs;
        whole_[next_] = wholeMs;
        next_ = (next_ + 1) % kKept;
        count_ = std::min(count_ + 1, kKept);
    }
    void Clear() { count_ = next_ = 0; }
    std::size_t count() const { return count_; }

    // The median and 90th percentile of each series, as one line.
    std::string Summary() const {
        return engine::Format(
            "frames {0}: simulation {1:F2} ms (p90 {2:F2}), drawing {3:F2} ms (p90 {4:F2}), whole frame {5:F2} ms (p90 "
            "{6:F2})",
            static_cast<int>(count_), Percentile(simulation_, 0.5), Percentile(simulation_, 0.9),
            Percentile(drawing_, 0.5), Percentile(drawing_, 0.9), Percentile(whole_, 0.5), Percentile(whole_, 0.9));
    }
    double MedianWhole() const { return Percentile(whole_, 0.5); }
    double MedianSimulation() const { return Percentile(simulation_, 0.5); }
    double MedianDrawing() const { return Percentile(drawing_, 0.5); }

private:
    // The samples fill the first `count_` slots whether or not the ring has wrapped, and their age
    // doesn't matter here. The rank is rounded down: with 10 samples, 0.5 gives 4.5 and so index
    // 4, the lower middle one. With none the answer is 0.
    double Percentile(const std::array<double, kKept>& series, double share) const {
        if (count_ == 0) return 0;
        sorted_.fill(0);
        std::copy_n(series.begin(), count_, sorted_.begin());
        const auto nth = sorted_.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(count_ - 1));
        std::nth_element(sorted_.begin(), nth, sorted_.begin() + static_cast<std::ptrdiff_t>(count_));
        return *nth;
    }
    std::array<double, kKept> simulation_{}, drawing_{}, whole_{};
    // Scratch that const readers overwrite, so two threads must not ask for percentiles at once.
    mutable std::array<double, kKept> sorted_{};
    std::size_t next_ = 0, count_ = 0;
};
