#include "engine/PreferenceStore.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Inspector.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Utf8.h"

namespace engine {
namespace {
constexpr double kFloatMax = std::numeric_limits<float>::max();
constexpr auto kIntMin = std::numeric_limits<int>::min();
constexpr auto kIntMax = std::numeric_limits<int>::max();

// A value as a log line shows it: a long one is cut short.
std::string Shown(const nlohmann::json& v) {
    return JsonText::ShownName(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 200);
}

// A whole number from the file held in the int range.
int ClampedInt(const nlohmann::json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax) ? kIntMax : v.get<int>();
    const auto n = v.get<std::int64_t>();
    return n < kIntMin ? kIntMin : n > kIntMax ? kIntMax : static_cast<int>(n);
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
    Storage::RemoveStaleTemporaries(file_);
    std::optional<std::string> text;
    try {
        text = Storage::ReadIfExists(file_, kMostFileBytes);
    } catch (const StorageError& e) {
        // Far larger than the game ever writes (or a device): damage, which is moved aside whole.
        if (e.code() == EFBIG) return Quarantine(e.what());
        // The file may be whole: moving it aside or saving over it could cost the player
        // everything for a permission that is easily mended.
        readError_ = e.what();
        Log::Error(
            "Preferences could not be loaded: {0}. The file is left as it is and nothing will be saved over "
            "it; the game runs with empty preferences",
            readError_);
        return;
    }
    if (!text) return;
    nlohmann::json doc;
    try {
        doc = ReadDocument(*text);
    } catch (const std::exception& e) {
        Quarantine(e.what());
        return;
    }
    for (const auto& [key, v] : doc.items()) LoadValue(key, v);
}

nlohmann::json PreferenceStore::ReadDocument(std::string_view text) {
    if (text.size() > kMostFileBytes)
        throw std::runtime_error("it holds more than " + Storage::SizeText(kMostFileBytes) +
                                 ", more than the game writes");
    nlohmann::json doc = JsonText::Parse(text);
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
    return doc;
}

void PreferenceStore::LoadValue(const std::string& key, const nlohmann::json& v) {
    const auto kept = [&](const std::string& what, const std::string& readsAs) {
        values_[key] = Kept{v};
        Log::Warning(
            "Preferences file {0}: key {1} holds {2}, {3}; it reads as {4}, and the file keeps the value "
            "until the game stores a new one",
            file_.string(), key, Shown(v), what, readsAs);
    };
    if (v.is_number_integer()) {
        const int clamped = ClampedInt(v);
        if (v == nlohmann::json(clamped))
            values_[key] = clamped;
        else
            kept("outside the range of whole numbers", std::to_string(clamped));
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= kFloatMax)
            values_[key] = static_cast<float>(d);
        else
            kept("outside the range of numbers the game keeps", "the default");
    } else if (v.is_string()) {
        values_[key] = v.get<std::string>();
    } else {
        kept("which is neither a number nor a text", "the default");
    }
}

void PreferenceStore::Quarantine(const std::string& problem) {
    // Keep the unreadable file for the player (or support) instead of overwriting it.
    try {
        quarantined_ = Storage::KeepAside(file_);
    } catch (const StorageError& e) {
        quarantined_.clear();
        // Not moved: it must not be saved over either.
        readError_ = file_.string() + " is not valid and could not be moved aside: " +
                     std::error_code(e.code(), std::generic_category()).message();
    }
    Log::Error(
        "Preferences file {0} could not be read ({1}); it was kept as {2} and the game starts with empty preferences",
        file_.string(), problem, quarantined_.empty() ? std::string("(could not be moved)") : quarantined_.string());
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    if (const float* f = std::get_if<float>(&it->second)) {
        const bool whole =
            std::trunc(*f) == *f && *f >= static_cast<float>(kIntMin) && *f < -static_cast<float>(kIntMin);
        return whole ? static_cast<int>(*f) : fallback;
    }
    if (const Kept* k = std::get_if<Kept>(&it->second); k && k->raw.is_number_integer()) return ClampedInt(k->raw);
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    if (const Kept* k = std::get_if<Kept>(&it->second); k && k->raw.is_number_integer())
        return static_cast<float>(k->raw.get<double>());  // past the int range, well inside the float one
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool PreferenceStore::Refuse(const std::string& key, const std::string& why) const {
    Log::Warning("Preference {0} not set: {1}", Utf8Problem(key).empty() ? key : Shown(nlohmann::json(key)), why);
    return false;
}

bool PreferenceStore::Set(const std::string& key, Value v) {
    // The file is JSON, which holds only UTF-8: one bad byte would make every later save fail.
    if (const std::string problem = Utf8Problem(key); !problem.empty())
        return Refuse(key, "the key is not valid UTF-8 (" + problem + ")");
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return true;
    values_[key] = std::move(v);
    dirty_ = true;
    return true;
}

bool PreferenceStore::SetInt(const std::string& key, int value) { return Set(key, value); }

bool PreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) return Refuse(key, Format("{0} is not a finite number", value));
    return Set(key, value);
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    // Written again unchanged (the chest stores its time every frame): no copy of the text.
    if (const auto it = values_.find(key); it != values_.end())
        if (const std::string* held = std::get_if<std::string>(&it->second); held && *held == value) return true;
    if (const std::string problem = Utf8Problem(value); !problem.empty())
        return Refuse(key, "the text is not valid UTF-8 (" + problem + ")");
    return Set(key, value);
}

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
        else if (const Kept* k = std::get_if<Kept>(&v))
            doc[key] = k->raw;
        else
            doc[key] = std::get<std::string>(v);
    }
    return doc;
}

std::string PreferenceStore::FileText() const {
    // One key a line, as an indented dump would write them; a value kept from the file goes
    // back as compact as it came, never grown by indentation (a nested list indented level by
    // level grows with the square of its depth). Floats are written as JSON floats ("10.0"),
    // so they read back as floats.
    const nlohmann::json doc = ToJson();
    if (doc.empty()) return "{}\n";
    std::string text = "{";
    for (const auto& [key, value] : doc.items()) {
        text += text.size() == 1 ? "\n  " : ",\n  ";
        text += nlohmann::json(key).dump() + ": " + value.dump();
    }
    return text + "\n}\n";
}

void PreferenceStore::Save() {
    saveRequested_ = true;
    Tick(now_);
}

void PreferenceStore::Tick(double realNow) {
    // The wall clock is asked only when a save waits: a frame with nothing to save costs nothing.
    if (!byWallClock_) now_ = realNow;
    if (!saveRequested_ || !dirty_) return;
    if (byWallClock_) now_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now_ - lastWrite_ < kMinSaveSpacing) return;
    Flush();
}

void PreferenceStore::SaveFailed(std::string why) {
    // Retried no sooner than the normal spacing, so a full disk is not hammered every frame, and
    // logged once per cause rather than at every retry.
    saveRequested_ = true;
    lastWrite_ = now_;
    if (reportedSaveErrors_.insert(why).second)
        Log::Error("Preferences could not be saved: {0}; the game keeps them and tries again", why);
    saveError_ = std::move(why);
}

bool PreferenceStore::Flush() {
    saveRequested_ = false;
    if (!dirty_ || file_.empty()) return true;
    if (!readError_.empty()) {
        SaveFailed(file_.string() + " is not saved over because it could not be read at start (" + readError_ + ")");
        return false;
    }
    try {
        Storage::WriteAtomic(file_, FileText());
    } catch (const std::exception& e) {
        SaveFailed(e.what());
        return false;
    }
    dirty_ = false;
    lastWrite_ = now_;
    ++writes_;
    if (!saveError_.empty()) Log::Info("Preferences saved again to {0}", file_.string());
    saveError_.clear();
    reportedSaveErrors_.clear();
    return true;
}

}  // namespace engine
