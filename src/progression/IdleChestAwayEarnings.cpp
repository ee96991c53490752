/*
 * Works out how much the idle chest gained between the last stored sign of life and this start,
 * and shows it until the chest is empty. The first frame reads the stored moment and reckons the
 * message, and only then overwrites the file with the present. Later frames renew the file and
 * watch the chest's stored amounts for a claim. The chest must have its configuration and
 * collection moment by that first frame, because the reckoning runs once a session.
 */
#include "progression/IdleChestAwayEarnings.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Inspector.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"
#include "progression/IdleChestManager.h"
#include "progression/IdleChestOutlook.h"

namespace {

constexpr auto kWriteSpacing = std::chrono::minutes(1);

// Empty when there is no data directory; both the reckoning and the writing then do nothing.
std::filesystem::path LastSeenPath() {
    if (engine::Application::persistentDataPath.empty()) return {};
    return engine::Application::persistentDataPath / IdleChestAwayEarnings::kLastSeenFileName;
}

// Joins only the amounts above zero: 120 and 1 give "120 gold and 1 diamond", 0 and 3 give "3
// diamonds". Two zeros would give an empty text, which Reckon rules out before it calls this.
std::string Amounts(int gold, int diamonds) {
    std::string text;
    if (gold > 0) text = std::to_string(gold) + " gold";
    if (diamonds > 0)
        text += (text.empty() ? "" : " and ") + std::to_string(diamonds) + (diamonds == 1 ? " diamond" : " diamonds");
    return text;
}

}  // namespace

std::optional<engine::Clock::TimePoint> IdleChestAwayEarnings::ParseLastSeen(const std::string& text) {
    if (text.size() > kMostLastSeenBytes) return std::nullopt;
    try {
        const nlohmann::json doc = engine::JsonText::Parse(text);
        // A fraction or a number in quotes is refused here, so the conversion below only meets
        // whole numbers.
        if (!doc.is_object() || !doc.contains("lastSeen") || !doc["lastSeen"].is_number_integer()) return std::nullopt;
        const long long seconds = doc["lastSeen"].get<long long>();
        // The years the clock can hold.
        if (seconds < 0 || seconds > 9'000'000'000LL) return std::nullopt;
        return engine::Clock::TimePoint(std::chrono::seconds(seconds));
    } catch (const engine::JsonText::Error&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void IdleChestAwayEarnings::OnFrame() {
    if (!reckoned_) {
        reckoned_ = true;
        // Has to come before WriteLastSeen, which replaces the very moment this reads.
        Reckon();
        WriteLastSeen();
        return;
    }
    const auto now = engine::Clock::Now();
    // The second test covers a clock set back: without it nothing would be written until the clock
    // had passed the old moment again.
    if (now - written_ >= kWriteSpacing || now < written_) WriteLastSeen();
    // Once claimed, what was gathered while away is the player's: the message has done its work.
    if (shown_ && IdleChestManager::Instance && IdleChestManager::Instance->storedGold == 0 &&
        IdleChestManager::Instance->storedDiamonds == 0)
        Show(false);
}

// Leaves the message hidden on every early return, so a missing chest, file or usable moment
// simply means nothing to tell.
void IdleChestAwayEarnings::Reckon() {
    Show(false);
    const IdleChestManager* chest = IdleChestManager::Instance.Get();
    const std::filesystem::path path = LastSeenPath();
    if (!chest || !chest->chestConfig || chest->lastCollectionTime == IdleChestManager::kUnset || path.empty()) return;
    engine::Storage::RemoveStaleTemporaries(path);
    std::optional<std::string> text;
    try {
        text = engine::Storage::ReadIfExists(path, kMostLastSeenBytes);
    } catch (const engine::StorageError& e) {
        engine::Log::Warning("{0}; the chest's earnings while away are not shown", std::string(e.what()));
    }
    if (!text) return;
    const std::optional<engine::Clock::TimePoint> lastSeen = ParseLastSeen(*text);
    if (!lastSeen) {
        engine::Log::Warning(
            "{0} is not of the shape {{\"lastSeen\": seconds}}; the chest's earnings while away are "
            "not shown",
            path.string());
        return;
    }
    const auto now = engine::Clock::Now();
    // With the clock now at or behind the stored moment, there is no time away to measure.
    if (*lastSeen >= now) return;
    const IdleChestConfig& config = *chest->chestConfig;
    const auto from = chest->lastCollectionTime;
    // A claim made after the last write puts the collection later than lastSeen; nothing now in
    // the chest dates from before the close, so the share at close is 0.
    const int atClose = *lastSeen <= from ? 0 : IdleChestManager::MinutesBetween(from, *lastSeen, config.maxMinutes);
    const int atStart = IdleChestManager::MinutesBetween(from, now, config.maxMinutes);
    // The gain is the content now minus the content at close, both under the same cap. With 2 gold
    // a minute, a cap of 480, a close at minute 100 and a start at minute 600, it is 960 - 200 =
    // 760, not 1000.
    gold = IdleChestManager::Reward(config.goldPerMinute, atStart) -
           IdleChestManager::Reward(config.goldPerMinute, atClose);
    diamonds = IdleChestManager::Reward(config.diamondsPerMinute, atStart) -
               IdleChestManager::Reward(config.diamondsPerMinute, atClose);
    // A chest already full at close gained nothing, so no message appears however long the absence
    // was.
    if (gold <= 0 && diamonds <= 0) {
        gold = diamonds = 0;
        return;
    }
    // The time away is not capped, so it may be longer than the chest took to fill.
    awayMinutes = std::chrono::duration_cast<std::chrono::minutes>(now - *lastSeen).count();
    engine::ui::SetText(titleText, "While you were away (" + IdleChestOutlook::DurationText(awayMinutes) + ")");
    engine::ui::SetText(awayText, "the chest gathered " + Amounts(gold, diamonds) +
                                      (atStart >= config.maxMinutes ? ". It is full: claim it!" : "."));
    Show(true);
}

void IdleChestAwayEarnings::Show(bool shown) {
    shown_ = shown;
    if (panel) panel->gameObject().SetActive(shown);
}

std::string IdleChestAwayEarnings::Message() const {
    if (!shown_ || !titleText || !awayText) return {};
    return titleText->text + ", " + awayText->text;
}

void IdleChestAwayEarnings::WriteLastSeen() {
    const std::filesystem::path path = LastSeenPath();
    if (path.empty()) return;
    // Set before the write is tried, so a failing disk is tried again after a minute and not on
    // every frame.
    written_ = engine::Clock::Now();
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(written_.time_since_epoch()).count();
    try {
        engine::Storage::WriteAtomic(path, nlohmann::json{{"lastSeen", seconds}}.dump() + "\n");
    } catch (const engine::StorageError& e) {
        // Once a session: the game plays on, only the next start's message may say too much.
        if (!writeFailed_)
            engine::Log::Warning("{0}; the next start may count time played as time away", std::string(e.what()));
        writeFailed_ = true;
    }
}

void IdleChestAwayEarnings::Inspect(engine::Inspector& in) const {
    in.Field("message", Message());
    in.Field("awayMinutes", awayMinutes);
    in.Field("gold", gold);
    in.Field("diamonds", diamonds);
    in.Field("shown", shown_);
}
