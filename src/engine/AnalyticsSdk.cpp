#include "engine/AnalyticsSdk.h"

#include <fstream>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"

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
    ++gReported;
    if (Application::persistentDataPath.empty()) return;
    try {
        std::ofstream out(Application::persistentDataPath / "analytics.jsonl", std::ios::app);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch()).count();
        out << nlohmann::json{{"event", name}, {"payload", payload}, {"time_ms", ms}}.dump() << '\n';
        if (!out && !gWarned) {
            gWarned = true;
            Log::Warning("Analytics events could not be written to the data directory");
        }
    } catch (...) {
        // Reporting is best effort by design.
    }
}

}  // namespace engine
