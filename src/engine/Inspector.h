/*
 * Turns C++ values into JSON through one compile-time choice of branch and hands them to a
 * visitor. Inspector::Field asks Wants first, and only a yes leads to ToInspectJson and then Put,
 * so a new visitor needs just those two overrides. Containers, references and pointers call
 * ToInspectJson again for what they hold. An Object without an InspectValue of its own ends that
 * recursion as its name, so objects that refer to each other do not loop.
 */
#pragma once
// How components show their fields, by the game's names, to the headless driver (`get`,
// `state`). Each component lists its fields once in Inspect(); nothing is converted unless the
// field is asked for.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Enum.h"
#include "engine/Format.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

template <class T>
nlohmann::json ToInspectJson(const T& v);

namespace detail {
template <class T, class = void>
struct HasInspectValue : std::false_type {};
// Matches only an InspectValue() callable on a const object; a non-const one goes unnoticed and
// the type falls to a later branch.
template <class T>
struct HasInspectValue<T, std::void_t<decltype(std::declval<const T&>().InspectValue())>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
}  // namespace detail

// Floats are shown in their shortest form (0.1, not 0.10000000149).
inline nlohmann::json InspectFloat(float v) {
    const std::string text = FloatText(v);
    try {
        return nlohmann::json(std::stod(text));
    } catch (...) {
        return nlohmann::json(text);
    }
}

// The scene object's name of a component or scene object.
std::string ObjectNameOf(const Object& object);

template <class T>
nlohmann::json ToInspectJson(const T& v) {
    using U = std::remove_cvref_t<T>;
    // The first matching branch wins, so order matters. Float comes before the arithmetic types,
    // or it would widen to a double and show the extra digits; InspectValue comes before Object,
    // so a component can show more than its name.
    if constexpr (std::is_same_v<U, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<U>) {
        if constexpr (HasEnumInfo<U>::value)
            return EnumText(v);
        else
            return static_cast<long long>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        return InspectFloat(v);
    } else if constexpr (std::is_arithmetic_v<U>) {
        return v;
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        // A const char* ends here, ahead of the pointer branch, which would show its first
        // character as a number.
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<U, Vector3>) {
        return nlohmann::json::array({InspectFloat(v.x), InspectFloat(v.y), InspectFloat(v.z)});
    } else if constexpr (detail::HasInspectValue<U>::value) {
        return v.InspectValue();
    } else if constexpr (detail::IsRef<U>::value) {
        if (!v) return nullptr;
        return ToInspectJson(*v.Get());
    } else if constexpr (detail::IsVector<U>::value) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(ToInspectJson(e));
        return a;
    } else if constexpr (detail::IsMap<U>::value) {
        nlohmann::json o = nlohmann::json::object();
        // JSON names are strings, so the key 3 becomes "3"; of keys with the same text the last
        // one stays.
        for (const auto& [k, e] : v) o[Format("{0}", k)] = ToInspectJson(e);
        return o;
    } else if constexpr (std::is_pointer_v<U>) {
        if (!v) return nullptr;
        return ToInspectJson(*v);
    } else if constexpr (std::is_base_of_v<Object, U>) {
        return ObjectNameOf(v);
    } else {
        // A type that no branch covers still compiles and shows as null.
        return nullptr;
    }
}

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual bool Wants(std::string_view field) const = 0;
    virtual void Put(std::string_view field, nlohmann::json value) = 0;

    template <class T>
    void Field(std::string_view name, const T& value) {
        if (Wants(name)) Put(name, ToInspectJson(value));
    }
};

// Collects every field into one JSON object.
class JsonInspector final : public Inspector {
public:
    bool Wants(std::string_view) const override { return true; }
    // A name listed twice keeps its last value here, while FieldInspector keeps the first.
    void Put(std::string_view field, nlohmann::json value) override { result[std::string(field)] = std::move(value); }
    nlohmann::json result = nlohmann::json::object();
};

// Looks for one field.
class FieldInspector final : public Inspector {
public:
    explicit FieldInspector(std::string_view field) : field_(field) {}
    bool Wants(std::string_view field) const override { return !found && field == field_; }
    void Put(std::string_view, nlohmann::json value) override {
        result = std::move(value);
        found = true;
    }
    // Tells a field that is missing from one whose value is null, since both leave `result` null.
    bool found = false;
    nlohmann::json result;

private:
    std::string field_;
};

}  // namespace engine
