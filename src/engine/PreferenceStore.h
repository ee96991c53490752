#pragma once
// The key-value store of ints, floats and strings that keeps the player's progress. A key never
// written reads 0, 0.0 or "". Saves are durable and coalesced (at most one write every 0.25 s of
// real time, plus one on quit or focus loss), and only happen when something changed.
// Nothing of the player's is lost on the way:
// - a file that cannot be parsed (or nests deeper than JsonText allows, or is far larger than
//   the game writes) is kept aside, reported, and the store starts empty;
// - a file that exists but cannot be read (permissions, an I/O error) is left where it is and
//   reported, and the store never saves over it;
// - one damaged value (a number past the range it is read in, a list, null) is reported with
//   its key and reads as the default (or, for a whole number past the int range, as the nearest
//   int) while the others load; it is written back as found (compact) until the game stores a
//   new value;
// - a failed save is logged once per cause, kept pending, retried, and reported to the caller.
#include <cstddef>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    // In memory only: nothing is ever written.
    PreferenceStore() = default;
    // Backed by `file`, read now.
    explicit PreferenceStore(std::filesystem::path file);

    // A float key stored as a whole number reads as that number, an int key stored as a float
    // reads as it when the float is a whole number in the int range.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    // Answer false, and log why, when nothing was stored: the file could not hold the value (a
    // key or text that is not UTF-8, a float that is not finite).
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Asks for a flush; it happens now or as soon as the 0.25 s spacing allows.
    void Save();
    // Writes now if anything changed. Answers whether everything the store holds is on disk (an
    // in-memory store always is); when not, saveError() says why and the change stays pending.
    bool Flush();
    // Carries out a pending save when its time has come.
    void Tick(double realNow);
    // Spaces saves by the wall clock instead of the real time the scene reports: a run simulated
    // thousands of times faster than real time would otherwise write the file thousands of times
    // a second.
    void SpaceSavesByWallClock(bool byWallClock) { byWallClock_ = byWallClock; }

    bool dirty() const { return dirty_; }
    int writeCount() const { return writes_; }
    const std::filesystem::path& file() const { return file_; }
    // Where an unparsable file was moved, or empty.
    const std::filesystem::path& quarantined() const { return quarantined_; }
    // Why the file could not be read at start (it is then never saved over), or empty.
    const std::string& readError() const { return readError_; }
    // Why the last save did not reach the disk, or empty when it did.
    const std::string& saveError() const { return saveError_; }
    nlohmann::json ToJson() const;
    // The file's text as the next save writes it.
    std::string FileText() const;

    // The document of a preference file, as the store reads it; throws std::runtime_error (or
    // JsonText::Error) saying why the store would keep the file aside instead.
    static nlohmann::json ReadDocument(std::string_view text);

    static constexpr double kMinSaveSpacing = 0.25;
    // The store's file in the game's data folder.
    static constexpr const char* kFileName = "prefs.json";
    // The game's preferences take a few kilobytes; a larger file is damage (or a device).
    static constexpr std::size_t kMostFileBytes = std::size_t{4} << 20;

private:
    // A value from the file that no Get can hand out as it is, kept to be written back unchanged.
    struct Kept {
        nlohmann::json raw;
        bool operator==(const Kept&) const = default;
    };
    using Value = std::variant<int, float, std::string, Kept>;
    void Load();
    void LoadValue(const std::string& key, const nlohmann::json& v);
    void Quarantine(const std::string& problem);
    bool Set(const std::string& key, Value v);
    bool Refuse(const std::string& key, const std::string& why) const;
    void SaveFailed(std::string why);

    std::filesystem::path file_;
    std::filesystem::path quarantined_;
    std::string readError_;
    std::string saveError_;
    std::set<std::string> reportedSaveErrors_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool saveRequested_ = false;
    double now_ = 0;
    bool byWallClock_ = false;
    double lastWrite_ = -1e9;
    int writes_ = 0;
};

}  // namespace engine
