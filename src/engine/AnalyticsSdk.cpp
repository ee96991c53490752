/*
 * Turns each reported event into one line of JSON and appends it to the events file under the data
 * directory. Its state is process-wide: the activation flag, the count of reports and whether the
 * write warning was given. Reset puts all three back.
 */
#include "engine/AnalyticsSdk.h"

#include <chrono>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace engine {
namespace {
bool gActivated = false;
int gReported = 0;
bool gWarned = false;
}  // namespace

void AnalyticsSdk::Activate(const AnalyticsConfig& config) { gActivated = !config.apiKey.empty(); }
bool AnalyticsSdk::IsActivated() { return gActivated; }
int AnalyticsSdk::ReportedCount() { return gReported; }
void AnalyticsSdk::Reset() {
    gActivated = false;
    gReported = 0;
    gWarned = false;
}

void AnalyticsSdk::ReportEvent(const std::string& name, const nlohmann::json& payload) {
    // Counted before anything can stop the write, so the count covers reports that never reach the
    // file.
    ++gReported;
    if (Application::persistentDataPath.empty()) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch()).count();
    // Indent -1 keeps the object on a single line, and the replace handler swaps invalid UTF-8 for
    // a replacement character where dump would otherwise throw.
    const std::string line = nlohmann::json{{"event", name}, {"payload", payload}, {"time_ms", ms}}.dump(
                                 -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    try {
        Storage::Append(Application::persistentDataPath / kEventsFileName, line);
    } catch (const StorageError& e) {
        // Reporting is best effort by design: the game goes on, and the player hears of it once.
        if (!gWarned) Log::Warning("Analytics events could not be written to the data directory: {0}", e.what());
        gWarned = true;
    }
}

}  // namespace engine
