// The idle chest across a daylight-saving change: it counts the real time that passed, not the
// difference of the two local clock readings, so the change neither gives nor takes an hour.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "progression/IdleChestManager.h"
#include "support/SceneFixture.h"

namespace {

using engine::Clock;
using namespace std::chrono;
using namespace std::chrono_literals;

// A time zone of the test's own, the one before it put back at the end.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~LocalZone() {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> previous_;
};

Clock::TimePoint Utc(year_month_day day, minutes sinceMidnight) {
    return time_point_cast<Clock::TimePoint::duration>(sys_days{day} + sinceMidnight);
}

class IdleChestClockChange : public test::SceneFixture {
protected:
    ~IdleChestClockChange() override { Clock::Reset(); }

    // The game running at `at` with nothing stored: the chest starts and keeps the moment.
    void FirstLaunchAt(Clock::TimePoint at) {
        Clock::Set(at);
        chest = &AddChest();
        Frames(1);
    }
    // The game closed and started again at `at`: a new chest reads what the last one stored.
    int MinutesOnStartAt(Clock::TimePoint at) {
        scene.Destroy(chest->gameObject());
        Frames(1);
        Clock::Set(at);
        chest = &AddChest();
        Frames(1);
        return chest->GetChestStatus().minutes;
    }
    IdleChestManager& AddChest() {
        auto& manager = Create("IdleChestManager").AddComponent<IdleChestManager>();
        manager.chestConfig = std::make_shared<IdleChestConfig>(
            IdleChestConfig{.diamondsPerMinute = 1, .goldPerMinute = 1, .maxMinutes = 600});
        return manager;
    }

    LocalZone berlin{"Europe/Berlin"};  // CET/CEST: the last Sundays of March and October
    IdleChestManager* chest = nullptr;
};

TEST_F(IdleChestClockChange, TheChestCountsTheRealTimeThatPassed) {
    constexpr year_month_day kSpring = 2026y / March / 29, kAutumn = 2026y / October / 25, kPlain = 2026y / May / 4;
    const struct {
        const char* name;
        Clock::TimePoint claimed, started;
        const char* claimedText;  // the local time the preferences hold
        int minutes;              // real time; the local readings differ by another hour
    } cases[] = {
        {"a plain day", Utc(kPlain, 10h), Utc(kPlain, 11h), "05/04/2026 12:00:00", 60},
        // 01:30 CET to 03:30 CEST: two hours on the clock, one of them skipped.
        {"the clocks go forward", Utc(kSpring, 30min), Utc(kSpring, 90min), "03/29/2026 01:30:00", 60},
        // 01:30 CEST to 02:30 CET: one hour on the clock, but 02:00 to 03:00 came twice.
        {"the clocks go back", Utc(kAutumn, -30min), Utc(kAutumn, 90min), "10/25/2026 01:30:00", 120},
        // Claimed at 02:30 CEST, the first of the two 02:30s; started at 02:45 CET.
        {"claimed in the first pass of the repeated hour", Utc(kAutumn, 30min), Utc(kAutumn, 105min),
         "10/25/2026 02:30:00", 75},
        // Claimed at 02:30 CET, the second 02:30; started at 03:00 CET.
        {"claimed in the second pass of the repeated hour", Utc(kAutumn, 90min), Utc(kAutumn, 120min),
         "10/25/2026 02:30:00", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteKey(IdleChestManager::kLastCollectionTimeKey);
        engine::Prefs::DeleteKey(IdleChestManager::kLastCollectionInstantKey);
        FirstLaunchAt(c.claimed);
        EXPECT_EQ(engine::Prefs::GetString(IdleChestManager::kLastCollectionTimeKey), c.claimedText);
        EXPECT_EQ(MinutesOnStartAt(c.started), c.minutes);
        scene.Destroy(chest->gameObject());
        Frames(1);
    }
}

// The instant only tells the two readings of a repeated hour apart: a local time written by hand
// (or by a game that kept only the text) is read as written.
TEST_F(IdleChestClockChange, AStoredTimeWithoutItsInstantIsReadAsWritten) {
    const Clock::TimePoint now = Utc(2026y / June / 1, 12h);  // 14:00 CEST
    const struct {
        const char* name;
        std::optional<std::string> instant;
    } cases[] = {
        {"no instant", std::nullopt},
        {"the instant of another moment", std::to_string(duration_cast<seconds>(now.time_since_epoch()).count())},
        {"not a number", "soon"},
        {"past what the clock holds", "99999999999999999"},
        {"before 1970", "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetString(IdleChestManager::kLastCollectionTimeKey, "06/01/2026 12:30:00");
        if (c.instant)
            engine::Prefs::SetString(IdleChestManager::kLastCollectionInstantKey, *c.instant);
        else
            engine::Prefs::DeleteKey(IdleChestManager::kLastCollectionInstantKey);
        Clock::Set(now);
        chest = &AddChest();
        Frames(1);
        EXPECT_EQ(chest->GetChestStatus().minutes, 90);
        scene.Destroy(chest->gameObject());
        Frames(1);
    }
}

}  // namespace
