#pragma once
// The mobile analytics service, kept local: every event is one JSON line appended to
// "analytics.jsonl" in the data directory. It never blocks the game or throws into it.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct AnalyticsConfig {
    std::string apiKey;  // the application key, from the settings; never logged
    bool logs = false;
    bool firstActivationAsUpdate = false;  // a first activation counts as a new install
};

class AnalyticsSdk {
public:
    static constexpr const char* kEventsFileName = "analytics.jsonl";

    static void Activate(const AnalyticsConfig& config);
    static bool IsActivated();
    static void ReportEvent(const std::string& name, const nlohmann::json& payload);
    static int ReportedCount();
    static void Reset();
};

}  // namespace engine
