#pragma once
// The line that tells where an autoplay session stands (run, wave, game time, elapsed). On a
// terminal it is redrawn in place, at most a few times a second, and wiped before a summary is
// printed; elsewhere (a pipe, a log file) it comes as one plain line as each wave begins, so
// the file reads as a list rather than a heap of carriage returns.
#include <iosfwd>
#include <string>

class AutoplayProgress {
public:
    // A line redrawn in place is drawn again at most this often (wall-clock seconds).
    static constexpr double kRedrawSeconds = 0.2;

    AutoplayProgress(std::ostream& out, bool inPlace, int runs);

    // `elapsedSeconds` is the wall-clock time since the session began.
    void Show(int run, int wave, double gameSeconds, double elapsedSeconds);
    // Before a summary: a line drawn in place is wiped; the next Show draws again at once.
    void End();

    static std::string Line(int run, int runs, int wave, double gameSeconds, double elapsedSeconds);

    // A sweep's line, over all its workers: the runs done of all (`runs` as constructed), how
    // many are playing and the lowest and highest wave among them, the game time of every run
    // so far. Redrawn in place as Show's line is; elsewhere a plain line as each run ends.
    void ShowSweep(int done, int playing, int lowestWave, int highestWave, double gameSeconds, double elapsedSeconds,
                   bool runEnded);
    static std::string SweepLine(int done, int runs, int playing, int lowestWave, int highestWave, double gameSeconds,
                                 double elapsedSeconds);

private:
    void Draw(const std::string& line, double elapsedSeconds);

    std::ostream& out_;
    const bool inPlace_;
    const int runs_;
    int shownWave_ = -1;
    double shownAt_ = -1;
    bool open_ = false;
};
