// Runs the real program the way a player's script or the automation would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using test::Outcome;
using test::RunProgram;
using test::WriteFile;

// Starts the built program in a separate process and judges it by exit status, printed text and
// the files it leaves. The tests that play write a short script into a fresh temporary folder,
// pass it with --script and keep the data folder there too, so runs of different tests share no
// saved state. Normal sessions, the range of frame rates, refused arguments, the version and an
// installed layout are covered this way.
TEST(HerodefenceBinary, HeadlessScriptWritesAndPrintsThePreferences) {
    const test::TempDir dir;
    WriteFile(dir / "run.txt",
              "# a first session\n"
              "set-pref stage int 3\n"
              "set-pref GoldNumber float 12.5\n"
              "set-pref Note string 2026-12-29 23:30:00\n"
              "frames 3\n"
              "prefs\n"
              "quit\n"
              "set-pref stage int 9\n");
    const Outcome run = RunProgram("--headless --seed 7 --data-dir '" + (dir / "data").string() + "' --script '" +
                                   (dir / "run.txt").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // Keys come out sorted, capitals before small letters, which puts the two collection times
    // between GoldNumber and Note. Their values depend on the clock, so the line is matched in
    // three pieces around them.
    EXPECT_NE(run.output.find("= {\"GoldNumber\":12.5,\"LastCollectionInstant\":\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(",\"LastCollectionTime\":\""), std::string::npos) << run.output;
    // Note keeps the space inside its value, and stage is 3 and not 9 because nothing after quit
    // is run.
    EXPECT_NE(run.output.find("\"Note\":\"2026-12-29 23:30:00\",\"stage\":3}\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    auto saved = nlohmann::json::parse(engine::Storage::ReadAll(dir / "data" / "prefs.json"));
    // The idle chest keeps its own moment beside them, as a local time and as an instant.
    EXPECT_TRUE(saved.at("LastCollectionTime").is_string());
    EXPECT_TRUE(saved.at("LastCollectionInstant").is_string());
    // With the two clock values gone the rest can be compared whole, so an extra or missing key
    // fails too.
    saved.erase("LastCollectionTime");
    saved.erase("LastCollectionInstant");
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"GoldNumber":12.5,"Note":"2026-12-29 23:30:00","stage":3})"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "herodefence.log"));
}

// Every frame rate the program takes plays the menu's fight and the start of a run, long
// frames and short, for seeds on which a frame's due sequences stop one another.
TEST(HerodefenceBinary, EveryAcceptedFrameRatePlaysTheMenuAndARun) {
    const test::TempDir dir;
    WriteFile(dir / "play.txt", "advance 30\nclick MenuStartButton\nadvance 10\nget WaveManager.CurWaveNumber\nquit\n");
    // 10 and 1000 are the ends of the accepted range. With three seeds for each rate this makes 21
    // runs.
    for (const int fps : {10, 11, 29, 30, 31, 60, 1000}) {
        for (const int seed : {1, 2, 3}) {
            // A folder for each pair, such as data-10-1, keeps one run from starting with the
            // preferences another saved.
            const std::string data = (dir / ("data-" + std::to_string(fps) + "-" + std::to_string(seed))).string();
            const Outcome run = RunProgram("--headless --log-level warning --fps " + std::to_string(fps) + " --seed " +
                                           std::to_string(seed) + " --data-dir '" + data + "' --script '" +
                                           (dir / "play.txt").string() + "'");
            EXPECT_EQ(run.status, 0) << "fps " << fps << " seed " << seed << "\n" << run.output;
            // Only get prints a result in this script, so a single line is expected: 1, the first
            // wave still being current after the last advance.
            EXPECT_EQ(test::ResultLines(run.output), std::vector<std::string>{"1"})
                << "fps " << fps << " seed " << seed << "\n"
                << run.output;
        }
    }
}

TEST(HerodefenceBinary, BadStartsExitNonZeroWithAMessage) {
    const test::TempDir dir;
    WriteFile(dir / "bad.txt", "frames 1\nfly\nquit\n");
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // 1001 is one past the top frame rate and 18446744073709551616 is 2^64, one past the largest
    // seed; 0x10, 60.5 and 12abc begin with digits but are not whole decimal numbers. The bad.txt
    // cases get past the arguments and fail only at the script's second line.
    const struct {
        std::string arguments;
        std::string environment;
        std::string message;
    } cases[] = {
        {"--headless --fps 0" + data, "",
         "--fps: '0' is not a frame rate the game plays at: a whole number from 10 to 1000"},
        {"--headless --fps 4" + data, "", "--fps: '4' is not a frame rate the game plays at"},
        {"--headless --fps 1001" + data, "", "--fps: '1001' is not a frame rate the game plays at"},
        {"--headless --fps 0x10" + data, "", "--fps: '0x10' is not a frame rate the game plays at"},
        {"--headless --fps 60.5" + data, "", "--fps: '60.5' is not a frame rate the game plays at"},
        {"--headless --seed -1" + data, "", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {"--headless --seed 18446744073709551616" + data, "", "--seed: '18446744073709551616' is not a whole number"},
        {"--headless --seed 12abc" + data, "", "--seed: '12abc' is not a whole number"},
        {"--headless --data-dir ''", "", "--data-dir: the folder name is empty"},
        {"--headless --frobnicate" + data, "", "frobnicate"},
        {"--headless --script '" + (dir / "missing.txt").string() + "'" + data, "", "cannot read the script"},
        {"--script '" + (dir / "bad.txt").string() + "'" + data, "", "[error] line 2: fly: unknown command"},
        {"--headless --assets '" + (dir / "nothing").string() + "'" + data, "", "assets directory"},
        {"--script '" + (dir / "bad.txt").string() + "'" + data, "env -u DISPLAY -u WAYLAND_DISPLAY",
         "[error] line 2: fly: unknown command"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunProgram(c.arguments, c.environment);
        EXPECT_NE(run.status, 0) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(HerodefenceBinary, VersionPrintsTheProjectsVersion) {
    const Outcome run = RunProgram("--version");
    EXPECT_EQ(run.status, 0) << run.output;
    // The whole output is compared, so a log line beside the version would fail. The macro has to
    // be a string literal to join its neighbours.
    EXPECT_EQ(run.output, "herodefence " HERODEFENCE_VERSION "\n");
}

// A copy of the program in an installed layout: <root>/usr/games/herodefence beside
// <root>/usr/share/games/herodefence, as an unpacked package has it.
TEST(HerodefenceBinary, AnInstalledCopyReadsTheContentBesideItsPrefix) {
    const test::TempDir dir;
    const auto games = dir / "usr" / "games";
    const auto installed = dir / "usr" / "share" / "games" / "herodefence";
    std::filesystem::create_directories(games);
    // Only the parent is made here; the last level comes later, first as an empty folder and then
    // as a link.
    std::filesystem::create_directories(installed.parent_path());
    // A real copy, because a link would resolve to the place the program was built in.
    std::filesystem::copy_file(HERODEFENCE_BINARY, games / "herodefence");
    // Started through a link elsewhere, the program still finds its content from its own place.
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_symlink(games / "herodefence", dir / "bin" / "herodefence");
    WriteFile(dir / "quit.txt", "frames 1\nquit\n");
    // Starting in / and without HERODEFENCE_ASSETS leaves neither the current folder nor the
    // environment to point at the content.
    const auto run = [&](const std::string& extra) {
        return test::RunShell("cd / && env -u HERODEFENCE_ASSETS '" + (dir / "bin" / "herodefence").string() +
                              "' --headless --seed 1 --data-dir '" + (dir / "data").string() + "' --script '" +
                              (dir / "quit.txt").string() + "'" + extra);
    };

    // An empty content folder where the package puts it: the program reads it, not the source tree.
    std::filesystem::create_directory(installed);
    const Outcome empty = run("");
    EXPECT_NE(empty.status, 0) << empty.output;
    EXPECT_NE(empty.output.find(installed.string()), std::string::npos) << empty.output;
    // --assets still chooses.
    const Outcome chosen = run(" --assets '" HERODEFENCE_SOURCE_ASSETS "'");
    // The empty folder is still in place, so this success has to come from the option.
    EXPECT_EQ(chosen.status, 0) << chosen.output;

    // The real content there: the program plays from it.
    std::filesystem::remove(installed);
    // The name is free for the link because remove deletes an empty folder.
    std::filesystem::create_directory_symlink(HERODEFENCE_SOURCE_ASSETS, installed);
    // The same command as the one that failed; only the content at the installed place has
    // changed.
    const Outcome played = run("");
    EXPECT_EQ(played.status, 0) << played.output;
}

}  // namespace
