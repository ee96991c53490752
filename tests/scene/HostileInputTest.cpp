// One line of hostile input, typed or stored, must neither break the run nor reach undefined
// behaviour: the sanitizer build runs these too, and aborts on a signed overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "analytics/AM_Analytics.h"
#include "app/headless/HeadlessDriver.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RunErrors.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "progression/TalentsManager.h"
#include "scene/BuildMainScene.h"
#include "support/TempDir.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Drives the whole main scene through scripts, over a preference file in a temporary directory. A
// test calls Start for each case, which discards the previous scene and stored values, then hands
// the script to the driver and checks its status, its output or the game's state.
class HostileInputTest : public ::testing::Test {
protected:
    HostileInputTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        engine::Console::Clear();
    }
    ~HostileInputTest() override {
        // The driver refers to the scene and goes first. The preferences are switched back to the
        // default after the scene is gone and before the prefs member is destroyed, so that they
        // are not left pointing at a dead store.
        driver.reset();
        scene.reset();
        engine::Console::Clear();
        engine::Clock::Reset();
        engine::Prefs::UseDefault();
    }
    // The main scene over a preference file holding `stored`, and a driver for it.
    void Start(const std::string& stored = "") {
        driver.reset();
        scene.reset();
        engine::Console::Clear();
        engine::Clock::Reset();
        // A fixed seed keeps the random draws of a case independent of what ran before it.
        engine::Random::InitState(12345);
        std::filesystem::remove(dir / "prefs.json");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the store below opens it.
        if (!stored.empty()) std::ofstream(dir / "prefs.json") << stored;
        prefs = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        // The store has to be in use before the scene is built, so that saved values such as the
        // stage reach the game.
        engine::Prefs::Use(*prefs);
        scene = std::make_unique<engine::Scene>();
        BuildMainScene(*scene);
        scene->Frame(1.0f / 60);
        driver = std::make_unique<HeadlessDriver>(*scene, out, HeadlessDriver::Options{});
    }

    // Declared first, so it is destroyed last, when the store that writes into it is already gone.
    test::TempDir dir;
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::Scene> scene;
    std::ostringstream out;
    std::unique_ptr<HeadlessDriver> driver;
};

// One script with its outcome: a failure text means status 1 and that text in the output, an empty
// one means status 0. The check runs in both cases.
struct Hostile {
    const char* script;
    const char* failure;  // part of the first error printed; empty: every line succeeds
    std::function<void()> check;
};

TEST_F(HostileInputTest, OverflowingAndNonFiniteAmountsAreRejectedOrHeldAtTheEdge) {
    const auto nothing = [] {};
    // Gold shows what holding at the edge means: 3e38 twice exceeds the largest float, about
    // 3.4e38, so the balance stops there and the following -1e38 is taken from that edge.
    const Hostile cases[] = {
        {"clock 9e9", "moves the clock outside the years it can hold", nothing},
        {"clock -9e9\nclock -9e9", "moves the clock outside the years it can hold", nothing},
        {"clock 1e300", "moves the clock outside the years it can hold", nothing},
        {"clock 4e9\nclock 4e9", "moves the clock outside the years it can hold", nothing},
        {"debug add-diamonds 2e9\ndebug add-diamonds 2e9", "",
         [] {
             // Two additions of 2e9 make 4e9, past the int limit of 2147483647, so the round's
             // counter stops there while the float balance keeps the full sum.
             EXPECT_EQ(TalentsManager::Instance->DiamondEarnedPerRound, kIntMax);
             EXPECT_EQ(TalentsManager::Instance->DiamondNumber, 4e9f);
         }},
        {"debug add-experience -2e9\ndebug add-experience -2e9", "",
         [] {
             EXPECT_EQ(TalentsManager::Instance->curExperience, kIntMin);
             EXPECT_EQ(TalentsManager::Instance->ExperienceEarnedPerRound, kIntMin);
         }},
        {"debug add-experience 2e9\ndebug add-experience 2e9", "",
         [] { EXPECT_EQ(TalentsManager::Instance->curExperience, TalentsManager::Instance->totalMaxExperience); }},
        {"debug add-gold 3e38\ndebug add-gold 3e38\ndebug add-gold -1e38", "",
         [] { EXPECT_EQ(SilverGoldManager::Instance->GoldNumber, kFloatMax - 1e38f); }},
        {"debug add-gold nan", "'nan' is not a finite number", nothing},
        {"debug add-gold -inf", "'-inf' is not a finite number", nothing},
        {"debug add-gold 1e39", "'1e39' is too large", nothing},
        {"debug add-diamonds NaN", "'NaN' is not a finite number", nothing},
        {"debug add-experience 0x10", "'0x10' is not a finite number", nothing},
        {"debug damage-enemies nan", "'nan' is not a finite number", nothing},
        {"debug spawn-enemies 3 hurt", "expected: debug spawn-enemies N [hit]", nothing},
        {"debug spawn-enemies 100001", "N must be 0 to 100000", nothing},
        {"set-pref GoldNumber float nan", "'nan' is not a float", nothing},
        {"set-pref GoldNumber float 1e39", "'1e39' is not a float", nothing},
        {"set-pref CurrentExperience int 2147483648", "'2147483648' is not an int", nothing},
        {"frames 99999999999999999999", "is not a whole number", nothing},
        {"set-pref RoundStartCount int 2147483647\nclick MenuStartButton\nadvance 2", "",
         [] { EXPECT_EQ(AM_Analytics::RoundStartCount(), kIntMax); }},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.script);
        Start();
        const float goldBefore = SilverGoldManager::Instance->GoldNumber;
        std::istringstream script(c.script);
        const int status = driver->Run(script);
        const std::string output = out.str();
        // Emptied so that the next case does not find this one's error text.
        out.str("");
        if (*c.failure) {
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find(c.failure), std::string::npos) << output;
            // A refused line must not have changed the balance before it failed.
            EXPECT_EQ(SilverGoldManager::Instance->GoldNumber, goldBefore);
        } else {
            EXPECT_EQ(status, 0) << output;
        }
        c.check();
        // Whatever happened, everything the player has is still a number that can be saved.
        EXPECT_TRUE(std::isfinite(SilverGoldManager::Instance->GoldNumber));
        EXPECT_TRUE(std::isfinite(TalentsManager::Instance->DiamondNumber));
        EXPECT_TRUE(prefs->saveError().empty()) << prefs->saveError();
        EXPECT_FALSE(prefs->dirty()) << "not everything reached the disk";
        // Opens the file a second time, so the comparison is with what is on disk rather than with
        // the store's memory.
        EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").ToJson(), prefs->ToJson());
    }
}

TEST_F(HostileInputTest, AStoredStageTheContentLacksPlaysTheNearestStageAndIsKept) {
    // Stages 0 to 2 can be played, so 99 and 3 fall back to stage 2 and -1 to stage 0.
    const struct {
        int stored;
        int played;
    } cases[] = {{99, 2}, {3, 2}, {-1, 0}, {kIntMax, 2}, {kIntMin, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Messages of the previous case could otherwise satisfy the log checks below.
        log.Clear();
        Start("{\"stage\": " + std::to_string(c.stored) + "}");
        // The count may already hold errors from earlier cases, so the test compares with this
        // value and not with 0.
        const int errorsBefore = engine::RunErrors::Count();
        std::istringstream script("click MenuStartButton\nadvance 2\ndebug start-wave\nadvance 3\n");
        EXPECT_EQ(driver->Run(script), 0) << out.str();
        out.str("");
        EXPECT_EQ(engine::RunErrors::Count(), errorsBefore);
        EXPECT_EQ(WaveManager::Instance->currentStageIndex, c.played);
        EXPECT_GT(WaveManager::Instance->totalEnemiesInWave, 0);
        EXPECT_TRUE(log.ContainsSubstring("Началась волна")) << "the wave spawns";
        EXPECT_TRUE(log.ContainsSubstring("Preference stage holds " + std::to_string(c.stored)));
        // Falling back affects what is played, not what is saved: the number is read again from
        // disk and must be the original one.
        EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").GetInt("stage"), c.stored) << "the file keeps its value";
    }
}

TEST_F(HostileInputTest, TwoPressesOfStartInOneFrameStartOneRun) {
    Start();
    // No advance stands between the two clicks, so both fall in the same frame.
    std::istringstream script(
        "click MenuStartButton\nclick MenuStartButton\nadvance 2\ndebug start-wave\nadvance 25\n");
    driver->Run(script);
    out.str("");
    EXPECT_EQ(AM_Analytics::RoundStartCount(), 1);
    EXPECT_EQ(log.Count("<color=green>[Analytics] >> round_start : {\"0\":\"None\"}</color>"), 1)
        << testing::PrintToString(log.Texts());
    const auto& wave = *WaveManager::Instance->curWaveConfig;
    // Sums the wave's groups to get the size of a single run; a second start taking effect would
    // raise the manager's total above this.
    int oneRun = 0;
    for (const auto& group : wave.enemies) oneRun += group.count;
    EXPECT_EQ(WaveManager::Instance->totalEnemiesInWave, oneRun);
    // An upper bound, as the wave need not have spawned every enemy by the end of the script.
    EXPECT_LE(static_cast<int>(WaveManager::Instance->_spawned_enemies.size()), oneRun);
}

// The crowd for measuring the window: with "hit" every one of its enemies shows its health bar
// (and nothing else changes: they still neither hurt nor die), without it none does.
TEST_F(HostileInputTest, AMeasuringCrowdShowsItsHealthBarsOnlyWhenHit) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "hit" : "not hit");
        Start();
        std::istringstream script(std::string("click MenuStartButton\nadvance 2\ndebug spawn-enemies 5") +
                                  (hit ? " hit" : "") + "\nadvance 0.5\n");
        ASSERT_EQ(driver->Run(script), 0) << out.str();
        out.str("");
        int crowd = 0, shown = 0;
        for (const Enemy* enemy : scene->FindAll<Enemy>()) {
            // The crowd is told apart by its huge starting health of at least 1e8; the scene's
            // ordinary enemies fall below it and are not counted.
            if (enemy->initial_health < 1e8f) continue;  // not one of the crowd
            ++crowd;
            EXPECT_TRUE(enemy->IsAlive);
            shown += enemy->HealthBarShown() ? 1 : 0;
        }
        EXPECT_EQ(crowd, 5);
        EXPECT_EQ(shown, hit ? 5 : 0);
    }
}

}  // namespace
