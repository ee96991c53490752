/*
 * Builds the progress text and decides when it may be written. Show and ShowSweep each apply a
 * gate, which depends on whether the stream is redrawn in place, then hand the text to Draw, which
 * writes it and notes the time. End wipes a standing line and resets the gate, so it belongs
 * before other text is printed.
 */
#include "app/autoplay/AutoplayProgress.h"

#include <cstdio>
#include <ostream>

#include "app/FixedText.h"

namespace {

// Back to the line's start and clear it: the next text draws over the old one.
constexpr const char* kWipe = "\r\033[K";

}  // namespace

AutoplayProgress::AutoplayProgress(std::ostream& out, bool inPlace, int runs)
    : out_(out), inPlace_(inPlace), runs_(runs) {}

std::string AutoplayProgress::Line(int run, int runs, int wave, double gameSeconds, double elapsedSeconds) {
    return "run " + std::to_string(run) + "/" + std::to_string(runs) + "  wave " + std::to_string(wave) +
           "  game time " + FixedText(gameSeconds, 0) + " s  elapsed " + FixedText(elapsedSeconds, 1) + " s";
}

std::string AutoplayProgress::SweepLine(int done, int runs, int playing, int lowestWave, int highestWave,
                                        double gameSeconds, double elapsedSeconds) {
    std::string line =
        "runs " + std::to_string(done) + "/" + std::to_string(runs) + " done, " + std::to_string(playing) + " playing";
    // With nobody playing there is no wave to name, so the bracket is left out; workers all on
    // wave 7 give "(wave 7)" rather than a range.
    if (playing > 0)
        line += lowestWave == highestWave
                    ? " (wave " + std::to_string(lowestWave) + ")"
                    : " (waves " + std::to_string(lowestWave) + " to " + std::to_string(highestWave) + ")";
    return line + "  game time " + FixedText(gameSeconds, 0) + " s  elapsed " + FixedText(elapsedSeconds, 1) + " s";
}

void AutoplayProgress::Show(int run, int wave, double gameSeconds, double elapsedSeconds) {
    // In place, a look is dropped while a standing line is younger than kRedrawSeconds: after a
    // draw at 3.0 s, one at 3.1 s is skipped. In plain output only a change of wave counts.
    if (inPlace_ ? open_ && elapsedSeconds - shownAt_ < kRedrawSeconds : wave == shownWave_) return;
    Draw(Line(run, runs_, wave, gameSeconds, elapsedSeconds), elapsedSeconds);
    shownWave_ = wave;
}

void AutoplayProgress::ShowSweep(int done, int playing, int lowestWave, int highestWave, double gameSeconds,
                                 double elapsedSeconds, bool runEnded) {
    if (inPlace_ ? open_ && elapsedSeconds - shownAt_ < kRedrawSeconds : !runEnded) return;
    Draw(SweepLine(done, runs_, playing, lowestWave, highestWave, gameSeconds, elapsedSeconds), elapsedSeconds);
}

void AutoplayProgress::Draw(const std::string& line, double elapsedSeconds) {
    if (inPlace_) {
        out_ << kWipe << line << std::flush;
        open_ = true;
    } else {
        out_ << line << '\n' << std::flush;
    }
    shownAt_ = elapsedSeconds;
}

void AutoplayProgress::End() {
    // Draw sets open_ only in place, so plain output never receives the wipe codes.
    if (open_) out_ << kWipe << std::flush;
    open_ = false;
    // Forgetting the wave lets the next run print its line even if it opens on the wave last
    // shown.
    shownWave_ = -1;
}
