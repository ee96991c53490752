// What the console shows while the game runs in a window: the warnings and errors, not the
// hundreds of info lines an idle menu logs, unless --log-level asks for them; headless runs keep
// the info lines that scripts read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

TEST(WindowConsole, TheWindowPrintsWarningsByDefaultAndInfoWhenAskedHeadlessKeepsInfo) {
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    const test::TempDir dir;
    // A start without the save file logs a warning and, at info, what the menu's fight does.
    test::WriteFile(dir / "idle.txt", "frames 120\nget GamePlayManager.isGameStarted\nquit\n");
    const std::string display = "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
    const struct {
        const char* name;
        std::string options, environment;
        bool info;
    } cases[] = {
        {"the window", "", display, false},
        {"the window, --log-level info", "--log-level info", display, true},
        {"the window, --log-level error", "--log-level error", display, false},
        {"headless", "--headless", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir data;
        const test::Outcome run = test::RunProgram("--seed 4 " + c.options + " --data-dir '" + data.path().string() +
                                                       "' --script '" + (dir / "idle.txt").string() + "'",
                                                   c.environment);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(test::ResultLines(run.output), std::vector<std::string>{"false"}) << run.output;
        EXPECT_EQ(run.output.find("[info] ") != std::string::npos, c.info) << run.output;
        const bool errorOnly = c.options == "--log-level error";
        EXPECT_EQ(run.output.find("[warning] ") != std::string::npos, !errorOnly) << run.output;
    }
}

}  // namespace
