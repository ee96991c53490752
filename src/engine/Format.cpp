#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

template <class F>
std::string ShortestText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const F mag = std::fabs(v);
    const bool fixed = mag == 0 || (mag >= F(1e-5) && mag < F(1e15));
    const auto res = std::to_chars(buf, buf + sizeof buf, v,
                                   fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string s(buf, res.ptr);
    if (!fixed) {
        // "1e+20" -> "1E+20", the way the game's texts spell exponents.
        for (char& c : s)
            if (c == 'e') c = 'E';
    }
    return s;
}

std::string FixedText(double v, int decimals) {
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    // "-0.0" reads as "0.0" for any value that rounds to zero.
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string ArgText(const FormatArg& a, std::string_view spec) {
    if (!spec.empty() && (spec[0] == 'F' || spec[0] == 'f' || spec[0] == 'N' || spec[0] == 'n')) {
        int decimals = 2;
        if (spec.size() > 1) {
            decimals = 0;
            std::from_chars(spec.data() + 1, spec.data() + spec.size(), decimals);
        }
        switch (a.kind) {
            case FormatArg::Kind::Float:
            case FormatArg::Kind::Double: return FixedText(a.d, decimals);
            case FormatArg::Kind::Int: return FixedText(static_cast<double>(a.i), decimals);
            case FormatArg::Kind::UInt: return FixedText(static_cast<double>(a.u), decimals);
            default: break;
        }
    }
    switch (a.kind) {
        case FormatArg::Kind::Int: return std::to_string(a.i);
        case FormatArg::Kind::UInt: return std::to_string(a.u);
        case FormatArg::Kind::Float: return ShortestText(static_cast<float>(a.d));
        case FormatArg::Kind::Double: return ShortestText(a.d);
        case FormatArg::Kind::Bool: return a.i ? "True" : "False";
        case FormatArg::Kind::Text: return a.owned.empty() ? std::string(a.text) : a.owned;
    }
    return {};
}

}  // namespace

std::string FloatText(float v) { return ShortestText(v); }
std::string DoubleText(double v) { return ShortestText(v); }

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            const auto close = format.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("Format: unclosed '{'");
            const std::string_view item = format.substr(i + 1, close - i - 1);
            const auto colon = item.find(':');
            const std::string_view indexText = item.substr(0, colon);
            const std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
            std::size_t index = 0;
            const auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            if (ec != std::errc{} || ptr != indexText.data() + indexText.size() || index >= args.size())
                throw std::invalid_argument("Format: bad item '{" + std::string(item) + "}'");
            out += ArgText(args[index], spec);
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
