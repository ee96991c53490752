#pragma once
// Reading a template's fields for the factories that build scene objects from it.
#include <string>

#include "config/ConfigError.h"
#include "engine/Resources.h"

// A template field, checked: a template that cannot be built is a content error like any other.
template <class T>
T Field(const engine::Template& t, const char* name, T fallback) {
    const auto it = t.data.find(name);
    if (it == t.data.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        throw ConfigError(engine::Resources::PathOf(t.path, ".json").string() + ": " + name + ": wrong type");
    }
}

// A text field read where it stands, for factories that run for every copy made of a template.
inline const std::string& TextField(const engine::Template& t, const char* name, const std::string& fallback) {
    const auto it = t.data.find(name);
    if (it == t.data.end()) return fallback;
    if (!it->is_string())
        throw ConfigError(engine::Resources::PathOf(t.path, ".json").string() + ": " + name + ": wrong type");
    return it->get_ref<const std::string&>();
}
