#pragma once
#include <memory>
#include <string>

#include "config/IdleChestConfig.h"
#include "engine/Clock.h"
#include "engine/Component.h"

// The chest that fills with gold and diamonds over real time, up to a cap of minutes. Only the
// moment of the last collection is kept; the contents always follow from the time since then,
// counted as real elapsed time: a daylight-saving change neither gives nor takes an hour.
class IdleChestManager final : public engine::Component {
public:
    static inline engine::Ref<IdleChestManager> Instance;
    static constexpr const char* kLastCollectionTimeKey = "LastCollectionTime";
    // The same moment in whole seconds since 1970 (UTC). The local time above repeats an hour when
    // the clocks go back; this tells the two apart. It counts only while it names the same local
    // time as the text, so a text written by hand (or by an older game) is read as written.
    static constexpr const char* kLastCollectionInstantKey = "LastCollectionInstant";
    // The value of a moment never set: the chest starts its timer at the next reckoning.
    static constexpr engine::Clock::TimePoint kUnset = engine::Clock::TimePoint::min();

    struct ChestStatus {
        int minutes = 0;
        int diamonds = 0;
        int gold = 0;
        bool operator==(const ChestStatus&) const = default;
    };

    std::shared_ptr<const IdleChestConfig> chestConfig;
    engine::Clock::TimePoint lastCollectionTime = kUnset;
    int storedDiamonds = 0;
    int storedGold = 0;

    ChestStatus GetChestStatus() const;
    // Whole minutes from `from` to `to`, truncated, held between 0 and `cap`.
    static int MinutesBetween(engine::Clock::TimePoint from, engine::Clock::TimePoint to, int cap);
    // rate × minutes, held at the largest int instead of wrapping for very generous rates.
    static int Reward(int perMinute, int minutes);
    void CollectRewards();
    void LoadChestData();
    void CalculateIdleRewards();

    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override { CalculateIdleRewards(); }
    void Inspect(engine::Inspector& in) const override;

private:
    int ElapsedMinutes() const;
    // The stored instant when it is the moment `text` names, else `parsed` (the text's reading).
    static engine::Clock::TimePoint ExactMoment(const std::string& text, engine::Clock::TimePoint parsed);
    void SaveChestData();
    // The stored text of lastCollectionTime, formatted again only when the moment changes.
    engine::Clock::TimePoint savedTime_ = kUnset;
    std::string savedText_;
    std::string savedInstant_;
};
