// The autoplay progress line: on a terminal one line redrawn in place (a carriage return and a
// clear before each drawing, a few drawings a second at most, wiped before a summary); elsewhere
// one plain line as each wave begins, with no terminal controls in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/autoplay/AutoplayProgress.h"

namespace {

constexpr const char* kWipe = "\r\033[K";

TEST(AutoplayProgress, OnATerminalTheLineIsRedrawnInPlaceAtMostEveryFifthOfASecondAndWipedAtTheEnd) {
    std::ostringstream out;
    AutoplayProgress progress(out, /*inPlace=*/true, 3);
    progress.Show(1, 1, 0, 0.0);
    EXPECT_EQ(out.str(), std::string(kWipe) + "run 1/3  wave 1  game time 0 s  elapsed 0.0 s");

    // Too soon after the last drawing: nothing, even with a new wave.
    progress.Show(1, 2, 25, 0.1);
    EXPECT_EQ(out.str(), std::string(kWipe) + "run 1/3  wave 1  game time 0 s  elapsed 0.0 s");

    // Later, the same wave is drawn again over the old text: time goes on within a wave.
    progress.Show(1, 2, 31, 0.3);
    const std::string twoDrawings = std::string(kWipe) + "run 1/3  wave 1  game time 0 s  elapsed 0.0 s" + kWipe +
                                    "run 1/3  wave 2  game time 31 s  elapsed 0.3 s";
    EXPECT_EQ(out.str(), twoDrawings);
    progress.Show(1, 2, 40, 0.5);
    EXPECT_EQ(out.str().find('\n'), std::string::npos) << "a line redrawn in place never ends";

    // Before a summary the line goes; the next run's first look draws at once.
    out.str("");
    progress.End();
    EXPECT_EQ(out.str(), kWipe);
    progress.Show(2, 1, 0, 0.6);  // soon after the last drawing, yet drawn
    EXPECT_EQ(out.str(), std::string(kWipe) + kWipe + "run 2/3  wave 1  game time 0 s  elapsed 0.6 s");

    // Nothing drawn since the last wipe: End writes nothing.
    progress.End();
    out.str("");
    progress.End();
    EXPECT_EQ(out.str(), "");
}

TEST(AutoplayProgress, ElsewhereEachWaveGetsOnePlainLineWhateverTheClock) {
    std::ostringstream out;
    AutoplayProgress progress(out, /*inPlace=*/false, 2);
    progress.Show(1, 1, 0, 0.0);
    progress.Show(1, 1, 10, 5.0);   // the same wave, however long after: no second line
    progress.Show(1, 2, 25, 5.01);  // a new wave, however soon: its line
    progress.Show(1, 2, 30, 9.0);
    progress.End();  // ends no line and writes no wipe
    // The next run starts again at wave 1: it is a new wave for the list.
    progress.Show(2, 1, 0, 9.5);
    EXPECT_EQ(out.str(),
              "run 1/2  wave 1  game time 0 s  elapsed 0.0 s\n"
              "run 1/2  wave 2  game time 25 s  elapsed 5.0 s\n"
              "run 2/2  wave 1  game time 0 s  elapsed 9.5 s\n");
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
    EXPECT_EQ(out.str().find('\033'), std::string::npos);
}

TEST(AutoplayProgress, ASweepsLineCountsTheRunsOfEveryWorkerAndTheirWaves) {
    const struct {
        int done, playing, lowest, highest;
        std::string line;
    } cases[] = {
        {0, 3, 1, 1, "runs 0/40 done, 3 playing (wave 1)  game time 12 s  elapsed 0.5 s"},
        {12, 3, 2, 7, "runs 12/40 done, 3 playing (waves 2 to 7)  game time 12 s  elapsed 0.5 s"},
        {40, 0, 0, 0, "runs 40/40 done, 0 playing  game time 12 s  elapsed 0.5 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoplayProgress::SweepLine(c.done, 40, c.playing, c.lowest, c.highest, 12.4, 0.5), c.line);

    // Elsewhere than on a terminal: a line as each run ends, none as a wave begins.
    std::ostringstream plain;
    AutoplayProgress list(plain, /*inPlace=*/false, 2);
    list.ShowSweep(0, 2, 1, 1, 0, 0.0, false);
    list.ShowSweep(1, 1, 3, 3, 300, 0.1, true);
    list.ShowSweep(1, 1, 4, 4, 330, 0.12, false);
    EXPECT_EQ(plain.str(), "runs 1/2 done, 1 playing (wave 3)  game time 300 s  elapsed 0.1 s\n");

    // On a terminal: redrawn in place, at most every fifth of a second, whatever ended.
    std::ostringstream terminal;
    AutoplayProgress inPlace(terminal, /*inPlace=*/true, 2);
    inPlace.ShowSweep(0, 2, 1, 1, 0, 0.0, false);
    inPlace.ShowSweep(1, 1, 3, 3, 300, 0.1, true);
    inPlace.ShowSweep(1, 1, 4, 4, 330, 0.3, false);
    EXPECT_EQ(terminal.str(), std::string(kWipe) + "runs 0/2 done, 2 playing (wave 1)  game time 0 s  elapsed 0.0 s" +
                                  kWipe + "runs 1/2 done, 1 playing (wave 4)  game time 330 s  elapsed 0.3 s");
}

}  // namespace
