#pragma once
// Activates the analytics service once when the application loads. The application key is a
// setting: the HERODEFENCE_ANALYTICS_KEY environment variable, else "applicationKey" in
// AnalyticsSettings.json in the data directory. A key that is missing or not a UUID is reported
// and the service stays inactive; the key itself is never logged.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class AppMetricaActivator {
public:
    static constexpr const char* kKeyVariable = "HERODEFENCE_ANALYTICS_KEY";
    static constexpr const char* kSettingsFile = "AnalyticsSettings.json";
    // The settings hold one key; a larger file is damage (or a device).
    static constexpr std::size_t kMostSettingsBytes = 65536;

    // Answers whether the service was activated.
    static bool Activate();
    static bool IsFirstLaunch() { return true; }

    // 36 characters: hex digits in groups of 8, 4, 4, 4 and 12 joined by '-'.
    static bool IsApplicationKey(std::string_view key);

private:
    // The key and where it came from (for the messages); empty when no setting holds one.
    struct KeySetting {
        std::string key;
        std::string source;
    };
    static KeySetting ReadKeySetting(const std::filesystem::path& dataDirectory);
};
