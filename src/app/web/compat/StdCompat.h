#pragma once
// What the browser build's standard library lacks of C++20 and the game uses: std::bit_cast and
// the floating-point forms of to_chars and from_chars. Included ahead of every source of that
// build only; the desktop build uses its own library's.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// The stand-ins, outside the guard so that the desktop tests can hold them against the real ones.
namespace web_compat {
using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::is_same_v;
using std::size_t;
using std::to_chars_result;

template <class F>
F Parse(const char* text, char** end) {
    if constexpr (is_same_v<F, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// printf's "%.*e" rounds the exact binary value correctly; the fewest digits that read back as
// `v` are what to_chars writes without a precision.
template <class F>
int ShortestScientific(char* buffer, size_t size, F v) {
    constexpr int kMostDigits = is_same_v<F, float> ? 9 : 17;
    int n = 0;
    for (int precision = 0; precision < kMostDigits; ++precision) {
        n = std::snprintf(buffer, size, "%.*e", precision, static_cast<double>(v));
        if (Parse<F>(buffer, nullptr) == v) break;
    }
    return n;
}

inline to_chars_result Copy(char* first, char* last, const char* text, size_t size) {
    if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, errc()};
}

// Special values as to_chars spells them.
template <class F>
bool Special(F v, std::string& out) {
    if (std::isnan(v))
        out = std::signbit(v) ? "-nan" : "nan";
    else if (std::isinf(v))
        out = v < 0 ? "-inf" : "inf";
    else
        return false;
    return true;
}

template <class F>
to_chars_result ToChars(char* first, char* last, F v, chars_format format) {
    std::string text;
    if (Special(v, text)) return Copy(first, last, text.data(), text.size());
    char buffer[400];  // the longest whole double, 309 digits
    const int n = ShortestScientific(buffer, sizeof buffer, v);
    if (format == chars_format::scientific) return Copy(first, last, buffer, static_cast<size_t>(n));
    // Fixed: the same digits laid out around the point, zeros filling up to it.
    const char* e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* c = buffer; c < e; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    if (buffer[0] == '-') text = "-";
    const int before = exponent + 1;  // digits left of the point
    if (before <= 0) {
        text += "0." + std::string(static_cast<size_t>(-before), '0') + digits;
    } else if (static_cast<size_t>(before) >= digits.size()) {
        // A whole number: every way of writing it is as long, and the exact one is the closest.
        const int whole = std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
        if (whole < 0 || static_cast<size_t>(whole) >= sizeof buffer) return {last, errc::value_too_large};
        text.assign(buffer, static_cast<size_t>(whole));
    } else {
        text += digits.substr(0, static_cast<size_t>(before)) + "." + digits.substr(static_cast<size_t>(before));
    }
    return Copy(first, last, text.data(), text.size());
}

template <class F>
to_chars_result ToChars(char* first, char* last, F v, chars_format format, int precision) {
    std::string text;
    if (Special(v, text)) return Copy(first, last, text.data(), text.size());
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format == chars_format::fixed ? "%.*f" : "%.*e", precision,
                                static_cast<double>(v));
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return {last, errc::value_too_large};
    return Copy(first, last, buffer, static_cast<size_t>(n));
}

// As from_chars reads: no leading whitespace or '+', no hexadecimal prefix; the value is left as
// it was when the text is no number or out of range.
template <class F>
from_chars_result FromChars(const char* first, const char* last, F& value) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    const char* start = text.c_str();
    const char* digits = start + (*start == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // from_chars reads the "0" alone.
        if (*start == '-')
            value = -F(0);
        else
            value = F(0);
        return {first + (digits - start) + 1, errc()};
    }
    char* end = nullptr;
    errno = 0;
    const F parsed = Parse<F>(start, &end);
    if (end == start) return {first, errc::invalid_argument};
    // Past the range, or so small that nothing but zero is left of it.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {first + (end - start), errc::result_out_of_range};
    value = parsed;
    return {first + (end - start), errc()};
}

}  // namespace web_compat

#if !defined(__cpp_lib_to_chars)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float v, chars_format format) {
    return web_compat::ToChars(first, last, v, format);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format format) {
    return web_compat::ToChars(first, last, v, format);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format format, int precision) {
    return web_compat::ToChars(first, last, v, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format format, int precision) {
    return web_compat::ToChars(first, last, v, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::FromChars(first, last, value);
}

}  // namespace std
#endif
