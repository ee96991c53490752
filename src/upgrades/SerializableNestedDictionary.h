/*
 * Splits a map of maps into two parallel lists for JSON and joins them again on loading. Saving
 * goes through the map constructor and ToJson. Loading goes through FromJson, which checks the
 * JSON types, and then ToDictionary, which checks that the lists match in length.
 */
#pragma once
// A map of maps as the save file holds it: the outer keys in map order and, at the same index,
// the flat map of each.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "upgrades/OrderedMap.h"
#include "upgrades/SerializableDictionary.h"

template <class O, class I, class V>
class SerializableNestedDictionary {
public:
    std::vector<O> OuterKeys;
    std::vector<SerializableDictionary<I, V>> InnerDictionaries;

    SerializableNestedDictionary() = default;
    explicit SerializableNestedDictionary(const OrderedMap<O, OrderedMap<I, V>>& map) {
        for (const auto& [key, inner] : map) {
            OuterKeys.push_back(key);
            InnerDictionaries.emplace_back(inner);
        }
    }

    OrderedMap<O, OrderedMap<I, V>> ToDictionary(const std::string& where) const {
        // Has to come before the loop, which uses the position of an outer key as an index into
        // the inner list. Surplus inner dictionaries pass and are ignored.
        if (OuterKeys.size() > InnerDictionaries.size())
            throw SaveFileError(where + ": \"OuterKeys\" has " + std::to_string(OuterKeys.size()) +
                                " elements but \"InnerDictionaries\" only " + std::to_string(InnerDictionaries.size()));
        OrderedMap<O, OrderedMap<I, V>> map;
        // A repeated outer key replaces the earlier inner map as a whole and does not merge with
        // it: keys [1, 2, 1] leave key 1 with the third map.
        for (std::size_t i = 0; i < OuterKeys.size(); ++i)
            map.Set(OuterKeys[i],
                    InnerDictionaries[i].ToDictionary(where + ".InnerDictionaries[" + std::to_string(i) + "]"));
        return map;
    }

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["OuterKeys"] = savefile::IntArray(OuterKeys);
        nlohmann::ordered_json inner = nlohmann::ordered_json::array();
        for (const auto& d : InnerDictionaries) inner.push_back(d.ToJson());
        j["InnerDictionaries"] = std::move(inner);
        return j;
    }

    static SerializableNestedDictionary FromJson(const nlohmann::json& j, const std::string& where) {
        SerializableNestedDictionary d;
        d.OuterKeys = savefile::IntList<O>(savefile::Member(j, "OuterKeys", where), where + ".OuterKeys");
        const auto& inner =
            savefile::Array(savefile::Member(j, "InnerDictionaries", where), where + ".InnerDictionaries");
        // The index becomes part of the path, so a wrong first key in the third dictionary is
        // reported at `.InnerDictionaries[2].Keys[0]`.
        for (std::size_t i = 0; i < inner.size(); ++i)
            d.InnerDictionaries.push_back(SerializableDictionary<I, V>::FromJson(
                inner[i], where + ".InnerDictionaries[" + std::to_string(i) + "]"));
        return d;
    }
};
