/*
 * Drives the idle chest through a scene on a clock set by hand and checks what it holds, shows,
 * pays and stores. A test usually writes a collection moment to the preferences, builds the chest
 * with its window, wallet and talents manager, moves the clock and runs a frame, then compares the
 * chest's status, the window's texts and the moment kept. Moments are written before the chest is
 * built, so that its first frame finds them. The last test covers the text form in which the clock
 * writes and reads those moments.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/SilverGoldManager.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/IdleChestManager.h"
#include "progression/IdleChestUI.h"
#include "progression/TalentsManager.h"
#include "support/SceneFixture.h"
#include "ui/UICoinsFlyEffect.h"

namespace {

using engine::Clock;
namespace ui = engine::ui;

// 10:00 local time on a fixed day; every test starts its clock there.
Clock::TimePoint Morning() {
    Clock::TimePoint t;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that has to return one.
    EXPECT_TRUE(Clock::ParseGeneralString("03/14/2026 10:00:00", t));
    return t;
}

class IdleChestTest : public test::SceneFixture {
protected:
    // The clock is shared state, so it is set before a test body stores a moment or builds the
    // chest, and reset in the destructor so that the fixed time does not leak into the next test.
    IdleChestTest() { Clock::Set(Morning()); }
    ~IdleChestTest() override { Clock::Reset(); }

    // The chest with its window, the wallet and the talents manager it pays into.
    void Build(IdleChestConfig rates = {.diamondsPerMinute = 3, .goldPerMinute = 5, .maxMinutes = 120}) {
        // The batch stays open until Build returns, so the references and the rates below are all
        // assigned while it is still open.
        engine::Scene::Construction batch(scene);
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
        talents = Create("TalentsManager").AddComponent<TalentsManager>();
        // The same effect goes to the talents manager and to the fixture, so a test can read how
        // many diamonds the last payout let fly.
        diamondsFly = talents->menu_diamonds_fly_effect = Create("DiamondsFly").AddComponent<UICoinsFlyEffect>();
        chest = Create("IdleChestManager").AddComponent<IdleChestManager>();
        chest->chestConfig = std::make_shared<IdleChestConfig>(rates);
        auto& window = Create("ChestWindow");
        view = window.AddComponent<IdleChestUI>();
        view->chestTimeText = Create("Time", &window).AddComponent<ui::Text>();
        view->chestGoldText = Create("Gold", &window).AddComponent<ui::Text>();
        view->chestDiamondsText = Create("Diamonds", &window).AddComponent<ui::Text>();
        auto& claim = Create("Claim", &window);
        // The image sits on the button's own object, and its sprite name is how a test sees
        // whether the window chose "Active" or "NonActive".
        claimImage = claim.AddComponent<ui::Image>();
        view->collectButton = claim.AddComponent<ui::Button>();
        view->buttonText = Create("ClaimLabel", &claim).AddComponent<ui::Text>();
        view->buttonActive = "Active";
        view->buttonNonActive = "NonActive";
    }

    // The window as one line: "time | gold | diamonds | button text | sprite | interactable".
    std::string Window() const {
        return view->chestTimeText->text + " | " + view->chestGoldText->text + " | " + view->chestDiamondsText->text +
               " | " + view->buttonText->text + " | " + claimImage->sprite + " | " +
               (view->collectButton->interactable ? "on" : "off");
    }

    // Call it before the first frame. It writes only the local text, to the whole second, and
    // leaves the separate instant key alone.
    static void StoreCollection(Clock::TimePoint at) {
        engine::Prefs::SetString(IdleChestManager::kLastCollectionTimeKey, Clock::ToGeneralString(at));
    }

    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<TalentsManager> talents;
    engine::Ref<UICoinsFlyEffect> diamondsFly;
    engine::Ref<IdleChestManager> chest;
    engine::Ref<IdleChestUI> view;
    engine::Ref<ui::Image> claimImage;
};

// With nothing stored, the chest starts counting from now and writes that moment down. The key is
// spelled out here rather than taken from the constant, so a changed key, which would orphan
// moments already stored, fails this test.
TEST_F(IdleChestTest, FirstLaunchShowsAnEmptyChestAndStoresTheMoment) {
    Build();
    Frames(1);
    EXPECT_EQ(Window(), "<sprite index=0> 0 min | <sprite index=0>0 | <sprite index=0>0 | Wait | NonActive | off");
    EXPECT_EQ(engine::Prefs::GetString("LastCollectionTime"), "03/14/2026 10:00:00");
}

// One absence and the contents expected after it at Build's default rates of 5 gold and 3 diamonds
// a minute, capped at 120 minutes.
struct AbsenceCase {
    const char* name;
    double seconds;  // since the stored collection; negative when the clock was set back
    int minutes, gold, diamonds;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const AbsenceCase& c, std::ostream* out) { *out << c.name; }

class ChestAbsence : public IdleChestTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(ChestAbsence, FillsOncePerWholeMinuteUpToTheCap) {
    const AbsenceCase& c = GetParam();
    StoreCollection(Morning());
    Build();
    // The clock moves before the first frame, so the chest meets the whole absence at once, as
    // after a restart.
    Clock::Advance(c.seconds);
    Frames(1);
    const auto status = chest->GetChestStatus();
    EXPECT_EQ(status.minutes, c.minutes);
    EXPECT_EQ(status.gold, c.gold);
    EXPECT_EQ(status.diamonds, c.diamonds);
    EXPECT_EQ(view->chestTimeText->text, "<sprite index=0> " + std::to_string(c.minutes) + " min");
    // Gold alone can decide here because in every case of the table gold and diamonds are zero
    // together.
    EXPECT_EQ(view->buttonText->text, c.gold > 0 ? "Claim!" : "Wait");
    EXPECT_EQ(view->collectButton->interactable, c.gold > 0);
    // Only the moment is kept, never the contents.
    EXPECT_EQ(engine::Prefs::GetString("LastCollectionTime"), "03/14/2026 10:00:00");
}

// The cases sit on the edges: 59 seconds give nothing, 60 give one minute, and 119 still give one
// because part minutes are dropped. At the cap 120 minutes make 120 * 5 = 600 gold and 120 * 3 =
// 360 diamonds, and a year gives the same. A clock set back an hour counts as zero, not as a
// negative time.
INSTANTIATE_TEST_SUITE_P(IdleChest, ChestAbsence,
                         ::testing::Values(AbsenceCase{"Immediately", 0, 0, 0, 0},
                                           AbsenceCase{"After59Seconds", 59, 0, 0, 0},
                                           AbsenceCase{"After60Seconds", 60, 1, 5, 3},
                                           AbsenceCase{"After119Seconds", 119, 1, 5, 3},
                                           AbsenceCase{"AfterTheCap", 120 * 60, 120, 600, 360},
                                           AbsenceCase{"AYearAway", 365.0 * 24 * 3600, 120, 600, 360},
                                           AbsenceCase{"ClockSetBack", -3600, 0, 0, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

// Thirty minutes hold 30 * 5 = 150 gold and 30 * 3 = 90 diamonds. No frame runs between the press
// and the checks, so the press itself has to pay, store and redraw.
TEST_F(IdleChestTest, ClaimPaysBothCurrenciesAndRestartsEmpty) {
    StoreCollection(Morning() - std::chrono::minutes(30));
    Build();
    Frames(1);
    ASSERT_EQ(Window(), "<sprite index=0> 30 min | <sprite index=0>150 | <sprite index=0>90 | Claim! | Active | on");
    // These five seconds set the press apart from the last frame: the stored moment must become
    // 10:00:05, not 10:00:00.
    Clock::Advance(5);
    view->OnCollectButtonPressed();
    EXPECT_FLOAT_EQ(wallet->GoldNumber, 150);
    EXPECT_FLOAT_EQ(talents->DiamondNumber, 90);
    // The status is taken after the payout, so the window is empty at once.
    EXPECT_EQ(Window(), "<sprite index=0> 0 min | <sprite index=0>0 | <sprite index=0>0 | Wait | NonActive | off");
    EXPECT_EQ(engine::Prefs::GetString("LastCollectionTime"), "03/14/2026 10:00:05");
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("GoldNumber"), 150);

    // A second press with nothing inside pays nothing.
    view->OnCollectButtonPressed();
    EXPECT_FLOAT_EQ(wallet->GoldNumber, 150);
    Clock::Advance(60);
    Frames(1);
    // The status lists minutes, diamonds, gold, while the window and AbsenceCase put gold before
    // diamonds. One minute after the claim that is 1, 3 and 5.
    EXPECT_EQ(chest->GetChestStatus(), (IdleChestManager::ChestStatus{1, 3, 5}));
}

// Two minutes give 2 * 5 = 10 gold and no diamonds. The balance stays at 0, yet the effect is
// still played with its smallest count, 1.
TEST_F(IdleChestTest, GoldOnlyClaimStillFliesOneDiamond) {
    StoreCollection(Morning() - std::chrono::minutes(2));
    Build({.diamondsPerMinute = 0, .goldPerMinute = 5, .maxMinutes = 60});
    Frames(1);
    view->OnCollectButtonPressed();
    EXPECT_FLOAT_EQ(wallet->GoldNumber, 10);
    EXPECT_FLOAT_EQ(talents->DiamondNumber, 0);
    EXPECT_EQ(diamondsFly->lastCrystalCount, 1);
}

// Five hours are cut to the cap of 60 minutes, so the time shown runs up as usual. The button
// stays off because it depends on there being something to pay, not on the time.
TEST_F(IdleChestTest, ZeroRatesNeverBecomeClaimable) {
    StoreCollection(Morning() - std::chrono::hours(5));
    Build({.diamondsPerMinute = 0, .goldPerMinute = 0, .maxMinutes = 60});
    Frames(1);
    EXPECT_EQ(Window(), "<sprite index=0> 60 min | <sprite index=0>0 | <sprite index=0>0 | Wait | NonActive | off");
}

class DamagedMoment : public IdleChestTest, public ::testing::WithParamInterface<const char*> {};

// A text the clock cannot read is logged with its value in quotes and replaced by the present
// moment. The next minute then counts normally, which shows that the chest recovered and did not
// just report zero.
TEST_P(DamagedMoment, RestartsTheChestEmptyWithinAFrame) {
    engine::Prefs::SetString("LastCollectionTime", GetParam());
    Build();
    Frames(1);
    EXPECT_EQ(chest->GetChestStatus(), (IdleChestManager::ChestStatus{0, 0, 0}));
    EXPECT_EQ(engine::Prefs::GetString("LastCollectionTime"), "03/14/2026 10:00:00");
    EXPECT_TRUE(log.ContainsSubstring(std::string("LastCollectionTime '") + GetParam() + "'"));
    Clock::Advance(60);
    Frames(1);
    EXPECT_EQ(chest->GetChestStatus().minutes, 1);
}

// Other cultures' forms, a form without seconds, and plain damage.
INSTANTIATE_TEST_SUITE_P(IdleChest, DamagedMoment,
                         ::testing::Values("yesterday", "2026-03-14 09:00:00", "14/03/2026 09:00:00",
                                           "03/14/2026 09:00"));

// Single digits are accepted when reading but written back padded, so "2/9/2024 7:05:00" returns
// as "02/09/2024 07:05:00". The rejected forms include days the calendar lacks, such as February
// 29 in 2023, hour 24, minute 60, a two-digit year, and extra characters before or after.
TEST(ClockGeneralForm, ReadsBackWhatItWritesAndRejectsOtherForms) {
    Clock::TimePoint t;
    ASSERT_TRUE(Clock::ParseGeneralString("12/31/2026 23:59:59", t));
    EXPECT_EQ(Clock::ToGeneralString(t), "12/31/2026 23:59:59");
    ASSERT_TRUE(Clock::ParseGeneralString("2/9/2024 7:05:00", t));
    EXPECT_EQ(Clock::ToGeneralString(t), "02/09/2024 07:05:00");
    ASSERT_TRUE(Clock::ParseGeneralString("02/29/2024 00:00:00", t));
    for (const char* bad : {"", "02/30/2024 00:00:00", "02/29/2023 00:00:00", "13/01/2024 00:00:00",
                            "12/31/2026 24:00:00", "12/31/2026 23:60:00", "12/31/2026 23:59:59 PM", "12/31/26 23:59:59",
                            "12-31-2026 23:59:59", " 12/31/2026 23:59:59"}) {
        EXPECT_FALSE(Clock::ParseGeneralString(bad, t)) << bad;
    }
}

}  // namespace
