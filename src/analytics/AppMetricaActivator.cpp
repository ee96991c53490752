/*
 * Finds the application key, checks its form and only then configures and activates the SDK.
 * Activate drives the steps in that order and returns false at the first that fails. Messages name
 * the place the key came from, not its text.
 */
#include "analytics/AppMetricaActivator.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/AnalyticsSdk.h"
#include "engine/Application.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Storage.h"

// The length test comes first so that the fixed dash positions 8, 13, 18 and 23 exist; upper and
// lower case hex both pass.
bool AppMetricaActivator::IsApplicationKey(std::string_view key) {
    if (key.size() != 36) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// Both fields empty means no setting was found, and a source with an empty key means the file was
// there but gave no key. A key returned here has not had its form checked. A non-empty environment
// variable wins even when malformed, and the file is then not read.
AppMetricaActivator::KeySetting AppMetricaActivator::ReadKeySetting(const std::filesystem::path& dataDirectory) {
    if (const char* fromEnvironment = std::getenv(kKeyVariable); fromEnvironment && *fromEnvironment)
        return {fromEnvironment, std::string("the environment variable ") + kKeyVariable};
    if (dataDirectory.empty()) return {};
    const std::filesystem::path file = dataDirectory / kSettingsFile;
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // file.
    if (!std::filesystem::exists(file, ec)) return {};
    const std::string source = file.string() + " (field applicationKey)";
    try {
        // The message says where and what, never the text read: it could be the key.
        const nlohmann::json settings = engine::JsonText::Parse(engine::Storage::ReadAll(file, kMostSettingsBytes));
        // On JSON that is not an object find returns end(), so the end test must stay ahead of the
        // dereference.
        const auto field = settings.find("applicationKey");
        if (!settings.is_object() || field == settings.end() || !field->is_string()) {
            engine::Log::Warning("Analytics not activated: {0} holds no applicationKey string", file.string());
            return {"", source};
        }
        return {field->get<std::string>(), source};
    } catch (const std::exception& e) {
        engine::Log::Warning("Analytics not activated: {0} could not be read ({1})", file.string(), e.what());
        return {"", source};
    }
}

bool AppMetricaActivator::Activate() {
    const KeySetting setting = ReadKeySetting(engine::Application::persistentDataPath);
    if (setting.source.empty()) {
        engine::Log::Info("Analytics not activated: no application key is set (set {0} or applicationKey in {1})",
                          kKeyVariable, kSettingsFile);
        return false;
    }
    if (setting.key.empty()) return false;  // already reported while reading
    if (!IsApplicationKey(setting.key)) {
        engine::Log::Warning("Analytics not activated: the application key in {0} is not a 36-character UUID",
                             setting.source);
        return false;
    }
    engine::AnalyticsConfig config;
    config.apiKey = setting.key;
    config.firstActivationAsUpdate = false;
    engine::AnalyticsSdk::Activate(config);
    // The result is the SDK's own state after the call, not merely that the call was made.
    return engine::AnalyticsSdk::IsActivated();
}
