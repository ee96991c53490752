#pragma once
// A flat level map as the save file holds it: the keys in map order and, at the same index, the
// value of each. Enumeration keys are written as their integer values.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "upgrades/OrderedMap.h"
#include "upgrades/SaveFileError.h"

namespace savefile {

// The member `name` of the object `j`; `where` names `j` in messages.
inline const nlohmann::json& Member(const nlohmann::json& j, const char* name, const std::string& where) {
    if (!j.is_object()) throw SaveFileError(where + ": expected an object");
    const auto it = j.find(name);
    if (it == j.end()) throw SaveFileError(where + ": the member \"" + name + "\" is missing");
    return *it;
}

inline const nlohmann::json& Array(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array()) throw SaveFileError(where + ": expected an array");
    return j;
}

inline std::int32_t Int(const nlohmann::json& j, const std::string& where) {
    if (!j.is_number_integer()) throw SaveFileError(where + ": expected an integer, found " + j.dump());
    using Limits = std::numeric_limits<std::int32_t>;
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                          : j.get<std::int64_t>() >= Limits::min() && j.get<std::int64_t>() <= Limits::max();
    if (!fits) throw SaveFileError(where + ": " + j.dump() + " does not fit a 32-bit integer");
    return static_cast<std::int32_t>(j.get<std::int64_t>());
}

template <class T>
std::vector<T> IntList(const nlohmann::json& j, const std::string& where) {
    std::vector<T> list;
    list.reserve(Array(j, where).size());
    for (std::size_t i = 0; i < j.size(); ++i)
        list.push_back(static_cast<T>(Int(j[i], where + "[" + std::to_string(i) + "]")));
    return list;
}

template <class T>
nlohmann::ordered_json IntArray(const std::vector<T>& list) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const T& v : list) a.push_back(static_cast<std::int32_t>(v));
    return a;
}

}  // namespace savefile

template <class K, class V>
class SerializableDictionary {
public:
    std::vector<K> Keys;
    std::vector<V> Values;

    SerializableDictionary() = default;
    explicit SerializableDictionary(const OrderedMap<K, V>& map) {
        for (const auto& [key, value] : map) {
            Keys.push_back(key);
            Values.push_back(value);
        }
    }

    // Key i gets value i; a key listed twice keeps its last value, values beyond the keys are
    // ignored, and a key without a value is an error.
    OrderedMap<K, V> ToDictionary(const std::string& where) const {
        if (Keys.size() > Values.size())
            throw SaveFileError(where + ": \"Keys\" has " + std::to_string(Keys.size()) +
                                " elements but \"Values\" only " + std::to_string(Values.size()));
        OrderedMap<K, V> map;
        for (std::size_t i = 0; i < Keys.size(); ++i) map.Set(Keys[i], Values[i]);
        return map;
    }

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["Keys"] = savefile::IntArray(Keys);
        j["Values"] = savefile::IntArray(Values);
        return j;
    }

    static SerializableDictionary FromJson(const nlohmann::json& j, const std::string& where) {
        SerializableDictionary d;
        d.Keys = savefile::IntList<K>(savefile::Member(j, "Keys", where), where + ".Keys");
        d.Values = savefile::IntList<V>(savefile::Member(j, "Values", where), where + ".Values");
        return d;
    }
};
