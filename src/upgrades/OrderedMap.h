#pragma once
// A small map that keeps its keys in the order in which each was first stored. The level maps
// are written to the save file in that order, and they hold a handful of enumeration keys, so a
// linear search over a vector beats any tree or hash.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/Format.h"
#include "engine/Inspector.h"

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    V* Find(K key) { return Locate(entries_, key); }
    const V* Find(K key) const { return Locate(entries_, key); }
    bool Contains(K key) const { return Find(key) != nullptr; }

    // The entry of `key`; a new key is stored with `fallback` at the end of the order.
    V& GetOrAdd(K key, V fallback = V{}) {
        if (V* found = Find(key)) return *found;
        entries_.emplace_back(key, std::move(fallback));
        return entries_.back().second;
    }
    // Stores `value` under `key`: an existing key keeps its place in the order.
    void Set(K key, V value) { GetOrAdd(key) = std::move(value); }
    V& operator[](K key) { return GetOrAdd(key); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal entries in the same order.
    bool operator==(const OrderedMap&) const = default;

    // For the driver: keys by their names.
    nlohmann::json InspectValue() const {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [key, value] : entries_) o[engine::Format("{0}", key)] = engine::ToInspectJson(value);
        return o;
    }

private:
    template <class Entries>
    static auto Locate(Entries& entries, K key) -> decltype(&entries.front().second) {
        for (auto& entry : entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    std::vector<Entry> entries_;
};
