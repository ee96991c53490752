/*
 * Derives the chest's gold and diamonds from the time since the last collection and keeps that
 * moment in the preferences. Loading sets the moment, each frame recomputes the contents from it,
 * and collecting pays them out and moves it to now. Since nothing is added up from frame to frame,
 * the moment is the only state that matters between sessions. It is stored twice, as local time
 * text and as whole seconds, and loading checks the one against the other.
 */
#include "progression/IdleChestManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Prefs.h"
#include "progression/TalentsManager.h"

// Multiplies in 64 bits, where two ints cannot overflow: 3,000,000 a minute for 1,000 minutes
// gives 3,000,000,000, which is held at 2,147,483,647.
int IdleChestManager::Reward(int perMinute, int minutes) {
    const long long product = static_cast<long long>(perMinute) * minutes;
    return static_cast<int>(std::min<long long>(product, std::numeric_limits<int>::max()));
}

// 119 seconds count as 1 minute, and a `to` before `from` counts as 0. The cap must not be
// negative, since std::clamp needs its lower bound to be no greater than its upper one.
int IdleChestManager::MinutesBetween(engine::Clock::TimePoint from, engine::Clock::TimePoint to, int cap) {
    const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(to - from).count();  // toward zero
    return static_cast<int>(std::clamp<long long>(minutes, 0, cap));
}

void IdleChestManager::OnCreated() { RegisterFirstInstance(Instance, *this); }

void IdleChestManager::OnBeforeFirstFrame() {
    // Loading comes first: reckoning with the moment still unset would start the chest from now
    // and save that over the stored one.
    LoadChestData();
    CalculateIdleRewards();
}

int IdleChestManager::ElapsedMinutes() const {
    // An unset moment has no elapsed time (and subtracting from it would overflow).
    if (lastCollectionTime == kUnset || !chestConfig) return 0;
    return MinutesBetween(lastCollectionTime, engine::Clock::Now(), chestConfig->maxMinutes);
}

IdleChestManager::ChestStatus IdleChestManager::GetChestStatus() const {
    return {ElapsedMinutes(), storedDiamonds, storedGold};
}

void IdleChestManager::LoadChestData() {
    const std::string text = engine::Prefs::GetString(kLastCollectionTimeKey, "");
    if (text.empty()) {
        // A first launch starts with an empty chest.
        lastCollectionTime = engine::Clock::Now();
        return;
    }
    engine::Clock::TimePoint parsed;
    if (!engine::Clock::ParseGeneralString(text, parsed)) {
        // Left unset: the next reckoning restarts the chest from now and stores a good moment.
        engine::Log::Error(
            "LastCollectionTime '{0}' in the preferences is not a date and time; the idle chest starts again empty",
            text);
        lastCollectionTime = kUnset;
        return;
    }
    lastCollectionTime = ExactMoment(text, parsed);
}

engine::Clock::TimePoint IdleChestManager::ExactMoment(const std::string& text, engine::Clock::TimePoint parsed) {
    long long seconds = 0;
    // Without a readable number beside it, the text alone decides.
    if (!engine::ParseWholeNumber(engine::Prefs::GetString(kLastCollectionInstantKey, ""), seconds)) return parsed;
    // Past what a clock tick can count, the moment cannot even be made.
    constexpr long long kLatest =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::TimePoint::max().time_since_epoch()).count();
    if (seconds < 0 || seconds >= kLatest) return parsed;
    // An instant that names another local time was not written with this text.
    const engine::Clock::TimePoint instant{std::chrono::seconds(seconds)};
    // The text holds the local time only, so formatting the instant again is the test that both
    // were saved together; if someone edits the text, the two differ and the text wins.
    return engine::Clock::ToGeneralString(instant) == text ? instant : parsed;
}

// Replaces the stored amounts and never adds to them, so running it on every frame is harmless.
// Without a configuration the amounts stay as they are, and the moment is saved all the same.
void IdleChestManager::CalculateIdleRewards() {
    if (lastCollectionTime == kUnset) {
        lastCollectionTime = engine::Clock::Now();
    } else if (chestConfig) {
        const int minutes = ElapsedMinutes();
        storedDiamonds = Reward(chestConfig->diamondsPerMinute, minutes);
        storedGold = Reward(chestConfig->goldPerMinute, minutes);
    }
    SaveChestData();
}

void IdleChestManager::CollectRewards() {
    if (storedDiamonds <= 0 && storedGold <= 0) return;
    if (TalentsManager::Instance) TalentsManager::Instance->AddDiamonds(static_cast<float>(storedDiamonds));
    if (SilverGoldManager::Instance) SilverGoldManager::Instance->AddGold(static_cast<float>(storedGold));
    storedDiamonds = 0;
    storedGold = 0;
    // Without this the next frame would reckon the same minutes again and refill the chest.
    // Seconds short of a whole minute are dropped: a claim after 2 min 59 s pays for 2 minutes and
    // starts from zero.
    lastCollectionTime = engine::Clock::Now();
    SaveChestData();
}

void IdleChestManager::SaveChestData() {
    // The empty text marks the first call, when there is nothing formatted to reuse. Both forms
    // are made from the same moment, as ExactMoment relies on their agreement.
    if (savedText_.empty() || savedTime_ != lastCollectionTime) {
        savedText_ = engine::Clock::ToGeneralString(lastCollectionTime);
        savedInstant_ = std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(lastCollectionTime.time_since_epoch()).count());
        savedTime_ = lastCollectionTime;
    }
    // Stored every frame: the keys are made once, not for each call.
    static const std::string key = kLastCollectionTimeKey;
    static const std::string instantKey = kLastCollectionInstantKey;
    engine::Prefs::SetString(key, savedText_);
    engine::Prefs::SetString(instantKey, savedInstant_);
    engine::Prefs::Save();
}

void IdleChestManager::Inspect(engine::Inspector& in) const {
    in.Field("lastCollectionTime",
             lastCollectionTime == kUnset ? std::string() : engine::Clock::ToGeneralString(lastCollectionTime));
    in.Field("storedDiamonds", storedDiamonds);
    in.Field("storedGold", storedGold);
    const ChestStatus status = GetChestStatus();
    in.Field("minutes", status.minutes);
}
