/*
 * Plays the runs in this process with one bot and reports each as it ends. Run opens the optional
 * files first, then for each run lets the bot spend, plays, prints the summary and appends the
 * rows. The bot's callback feeds both the progress line and the economy curves while a run is
 * under way. An error ends the session with 1, and the runs finished before it stay in summaries_.
 */
#include "app/autoplay/AutoplaySession.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/FixedText.h"
#include "app/autoplay/EconomyCurves.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

}  // namespace

AutoplaySession::AutoplaySession(engine::Scene& scene, HeadlessDriver& driver, Options options, std::ostream& out,
                                 std::ostream& progress)
    : scene_(scene),
      driver_(driver),
      options_(std::move(options)),
      out_(out),
      progress_(progress, options_.progressInPlace, options_.runs) {
    if (options_.runs < 1) throw std::invalid_argument("runs must be 1 or more");
}

int AutoplaySession::Run() {
    start_ = SteadyClock::now();
    std::ofstream csv;
    // Both files are opened before the first run, so a path that cannot be written stops the
    // session before any play time is spent.
    if (!options_.csvFile.empty()) {
        csv.open(options_.csvFile, std::ios::out | std::ios::trunc);
        if (!csv) {
            out_ << "[error] autoplay: cannot write " << options_.csvFile << ": " << std::strerror(errno) << std::endl;
            return 1;
        }
        csv << RunSummary::CsvHeader() << '\n';
    }
    std::ofstream curvesFile;
    if (!options_.curvesFile.empty()) {
        curvesFile.open(options_.curvesFile, std::ios::out | std::ios::trunc);
        if (!curvesFile) {
            out_ << "[error] autoplay: cannot write " << options_.curvesFile << ": " << std::strerror(errno)
                 << std::endl;
            return 1;
        }
        curvesFile << "run," << EconomyCurves::CsvHeader() << '\n';
    }

    int run = 1;
    EconomyCurves curves;
    const bool recordCurves = curvesFile.is_open();
    // The bot is built once, so the callback holds run and curves by reference: it reports
    // whichever run the loop has reached.
    AutoplayBot bot(scene_, driver_, options_.bot, [this, &run, &curves, recordCurves](int wave, double gameSeconds) {
        progress_.Show(run, wave, gameSeconds, SecondsSince(start_));
        if (recordCurves) curves.Look();
    });
    for (; run <= options_.runs; ++run) {
        RunSummary summary;
        try {
            // Spending comes before each run but the first, so gold and diamonds from the last run
            // are left unspent.
            if (run > 1) bot.SpendBetweenRuns();
            const SteadyClock::time_point runStart = SteadyClock::now();
            curves.Start();
            summary = bot.PlayRun();
            curves.End();
            // Timed from after the spending, so this sum covers the runs alone while wallSeconds_
            // covers the whole session.
            runWallSeconds_ += SecondsSince(runStart);
        } catch (const std::exception& e) {
            progress_.End();
            out_ << "[error] " << e.what() << " (run " << run << ")" << std::endl;
            wallSeconds_ = SecondsSince(start_);
            return 1;
        }
        progress_.End();
        summaries_.push_back(summary);
        out_ << summary.Text(run) << std::flush;
        if (csv.is_open()) {
            csv << summary.CsvRow(run) << '\n' << std::flush;
            // The flush above pushes the row out now, so a failed write shows up at this run and
            // not at the end.
            if (!csv) {
                out_ << "[error] autoplay: writing " << options_.csvFile << " failed" << std::endl;
                return 1;
            }
        }
        if (recordCurves) {
            for (const EconomyCurves::Wave& wave : curves.waves())
                curvesFile << run << ',' << EconomyCurves::CsvFields(wave) << '\n';
            if (!(curvesFile << std::flush)) {
                out_ << "[error] autoplay: writing " << options_.curvesFile << " failed" << std::endl;
                return 1;
            }
        }
    }
    wallSeconds_ = SecondsSince(start_);

    double gameSeconds = 0;
    for (const RunSummary& s : summaries_) gameSeconds += s.gameSeconds;
    if (summaries_.size() > 1) out_ << '\n' << RunSummary::Table(summaries_);
    // Two speeds are given: 3600 s of game time in 40 s overall, 30 s of it inside runs, reads as
    // 90x and 120x. A zero time gives 0 instead of a division by zero.
    out_ << "Autoplay: " << summaries_.size() << (summaries_.size() == 1 ? " run, " : " runs, ")
         << FixedText(gameSeconds, 1) << " s of game time in " << FixedText(wallSeconds_, 2) << " s ("
         << FixedText(wallSeconds_ > 0 ? gameSeconds / wallSeconds_ : 0, 0) << "x real time; in the runs themselves "
         << FixedText(runWallSeconds_ > 0 ? gameSeconds / runWallSeconds_ : 0, 0)
         << "x, the rest is the shop and talents between runs, every purchase saved to disk)" << std::endl;
    return 0;
}
