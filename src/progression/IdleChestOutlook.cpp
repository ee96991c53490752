/*
 * Turns the chest's rates, cap and last collection moment into two lines of text for the chest
 * window. Refresh runs before the first frame and on each frame, compares the current figures with
 * those last shown and writes a line only on a difference. It reads the chest without changing it.
 */
#include "progression/IdleChestOutlook.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "progression/IdleChestManager.h"

namespace {

std::string Amount(int amount, const char* one, const char* many) {
    return engine::Format("+{0} {1}", amount, amount == 1 ? one : many);
}

}  // namespace

std::string IdleChestOutlook::DurationText(long long minutes) {
    const long long hours = minutes / 60, rest = minutes % 60;
    if (hours == 0) return std::to_string(rest) + " min";
    if (rest == 0) return std::to_string(hours) + " h";
    return std::to_string(hours) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) + " min";
}

// Works in seconds so that it can round up, where the chest itself rounds down. With a cap of 480
// minutes and 100 seconds gone, 28,700 seconds are left, and (28,700 + 59) / 60 gives 479.
int IdleChestOutlook::MinutesUntilFull() const {
    const IdleChestManager* chest = IdleChestManager::Instance.Get();
    if (!chest || !chest->chestConfig) return 0;
    const long long cap = chest->chestConfig->maxMinutes;
    // A chest whose timer has not started yet starts it at the next frame: it has all of it left.
    if (chest->lastCollectionTime == IdleChestManager::kUnset) return static_cast<int>(cap);
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now() - chest->lastCollectionTime).count();
    // A collection moment ahead of the clock counts as no time gone, so the answer never exceeds
    // the cap.
    const long long left = cap * 60 - std::max(0LL, elapsed);
    return left <= 0 ? 0 : static_cast<int>((left + 59) / 60);
}

bool IdleChestOutlook::IsFull() const {
    const IdleChestManager* chest = IdleChestManager::Instance.Get();
    // The chest is tested here as well because MinutesUntilFull also answers 0 when there is none,
    // which would otherwise read as full.
    return chest && chest->chestConfig && MinutesUntilFull() == 0;
}

void IdleChestOutlook::Refresh() {
    const IdleChestManager* chest = IdleChestManager::Instance.Get();
    if (!chest || !chest->chestConfig) return;
    const IdleChestConfig& config = *chest->chestConfig;
    if (config.goldPerMinute != shownGoldRate_ || config.diamondsPerMinute != shownDiamondRate_) {
        shownGoldRate_ = config.goldPerMinute;
        shownDiamondRate_ = config.diamondsPerMinute;
        engine::ui::SetText(rateText, Amount(config.goldPerMinute, "gold", "gold") + " and " +
                                          Amount(config.diamondsPerMinute, "diamond", "diamonds") +
                                          " a minute, up to " + DurationText(config.maxMinutes));
    }
    const int minutes = MinutesUntilFull();
    // shownMinutes_ starts at -1, a value MinutesUntilFull never gives, so the first pass always
    // writes the line.
    if (minutes == shownMinutes_) return;
    shownMinutes_ = minutes;
    engine::ui::SetText(
        fullText, minutes == 0 ? std::string("Full: claim it and it fills again") : "Full in " + DurationText(minutes));
}

void IdleChestOutlook::Inspect(engine::Inspector& in) const {
    in.Field("rateText", rateText);
    in.Field("fullText", fullText);
    in.Field("minutesUntilFull", MinutesUntilFull());
    in.Field("full", IsFull());
}
