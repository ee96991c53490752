#pragma once
// Composite formatting as the game's texts use it: "{0}", "{1:F2}", "{{" for a brace.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Enum.h"

namespace engine {

struct FormatArg {
    enum class Kind { Int, UInt, Float, Double, Bool, Text };
    Kind kind = Kind::Int;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    std::string_view text;
    std::string owned;  // enumeration names without an entry, numbers spelled out
};

template <class T>
FormatArg MakeFormatArg(const T& v) {
    FormatArg a;
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = FormatArg::Kind::Bool;
        a.i = v ? 1 : 0;
    } else if constexpr (std::is_enum_v<U>) {
        a.kind = FormatArg::Kind::Text;
        if constexpr (HasEnumInfo<U>::value) {
            a.text = EnumName(v);
            if (a.text.empty()) a.owned = std::to_string(static_cast<long long>(v));
        } else {
            a.owned = std::to_string(static_cast<long long>(v));
        }
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = FormatArg::Kind::Float;
        a.d = v;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = FormatArg::Kind::Int;
        a.i = v;
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = FormatArg::Kind::UInt;
        a.u = v;
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.kind = FormatArg::Kind::Text;
        a.text = std::string_view(v);
    } else {
        static_assert(sizeof(U) == 0, "engine::Format: unsupported argument type");
    }
    return a;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
// Adds the formatted text to the end of `out`.
void AppendFormatted(std::string& out, std::string_view format, std::span<const FormatArg> args);

// The general format every game text and log line uses: at most 7 significant digits for a float
// and 15 for a double, trailing zeros dropped ("7.5", "0.1", "12.345", "1E+20"), never "-0".
std::string GeneralFloatText(float v);
std::string GeneralDoubleText(double v);
// Shortest text that reads back as the same value ("7.5000005" for 0.075f * 100): for scripts
// that read a value and write it back.
std::string FloatText(float v);
std::string DoubleText(double v);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
    return FormatArgs(format, list);
}

// The same into a text that already exists, replacing what it held: a text formatted again and
// again (a popup's) keeps its buffer instead of asking for a new one each time.
template <class... Args>
void AppendFormat(std::string& out, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
    AppendFormatted(out, format, list);
}
template <class... Args>
void FormatInto(std::string& out, std::string_view format, const Args&... args) {
    out.clear();
    AppendFormat(out, format, args...);
}

}  // namespace engine
