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

void AutoplayProgress::Show(int run, int wave, double gameSeconds, double elapsedSeconds) {
    if (inPlace_ ? open_ && elapsedSeconds - shownAt_ < kRedrawSeconds : wave == shownWave_) return;
    const std::string line = Line(run, runs_, wave, gameSeconds, elapsedSeconds);
    if (inPlace_) {
        out_ << kWipe << line << std::flush;
        open_ = true;
    } else {
        out_ << line << '\n' << std::flush;
    }
    shownWave_ = wave;
    shownAt_ = elapsedSeconds;
}

void AutoplayProgress::End() {
    if (open_) out_ << kWipe << std::flush;
    open_ = false;
    shownWave_ = -1;
}
