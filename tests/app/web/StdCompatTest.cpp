// The browser build's stand-ins for the floating-point to_chars and from_chars, held against the
// desktop's standard library: the game's numbers must read the same in both.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/web/compat/StdCompat.h"

namespace {

// The reference text, in the shortest digits that read back to the same value, as no precision is
// given. The result's error is not looked at here; a wrong reference would show up as a mismatch
// with Stand.
template <class F>
std::string Real(F v, std::chars_format format) {
    // Fixed notation sets the size: the largest double has 309 digits before the point, and the
    // smallest ones need about 324 places after it.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format);
    // to_chars writes no terminator, so the string is cut at the returned end.
    return std::string(buffer, result.ptr);
}
template <class F>
std::string Real(F v, std::chars_format format, int precision) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
    return std::string(buffer, result.ptr);
}
template <class F>
std::string Stand(F v, std::chars_format format) {
    char buffer[512];
    const auto result = web_compat::ToChars(buffer, buffer + sizeof buffer, v, format);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}
template <class F>
std::string Stand(F v, std::chars_format format, int precision) {
    char buffer[512];
    const auto result = web_compat::ToChars(buffer, buffer + sizeof buffer, v, format, precision);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Chosen values (halves, powers of ten, the ends of the ranges, signed zero) and many random bit
// patterns of each type.
template <class F, class Bits>
std::vector<F> Values() {
    // -F(0) keeps the sign, where an integer -0 would be plain 0. Some values carry when rounded:
    // 9.5 to no places is a tie that goes to the even 10, so its text becomes 1e+01 with a new
    // exponent.
    std::vector<F> values{0,
                          -F(0),
                          1,
                          -1,
                          F(0.1),
                          F(2.675),
                          F(0.125),
                          F(1e20),
                          F(1e-7),
                          F(123456789),
                          F(0.5),
                          F(9.5),
                          F(1e7),
                          F(999999.9),
                          std::numeric_limits<F>::max(),
                          std::numeric_limits<F>::min(),
                          std::numeric_limits<F>::denorm_min(),
                          std::numeric_limits<F>::infinity(),
                          -std::numeric_limits<F>::infinity()};
    // The seed is fixed and the generator's sequence is set by the standard, so a failing value
    // comes back on the next run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        // For float the cast keeps the low 32 bits. Random bits spread over the whole exponent
        // range, which random values between two bounds would not.
        const F v = std::bit_cast<F>(static_cast<Bits>(random()));
        // The spelling of a NaN is left to each library, so it cannot be compared.
        if (!std::isnan(v)) values.push_back(v);
    }
    return values;
}

template <class F, class Bits>
void CompareToChars() {
    for (const F v : Values<F, Bits>()) {
        EXPECT_EQ(Stand(v, std::chars_format::scientific), Real(v, std::chars_format::scientific)) << v;
        EXPECT_EQ(Stand(v, std::chars_format::fixed), Real(v, std::chars_format::fixed)) << v;
        // 0 drops the point; 14 asks for more digits than a float needs, so the exact binary value
        // has to be written out.
        for (const int precision : {0, 2, 6, 14})
            EXPECT_EQ(Stand(v, std::chars_format::scientific, precision),
                      Real(v, std::chars_format::scientific, precision))
                << v << " to " << precision;
        EXPECT_EQ(Stand(v, std::chars_format::fixed, 3), Real(v, std::chars_format::fixed, 3)) << v;
    }
}

TEST(StdCompat, ToCharsWritesWhatTheStandardLibraryWrites) {
    // The integer must be as wide as the type it is paired with, or bit_cast does not compile.
    CompareToChars<float, std::uint32_t>();
    CompareToChars<double, std::uint64_t>();
}

TEST(StdCompat, ToCharsRefusesABufferTooShort) {
    char buffer[3];
    // 12345.5 needs 7 characters and the buffer has 3. As with std::to_chars, the end returned
    // must then be the buffer's end.
    const auto result = web_compat::ToChars(buffer, buffer + sizeof buffer, 12345.5, std::chars_format::fixed);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

// The same end, error and value (bit for bit: a text refused leaves the value as it was).
template <class F, class Bits>
void CompareFromChars(const std::string& text, const char* type) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Both start from the same unlikely number, so a write on refused text shows as a difference.
    F real = -7, stand = -7;
    const auto r = std::from_chars(first, last, real);
    const auto s = web_compat::FromChars(first, last, stand);
    EXPECT_EQ(s.ec, r.ec) << type << " " << text;
    EXPECT_EQ(s.ptr - first, r.ptr - first) << type << " " << text;
    // Two NaNs may differ in their bits, so for them the end and the error are the whole
    // comparison.
    if (!std::isnan(real)) {
        EXPECT_EQ(std::bit_cast<Bits>(stand), std::bit_cast<Bits>(real)) << type << " " << text;
    }
}

TEST(StdCompat, FromCharsReadsWhatTheStandardLibraryReads) {
    // Several texts stop early or are refused: a leading plus or space is not accepted, 0x10 reads
    // as 0 and ends at the x, and 1e+ reads as 1 and ends at the e. 3.4028236e38 is just past the
    // float range but fits a double.
    const std::vector<std::string> texts{"1",
                                         "-2.5",
                                         "0.1",
                                         "1e5",
                                         "1E-3",
                                         "12abc",
                                         "+1",
                                         " 1",
                                         "",
                                         "-",
                                         ".5",
                                         "5.",
                                         "1e",
                                         "1e+",
                                         "0x10",
                                         "-0x1",
                                         "inf",
                                         "-inf",
                                         "nan",
                                         "1e999",
                                         "-1e999",
                                         "1e-999",
                                         "3.4028236e38",
                                         "123456789012345678901",
                                         "0.30000000000000004",
                                         "1.5e+2x",
                                         "00012"};
    for (const std::string& text : texts) {
        CompareFromChars<float, std::uint32_t>(text, "float");
        CompareFromChars<double, std::uint64_t>(text, "double");
    }
}

}  // namespace
