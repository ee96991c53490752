#include "engine/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Significant digits of a float (7) or double (15) as the game's texts show them.
template <class F>
constexpr int kSignificant = sizeof(F) == sizeof(float) ? 7 : 15;

struct Digits {
    std::string digits;  // no leading zero
    int exponent = 0;    // value = d.ddd x 10^exponent
};

// Parses "[-]d[.ddd]e[+-]xx" as to_chars writes it in scientific form.
Digits ParseScientific(std::string_view text) {
    Digits d;
    const auto e = text.find('e');
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits += c;
    std::string_view exp = text.substr(e + 1);
    const bool negative = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
    if (negative) d.exponent = -d.exponent;
    return d;
}

template <class F>
std::string SpecialText(F v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// Writes `d` as a number: fixed while the exponent lies above -5 and below the type's significant
// digits, otherwise scientific with at least two exponent digits ("1E+20", "1E-05").
template <class F>
std::string DigitsText(bool negative, const Digits& d) {
    std::string out;
    if (negative) out += '-';
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= std::max(count, kSignificant<F>) || d.exponent < -4) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        const int magnitude = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else {
        const auto whole = static_cast<std::size_t>(d.exponent + 1);
        if (whole >= d.digits.size()) {
            out += d.digits;
            out.append(whole - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, whole);
            out += '.';
            out.append(d.digits, whole);
        }
    }
    return out;
}

// The decimal digits of |v|, rounded to `precision` significant digits when it is above zero and
// as few as read back as the same value otherwise; trailing zeros dropped.
template <class F>
Digits SignificantDigits(F v, int precision) {
    char buf[64];
    const auto res =
        precision > 0 ? std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1)
                      : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    Digits d = ParseScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The general format: at most the type's significant digits (7 for a float, 15 for a double), so
// 0.075f * 100 reads "7.5" rather than the float's exact neighbour of 7.5.
template <class F>
std::string GeneralText(F v) {
    if (!std::isfinite(v)) return SpecialText(v);
    if (v == 0) return "0";
    return DigitsText<F>(v < 0, SignificantDigits(v, kSignificant<F>));
}

// Shortest text that reads back as the same value, in the same layout.
template <class F>
std::string RoundTripText(F v) {
    if (!std::isfinite(v)) return SpecialText(v);
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    return DigitsText<F>(v < 0, SignificantDigits(v, 0));
}

// Fixed decimals: the value rounded to its type's significant digits first, then to `decimals`
// with halves away from zero, so 2.675f shows as "2.68" and 0.125 as "0.13", as typed.
template <class F>
std::string FixedText(F v, int decimals) {
    if (!std::isfinite(v)) return SpecialText(v);
    decimals = std::clamp(decimals, 0, 99);
    std::string scaled;  // round(|v| x 10^decimals) in decimal digits
    if (v != 0) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, kSignificant<F> - 1);
        const Digits d = ParseScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
        const int keep = d.exponent + 1 + decimals;  // digits left of the point after scaling
        if (keep >= 0) {
            scaled =
                d.digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, static_cast<int>(d.digits.size()))));
            scaled.append(static_cast<std::size_t>(std::max<int>(0, keep - static_cast<int>(d.digits.size()))), '0');
            if (keep < static_cast<int>(d.digits.size()) && d.digits[static_cast<std::size_t>(keep)] >= '5') {
                int i = static_cast<int>(scaled.size()) - 1;
                for (; i >= 0 && scaled[static_cast<std::size_t>(i)] == '9'; --i)
                    scaled[static_cast<std::size_t>(i)] = '0';
                if (i < 0)
                    scaled.insert(scaled.begin(), '1');
                else
                    ++scaled[static_cast<std::size_t>(i)];
            }
        }
    }
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    if (decimals > 0) scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), 1, '.');
    // A value that rounds to zero reads "0.0", not "-0.0". The sign goes in front of the digits
    // in place: adding the digits to a text "-" would copy them into a new text.
    if (v < 0 && !zero) scaled.insert(scaled.begin(), '-');
    return scaled;
}

std::string IntegerFixedText(std::string digits, int decimals) {
    decimals = std::clamp(decimals, 0, 99);
    if (decimals > 0) {
        digits += '.';
        digits.append(static_cast<std::size_t>(decimals), '0');
    }
    return digits;
}

std::string ArgText(const FormatArg& a, std::string_view spec) {
    if (!spec.empty() && (spec[0] == 'F' || spec[0] == 'f' || spec[0] == 'N' || spec[0] == 'n')) {
        int decimals = 2;
        if (spec.size() > 1) {
            decimals = 0;
            std::from_chars(spec.data() + 1, spec.data() + spec.size(), decimals);
        }
        switch (a.kind) {
            case FormatArg::Kind::Float: return FixedText(static_cast<float>(a.d), decimals);
            case FormatArg::Kind::Double: return FixedText(a.d, decimals);
            case FormatArg::Kind::Int: return IntegerFixedText(std::to_string(a.i), decimals);
            case FormatArg::Kind::UInt: return IntegerFixedText(std::to_string(a.u), decimals);
            default: break;
        }
    }
    switch (a.kind) {
        case FormatArg::Kind::Int: return std::to_string(a.i);
        case FormatArg::Kind::UInt: return std::to_string(a.u);
        case FormatArg::Kind::Float: return GeneralText(static_cast<float>(a.d));
        case FormatArg::Kind::Double: return GeneralText(a.d);
        case FormatArg::Kind::Bool: return a.i ? "True" : "False";
        case FormatArg::Kind::Text: return a.owned.empty() ? std::string(a.text) : a.owned;
    }
    return {};
}

}  // namespace

std::string FloatText(float v) { return RoundTripText(v); }
std::string DoubleText(double v) { return RoundTripText(v); }
std::string GeneralFloatText(float v) { return GeneralText(v); }
std::string GeneralDoubleText(double v) { return GeneralText(v); }

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    AppendFormatted(out, format, args);
    return out;
}

void AppendFormatted(std::string& out, std::string_view format, std::span<const FormatArg> args) {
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
}

}  // namespace engine
