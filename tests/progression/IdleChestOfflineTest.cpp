// The chest window's outlook (rate, time until full, full) and the main menu's word on what the
// chest gathered while the game was closed, on a clock moved by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/SilverGoldManager.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/IdleChestAwayEarnings.h"
#include "progression/IdleChestManager.h"
#include "progression/IdleChestOutlook.h"
#include "progression/IdleChestUI.h"
#include "progression/TalentsManager.h"
#include "support/ProgramRun.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "ui/UICoinsFlyEffect.h"

namespace {

using engine::Clock;
namespace ui = engine::ui;
using namespace std::chrono_literals;

// The present of these tests, in local time; claims and last-seen moments are given as distances
// back from it.
Clock::TimePoint Noon() {
    Clock::TimePoint t;
    EXPECT_TRUE(Clock::ParseGeneralString("03/14/2026 12:00:00", t));
    return t;
}

// Whole seconds since the clock's epoch, the unit in which the last-seen file keeps its moment.
long long Seconds(Clock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// Puts the chest, the window's outlook and the menu's away message in one scene. The claim moment
// comes from the preferences and the last-seen moment from a file in a temporary folder, so Before
// has to run ahead of Build, and a frame has to pass before the texts are read.
class IdleChestOffline : public test::SceneFixture {
protected:
    IdleChestOffline() {
        Clock::Set(Noon());
        // The path is global. As a member, the folder already exists when this body runs, and the
        // destructor clears the path before the folder goes away.
        engine::Application::persistentDataPath = data.path();
    }
    ~IdleChestOffline() override { engine::Application::persistentDataPath.clear(); }

    void Build(IdleChestConfig rates = {.diamondsPerMinute = 3, .goldPerMinute = 5, .maxMinutes = 120}) {
        engine::Scene::Construction batch(scene);
        // The wallet and the talents manager are not kept in the fixture; they are in the scene
        // because a claim pays into them.
        Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        Create("TalentsManager").AddComponent<TalentsManager>().menu_diamonds_fly_effect =
            Create("DiamondsFly").AddComponent<UICoinsFlyEffect>();
        chest = Create("IdleChestManager").AddComponent<IdleChestManager>();
        chest->chestConfig = std::make_shared<IdleChestConfig>(rates);
        auto& window = Create("ChestWindow");
        outlook = window.AddComponent<IdleChestOutlook>();
        outlook->rateText = Create("Rate", &window).AddComponent<ui::Text>();
        outlook->fullText = Create("Full", &window).AddComponent<ui::Text>();
        auto& menu = Create("MainMenuPage");
        away = menu.AddComponent<IdleChestAwayEarnings>();
        // The title and the message are children of the panel, so hiding the panel hides both,
        // while the component itself sits on the menu object and stays active.
        away->panel = Create("AwayPanel", &menu).AddComponent<ui::Image>();
        away->titleText = Create("AwayTitle", &away->panel->gameObject()).AddComponent<ui::Text>();
        away->awayText = Create("Away", &away->panel->gameObject()).AddComponent<ui::Text>();
    }
    // The chest last claimed, and the game last running, this long before noon.
    void Before(std::chrono::seconds collected, std::optional<std::chrono::seconds> seen) {
        // Without a `seen` value no file is written, which is how a first start looks. A negative
        // value puts the last run in the future.
        engine::Prefs::SetString(IdleChestManager::kLastCollectionTimeKey, Clock::ToGeneralString(Noon() - collected));
        if (seen)
            test::WriteFile(data / IdleChestAwayEarnings::kLastSeenFileName,
                            "{\"lastSeen\": " + std::to_string(Seconds(Noon() - *seen)) + "}");
    }
    // Also checks on each call that the panel is on screen exactly when there is a message, so
    // neither an empty panel nor a hidden message can pass.
    std::string AwayText() const {
        const bool onScreen = away->panel->gameObject().activeSelf();
        EXPECT_EQ(onScreen, !away->Message().empty());
        return onScreen ? away->Message() : "(hidden)";
    }
    // Reads the file with the component's own parser; -1 stands for a moment that could not be
    // read.
    long long LastSeenOnDisk() const {
        const auto seen = IdleChestAwayEarnings::ParseLastSeen(
            engine::Storage::ReadAll(data / IdleChestAwayEarnings::kLastSeenFileName));
        return seen ? Seconds(*seen) : -1;
    }

    test::TempDir data;
    engine::Ref<IdleChestManager> chest;
    engine::Ref<IdleChestOutlook> outlook;
    engine::Ref<IdleChestAwayEarnings> away;
};

// The time since the claim and the outlook expected for it; `minutesLeft` of 0 is also what the
// test takes to mean full.
struct OutlookCase {
    const char* name;
    double secondsSinceClaim;
    const char* full;
    int minutesLeft;
};

void PrintTo(const OutlookCase& c, std::ostream* out) { *out << c.name; }

class ChestOutlook : public IdleChestOffline, public ::testing::WithParamInterface<OutlookCase> {};

TEST_P(ChestOutlook, SaysTheRateTheTimeUntilFullAndWhetherItIsFull) {
    Before(0s, std::nullopt);
    Build();
    // A frame runs at the moment of the claim and another after the clock moves, so the texts have
    // to follow a running chest, not just be right at the start.
    Frames(1);
    Clock::Advance(GetParam().secondsSinceClaim);
    Frames(1);
    EXPECT_EQ(outlook->rateText->text, "+5 gold and +3 diamonds a minute, up to 2 h");
    EXPECT_EQ(outlook->fullText->text, GetParam().full);
    EXPECT_EQ(outlook->MinutesUntilFull(), GetParam().minutesLeft);
    EXPECT_EQ(outlook->IsFull(), GetParam().minutesLeft == 0);
}

// The time left is 120 minutes less the whole minutes gathered, so a started minute still counts
// as left. After 30 seconds it is still 120; after 3900 seconds, 65 minutes, it is 55; after 7199
// seconds, 119 whole minutes, it is 1. A clock set back shows the full two hours rather than more.
INSTANTIATE_TEST_SUITE_P(IdleChest, ChestOutlook,
                         ::testing::Values(OutlookCase{"JustClaimed", 0, "Full in 2 h", 120},
                                           OutlookCase{"AfterHalfAMinute", 30, "Full in 2 h", 120},
                                           OutlookCase{"AfterAMinute", 60, "Full in 1 h 59 min", 119},
                                           OutlookCase{"AfterAnHourAndFiveMinutes", 3900, "Full in 55 min", 55},
                                           OutlookCase{"ASecondShort", 7199, "Full in 1 min", 1},
                                           OutlookCase{"Full", 7200, "Full: claim it and it fills again", 0},
                                           OutlookCase{"LongAfter", 86400 * 3, "Full: claim it and it fills again", 0},
                                           OutlookCase{"ClockSetBack", -600, "Full in 2 h", 120}),
                         [](const ::testing::TestParamInfo<OutlookCase>& c) { return std::string(c.param.name); });

// Three hours are 180 of the 185 minutes, so 5 are left. Minutes after an hour are padded to two
// digits, "3 h 05 min", but stand unpadded on their own, "5 min".
TEST_F(IdleChestOffline, ClaimingAFullChestStartsTheCountdownAgainAndARateOfOneIsSingular) {
    Before(3h, std::nullopt);
    Build({.diamondsPerMinute = 1, .goldPerMinute = 1, .maxMinutes = 185});
    Frames(1);
    EXPECT_EQ(outlook->rateText->text, "+1 gold and +1 diamond a minute, up to 3 h 05 min");
    EXPECT_EQ(outlook->fullText->text, "Full in 5 min");
    chest->CollectRewards();
    Frames(1);
    EXPECT_EQ(outlook->fullText->text, "Full in 3 h 05 min");
}

// One closed spell of the game; `gold` and `diamonds` are what came in during that spell, not all
// that the chest holds.
struct AwayCase {
    const char* name;
    std::chrono::seconds claimed;              // before noon
    std::optional<std::chrono::seconds> seen;  // the game last running, before noon
    const char* text;
    int gold, diamonds;
};

void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

class AwayEarnings : public IdleChestOffline, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AwayEarnings, TheMenuSaysWhatTheChestGatheredWhileTheGameWasClosed) {
    const AwayCase& c = GetParam();
    Before(c.claimed, c.seen);
    Build();
    Frames(1);
    EXPECT_EQ(AwayText(), c.text);
    EXPECT_EQ(away->gold, c.gold);
    EXPECT_EQ(away->diamonds, c.diamonds);
    // Now is the last moment the game was seen running.
    EXPECT_EQ(LastSeenOnDisk(), Seconds(Noon()));
}

// The gain is the chest's minutes now less its minutes when last seen, both held to the cap of
// 120. Claimed 90 and seen 60 minutes ago: 90 - 30 = 60 minutes, or 300 gold and 180 diamonds.
// Claimed 150 minutes ago: 120 - 90 = 30 minutes, or 150 and 90, and the chest is full. Seen
// before the claim, only the 10 minutes since the claim pay, though the text still gives the 50
// minutes away. A chest already full at closing gained nothing, so no message appears.
INSTANTIATE_TEST_SUITE_P(
    IdleChest, AwayEarnings,
    ::testing::Values(
        AwayCase{"FirstStartSaysNothing", 3h, std::nullopt, "(hidden)", 0, 0},
        AwayCase{"ClosedForAnHour", 90min, 60min,
                 "While you were away (1 h), the chest gathered 300 gold and 180 diamonds.", 300, 180},
        AwayCase{"FilledUpWhileAway", 150min, 60min,
                 "While you were away (1 h), the chest gathered 150 gold and 90 diamonds. It is full: claim it!", 150,
                 90},
        AwayCase{"ClosedRightAfterClaiming", 25min, 25min,
                 "While you were away (25 min), the chest gathered 125 gold and 75 diamonds.", 125, 75},
        AwayCase{"SeenBeforeTheClaimCountsFromTheClaim", 10min, 50min,
                 "While you were away (50 min), the chest gathered 50 gold and 30 diamonds.", 50, 30},
        AwayCase{"AlreadyFullWhenClosed", 5h, 2h, "(hidden)", 0, 0},
        AwayCase{"LessThanAMinute", 0s, 0s, "(hidden)", 0, 0}, AwayCase{"SeenInTheFuture", 1h, -1h, "(hidden)", 0, 0}),
    [](const ::testing::TestParamInfo<AwayCase>& c) { return std::string(c.param.name); });

TEST_F(IdleChestOffline, TheMessageGoesOnceTheChestIsClaimedAndTheMomentIsKeptWhileTheGameRuns) {
    Before(90min, 60min);
    Build();
    Frames(1);
    // Fatal, because the message has to be there first for its disappearance to mean anything.
    ASSERT_NE(AwayText(), "(hidden)");
    chest->CollectRewards();
    Frames(1);
    EXPECT_EQ(AwayText(), "(hidden)");
    // A minute on the clock, then quitting, each keep the moment.
    Clock::Advance(59);
    // At 59 seconds the file still holds noon, and one second later it holds noon plus 60, so the
    // moment is written by the minute and not on each frame.
    Frames(1);
    EXPECT_EQ(LastSeenOnDisk(), Seconds(Noon()));
    Clock::Advance(1);
    Frames(1);
    EXPECT_EQ(LastSeenOnDisk(), Seconds(Noon()) + 60);
    Clock::Advance(30);
    // Only 30 seconds have passed since the last write, too few for the next one by the minute, so
    // the 90 on disk must come from quitting.
    scene.Quit();
    EXPECT_EQ(LastSeenOnDisk(), Seconds(Noon()) + 90);
}

// The file is valid JSON but holds a text where a number belongs. It is logged and treated like a
// missing moment, so the menu stays silent even though the chest itself has 90 minutes in it.
TEST_F(IdleChestOffline, ADamagedMomentIsReportedAndSaysNothing) {
    Before(90min, std::nullopt);
    test::WriteFile(data / IdleChestAwayEarnings::kLastSeenFileName, "{\"lastSeen\": \"yesterday\"}");
    Build();
    Frames(1);
    EXPECT_EQ(AwayText(), "(hidden)");
    EXPECT_TRUE(log.ContainsSubstring("is not of the shape")) << testing::PrintToString(log.Texts());
    EXPECT_EQ(LastSeenOnDisk(), Seconds(Noon()));  // and a good moment replaces it
}

// The real program: the window's texts follow the moved clock, and the next start tells.
TEST(IdleChestOfflineProgram, TheDriverReadsTheTextsAsTheClockMoves) {
    const test::TempDir dir;
    // The first step of 3690 seconds is 61 and a half minutes, so 240 - 61 = 179 minutes are left,
    // "2 h 59 min"; the odd half minute keeps a few seconds of running time from changing that.
    // The second step goes far past the four-hour cap.
    test::WriteFile(dir / "play.txt",
                    "get IdleChestOutlook.fullText\n"
                    "clock +3690\n"
                    "frames 1\n"
                    "get IdleChestOutlook.fullText\n"
                    "get IdleChestOutlook.rateText\n"
                    "clock +100000\n"
                    "frames 1\n"
                    "get IdleChestOutlook.full\n"
                    "get IdleChestAwayEarnings.shown\n");
    // The single quotes keep a path with spaces in one piece on the command line.
    const auto run = test::RunProgram("--headless --seed 2 --data-dir '" + dir.path().string() + "' --script '" +
                                      (dir / "play.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> expected = {"Full in 4 h",
                                               "",  // the clock's new time
                                               "Full in 2 h 59 min",
                                               "+2 gold and +1 diamond a minute, up to 4 h",
                                               "",
                                               "true",
                                               "false"};
    std::vector<std::string> results = test::ResultLines(run.output);
    // Each `get` and each `clock` gives a result line and `frames` gives none, which makes seven.
    // The count is fatal because the lines below index into the results.
    ASSERT_EQ(results.size(), expected.size()) << run.output;
    // The clock's answers depend on when the test runs, so they are blanked to match the empty
    // entries expected.
    results[1] = results[4] = "";
    EXPECT_EQ(results, expected);

    // Closed an hour ago with the chest claimed two hours ago (and half a minute, so that whole
    // seconds on disk cannot make it less): the next start says what came in.
    const auto now = std::chrono::system_clock::now();
    // Replaces the preferences left by the first run, whose clock had been moved far ahead. Here
    // the times are taken from the real clock, since the program is a separate process that the
    // test's own clock does not reach.
    test::WriteFile(dir / "prefs.json", "{\"LastCollectionTime\": \"" + Clock::ToGeneralString(now - 2h - 30s) + "\"}");
    test::WriteFile(dir / "LastSeen.json", "{\"lastSeen\": " + std::to_string(Seconds(now - 1h)) + "}");
    test::WriteFile(dir / "play.txt", "get IdleChestAwayEarnings.message\n");
    const auto next = test::RunProgram("--headless --seed 2 --data-dir '" + dir.path().string() + "' --script '" +
                                       (dir / "play.txt").string() + "'");
    ASSERT_EQ(next.status, 0) << next.output;
    // The chest held 60 whole minutes when last seen and holds 120 now. The 60 gained make 120
    // gold and 60 diamonds at the program's own rates of 2 and 1 a minute.
    EXPECT_EQ(test::ResultLines(next.output),
              std::vector<std::string>{"While you were away (1 h), the chest gathered 120 gold and 60 diamonds."});
}

}  // namespace
