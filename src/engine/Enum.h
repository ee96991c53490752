#pragma once
// Names and values of enumerations, so that formatting, the asset loader and the driver all
// speak the game's names. An enumeration opts in by specialising EnumInfo with its entries in
// ascending order of value.
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumInfo;  // static constexpr std::array<std::pair<E, std::string_view>, N> entries;

template <class E, class = void>
struct HasEnumInfo : std::false_type {};
template <class E>
struct HasEnumInfo<E, std::void_t<decltype(EnumInfo<E>::entries)>> : std::true_type {};

template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumInfo<E>::entries)
        if (v == value) return name;
    return {};
}

template <class E>
std::string EnumText(E value) {
    const auto name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [v, n] : EnumInfo<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

template <class E>
constexpr std::size_t EnumCount() {
    return EnumInfo<E>::entries.size();
}

// Every value of the enumeration, ascending.
template <class E>
constexpr auto EnumValues() {
    std::array<E, EnumInfo<E>::entries.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = EnumInfo<E>::entries[i].first;
    return values;
}

// The value at position `index` of the ascending list of values.
template <class E>
E GetEnumValueByIndex(int index) {
    constexpr auto values = EnumValues<E>();
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        throw std::out_of_range("Index is out of range for the enum.");
    return values[static_cast<std::size_t>(index)];
}

}  // namespace engine
