#include "engine/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <fstream>

#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string problem;
    try {
        const nlohmann::json doc = nlohmann::json::parse(Storage::ReadAll(file_));
        if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
        std::map<std::string, Value> loaded;
        for (const auto& [key, v] : doc.items()) {
            if (v.is_number_integer())
                loaded[key] = static_cast<int>(v.get<long long>());
            else if (v.is_number_float())
                loaded[key] = v.get<float>();
            else if (v.is_string())
                loaded[key] = v.get<std::string>();
            else
                throw std::runtime_error("key '" + key + "' is neither a number nor a string");
        }
        values_ = std::move(loaded);
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // Keep the unreadable file for the player (or support) instead of overwriting it.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Never over an earlier kept-aside file: that one holds the player's data too.
    quarantined_ = file_.string() + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; std::filesystem::exists(quarantined_, ec); ++n)
        quarantined_ = file_.string() + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::filesystem::rename(file_, quarantined_, ec);
    if (ec) quarantined_.clear();
    Log::Error("Preferences file {0} could not be read ({1}); it was kept as {2} and the game starts with empty preferences",
               file_.string(), problem, quarantined_.empty() ? std::string("(could not be moved)") : quarantined_.string());
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void PreferenceStore::Set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity: writing one would make the whole file unreadable next time.
    if (!std::isfinite(value)) {
        Log::Warning("Preference {0} not set: {1} is not a finite number", key, value);
        return;
    }
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

nlohmann::json PreferenceStore::ToJson() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc[key] = InspectFloat(*f);
        else
            doc[key] = std::get<std::string>(v);
    }
    return doc;
}

void PreferenceStore::Save() {
    saveRequested_ = true;
    Tick(now_);
}

void PreferenceStore::Tick(double realNow) {
    now_ = realNow;
    if (!saveRequested_ || !dirty_) return;
    if (now_ - lastWrite_ < kMinSaveSpacing) return;
    Flush();
}

void PreferenceStore::Flush() {
    saveRequested_ = false;
    if (!dirty_ || file_.empty()) return;
    try {
        // Floats are written as JSON floats ("10.0"), so they read back as floats.
        Storage::WriteAtomic(file_, ToJson().dump(2) + "\n");
        dirty_ = false;
        lastWrite_ = now_;
        ++writes_;
    } catch (const std::exception& e) {
        // Retried no sooner than the normal spacing, so a full disk is not hammered every frame.
        saveRequested_ = true;
        lastWrite_ = now_;
        Log::Error("Preferences could not be saved: {0}", e.what());
    }
}

}  // namespace engine
