#pragma once
// The key-value store of ints, floats and strings that keeps the player's progress. A key never
// written reads 0, 0.0 or "". Saves are durable and coalesced (at most one write every 0.25 s of
// real time, plus one on quit or focus loss), and only happen when something changed. A file
// that cannot be read is kept aside, reported, and the store starts empty: the player's data is
// never silently overwritten.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class PreferenceStore {
public:
    // In memory only: nothing is ever written.
    PreferenceStore() = default;
    // Backed by `file`, read now.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Asks for a flush; it happens now or as soon as the 0.25 s spacing allows.
    void Save();
    // Writes now if anything changed. Errors are logged; the change stays pending.
    void Flush();
    // Carries out a pending save when its time has come.
    void Tick(double realNow);

    bool dirty() const { return dirty_; }
    int writeCount() const { return writes_; }
    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved, or empty.
    const std::filesystem::path& quarantined() const { return quarantined_; }
    nlohmann::json ToJson() const;

    static constexpr double kMinSaveSpacing = 0.25;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Set(const std::string& key, Value v);

    std::filesystem::path file_;
    std::filesystem::path quarantined_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool saveRequested_ = false;
    double now_ = 0;
    double lastWrite_ = -1e9;
    int writes_ = 0;
};

}  // namespace engine
