#pragma once
// Plays a number of autoplay runs one after the other: a summary after each run, a table over
// them at the end, optionally one CSV row a run and the runs' economy wave by wave, and a
// progress line while it plays (redrawn in place on a terminal, plain lines otherwise).
#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/RunSummary.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/AutoplayProgress.h"

class HeadlessDriver;

class AutoplaySession {
public:
    struct Options {
        int runs = 1;
        std::string csvFile;           // empty: no CSV
        std::string curvesFile;        // empty: no economy curves
        bool progressInPlace = false;  // the progress stream is a terminal
        AutoplayBot::Options bot;
    };

    AutoplaySession(engine::Scene& scene, HeadlessDriver& driver, Options options, std::ostream& out,
                    std::ostream& progress);

    // Plays every run; answers 0, or 1 after printing why the session stopped.
    int Run();

    const std::vector<RunSummary>& summaries() const { return summaries_; }
    double wallSeconds() const { return wallSeconds_; }

private:
    engine::Scene& scene_;
    HeadlessDriver& driver_;
    Options options_;
    std::ostream& out_;
    AutoplayProgress progress_;
    std::vector<RunSummary> summaries_;
    std::chrono::steady_clock::time_point start_;
    double wallSeconds_ = 0;
    double runWallSeconds_ = 0;  // of it, inside the runs
};
