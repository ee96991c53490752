/*
 * Pins down the texts that Format makes from numbers, booleans, enums and strings, and the enum
 * helpers that share the same table of names. Most tests are tables whose rows hold the text
 * already made and the text expected, so a loop only has to compare them. Two number forms are
 * kept apart: the general one, which rounds to a limited number of digits and is what a plain item
 * uses, and the round-trip one, which keeps enough digits to read the same value back. Malformed
 * items and indexes out of range must throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Format.h"

namespace {

// The gap before 5 tells an enumerator's value from its index: Stormy is value 5 but stands at
// index 2.
enum class Weather { Sunny, Rainy, Stormy = 5 };
// Has no EnumInfo, so its values can be shown only as numbers: A gives "3".
enum class Unnamed { A = 3 };

}  // namespace

// Stands between the two unnamed namespaces because a template can be specialised only in a
// namespace that encloses it. The order of the entries is the order GetEnumValueByIndex counts in.
template <>
struct engine::EnumInfo<Weather> {
    static constexpr std::array<std::pair<Weather, std::string_view>, 3> entries{
        {{Weather::Sunny, "Sunny"}, {Weather::Rainy, "Rainy"}, {Weather::Stormy, "Stormy"}}};
};

namespace {

using engine::Format;

// The rows sit on both sides of the switch to exponents: a float of 1234567 stays plain while 1e7
// becomes "1E+07", and 0.0001 stays plain while 0.00001 becomes "1E-05". A double switches later,
// at 1e15. An enum value without a name, such as 9, falls back to its number.
TEST(FormatTest, DefaultTextOfEachKind) {
    const struct {
        std::string got, expected;
    } cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{0}", -7), "-7"},
        {Format("{0}", std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
        {Format("{0}", 1.5f), "1.5"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 12.345f), "12.345"},
        {Format("{0}", 100.0f), "100"},
        {Format("{0}", -0.25f), "-0.25"},
        {Format("{0}", 0.0f), "0"},
        {Format("{0}", 1234567.0f), "1234567"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", 1e20f), "1E+20"},
        {Format("{0}", 1.5e20f), "1.5E+20"},
        {Format("{0}", 0.0001f), "0.0001"},
        {Format("{0}", 0.00001f), "1E-05"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 1e15), "1E+15"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
        {Format("{0}", true), "True"},
        {Format("{0}", false), "False"},
        {Format("{0}", Weather::Rainy), "Rainy"},
        {Format("{0}", Weather::Stormy), "Stormy"},
        {Format("{0}", static_cast<Weather>(9)), "9"},
        {Format("{0}", Unnamed::A), "3"},
        {Format("{0}", "text"), "text"},
        {Format("{0}", std::string("owned")), "owned"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// A value's default text keeps a float to 7 significant digits and a double to 15, so that the
// arithmetic's last-bit noise never reaches a text; the round-trip form keeps every digit.
TEST(FormatTest, TheGeneralFormatDropsTheNoiseOfTheLastDigits) {
    // Tells the two forms apart well: seven digits give "0.3333333", while the round trip needs an
    // eighth, "0.33333334".
    const float third = 1.0f / 3.0f;
    const struct {
        const char* name;
        std::string general, roundTrip;
        // The two differ where rounding hides something: 2.9999998f has eight digits, so the
        // general form rounds it up to "3" while the round trip keeps it. Negative zero loses its
        // sign in the general form alone.
        const char *expectedGeneral, *expectedRoundTrip;
    } cases[] = {
        {"0.075f x 100", Format("{0}", 0.075f * 100), engine::FloatText(0.075f * 100), "7.5", "7.5000005"},
        {"0.3f x 100", Format("{0}", 0.3f * 100), engine::FloatText(0.3f * 100), "30", "30.000002"},
        {"0.1f + 0.2f", Format("{0}", 0.1f + 0.2f), engine::FloatText(0.1f + 0.2f), "0.3", "0.3"},
        {"1/3 as a float", Format("{0}", third), engine::FloatText(third), "0.3333333", "0.33333334"},
        {"12.345f", Format("{0}", 12.345f), engine::FloatText(12.345f), "12.345", "12.345"},
        {"1e-7f", Format("{0}", 1e-7f), engine::FloatText(1e-7f), "1E-07", "1E-07"},
        {"-2.5e-6f", Format("{0}", -2.5e-6f), engine::FloatText(-2.5e-6f), "-2.5E-06", "-2.5E-06"},
        {"0.00012345678f", Format("{0}", 0.00012345678f), engine::FloatText(0.00012345678f), "0.0001234568",
         "0.00012345678"},
        {"1234567.1f", Format("{0}", 1234567.1f), engine::FloatText(1234567.1f), "1234567", "1234567.1"},
        {"2^24 as a float", Format("{0}", 16777216.0f), engine::FloatText(16777216.0f), "1.677722E+07", "16777216"},
        {"3.4e38f", Format("{0}", 3.4e38f), engine::FloatText(3.4e38f), "3.4E+38", "3.4E+38"},
        {"2.9999998f rounds up", Format("{0}", 2.9999998f), engine::FloatText(2.9999998f), "3", "2.9999998"},
        {"0.99999994f", Format("{0}", 0.99999994f), engine::FloatText(0.99999994f), "0.9999999", "0.99999994"},
        {"-0.0f", Format("{0}", -0.0f), engine::FloatText(-0.0f), "0", "-0"},
        {"0.3 x 100", Format("{0}", 0.3 * 100), engine::DoubleText(0.3 * 100), "30", "30"},
        {"0.07 x 100", Format("{0}", 0.07 * 100), engine::DoubleText(0.07 * 100), "7", "7.000000000000001"},
        {"0.1 + 0.2", Format("{0}", 0.1 + 0.2), engine::DoubleText(0.1 + 0.2), "0.3", "0.30000000000000004"},
        {"1/3", Format("{0}", 1.0 / 3.0), engine::DoubleText(1.0 / 3.0), "0.333333333333333", "0.3333333333333333"},
        {"12.345", Format("{0}", 12.345), engine::DoubleText(12.345), "12.345", "12.345"},
        {"1e-7", Format("{0}", 1e-7), engine::DoubleText(1e-7), "1E-07", "1E-07"},
        {"123456789.123", Format("{0}", 123456789.123), engine::DoubleText(123456789.123), "123456789.123",
         "123456789.123"},
        {"2^53 + 1", Format("{0}", 9007199254740993.0), engine::DoubleText(9007199254740993.0), "9.00719925474099E+15",
         "9007199254740992"},
        {"1e300", Format("{0}", 1e300), engine::DoubleText(1e300), "1E+300", "1E+300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.general, c.expectedGeneral);
        EXPECT_EQ(c.roundTrip, c.expectedRoundTrip);
    }
    // The same rounding has to hold for an item in the middle of a text, and for the general
    // functions called directly.
    EXPECT_EQ(Format("+{0}%", 0.075f * 100), "+7.5%");
    EXPECT_EQ(engine::GeneralFloatText(0.075f * 100), "7.5");
    EXPECT_EQ(engine::GeneralDoubleText(0.3 * 100), "30");
}

// Rounding works on the shortest decimal text of the value, so 1.005 gives "1.01" although its
// binary value lies slightly below the half. A carry may lengthen the number, as 9.999 to "10.00",
// a result that rounds to zero drops its minus sign, whole numbers are padded with zeros, and a
// bare F means two decimals.
TEST(FormatTest, FixedDecimals) {
    const struct {
        std::string got, expected;
    } cases[] = {
        {Format("{0:F1}", 1.25f), "1.3"},  // halves go away from zero
        {Format("{0:F1}", -1.25f), "-1.3"},   {Format("{0:F1}", 1.24f), "1.2"},
        {Format("{0:F2}", 2.675f), "2.68"},  // as typed, not as the float's binary value
        {Format("{0:F2}", 0.125), "0.13"},    {Format("{0:F2}", 1.005), "1.01"},
        {Format("{0:F2}", 3.14159f), "3.14"}, {Format("{0:F2}", 9.999f), "10.00"},
        {Format("{0:F2}", 0.004f), "0.00"},   {Format("{0:F1}", -0.04f), "0.0"},  // no negative zero
        {Format("{0:F0}", 2.5f), "3"},        {Format("{0:F0}", 0.4f), "0"},
        {Format("{0:F1}", 0.05f), "0.1"},     {Format("{0:F2}", 12.0f), "12.00"},
        {Format("{0:F2}", 7), "7.00"},        {Format("{0:F1}", -3), "-3.0"},
        {Format("{0:F}", 1.0f), "1.00"},      {Format("{0:F3}", 1e10f), "10000000000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Doubled braces stand for one brace each, so "{{0}}" is the text "{0}" and takes no argument.
// Items may come in any order and repeat, and text outside ASCII passes through unchanged.
TEST(FormatTest, BracesArgumentsAndRepeats) {
    EXPECT_EQ(Format("{{0}} is {0}", 5), "{0} is 5");
    EXPECT_EQ(Format("a }} b {{"), "a } b {");
    EXPECT_EQ(Format("{1} then {0} then {1}", "x", 2), "2 then x then 2");
    EXPECT_EQ(Format("{0}/{1:F1}/{2}", 3, 0.5f, true), "3/0.5/True");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("Привет, {0}!", "герой"), "Привет, герой!");
}

// Covers an index past the arguments, with one argument and with none, then an index that is not a
// number, an item left open and a negative index.
TEST(FormatTest, BadItemThrows) {
    EXPECT_THROW(Format("{1}", 5), std::invalid_argument);
    EXPECT_THROW(Format("{0}"), std::invalid_argument);
    EXPECT_THROW(Format("{x}", 5), std::invalid_argument);
    EXPECT_THROW(Format("{0", 5), std::invalid_argument);
    EXPECT_THROW(Format("{-1}", 5), std::invalid_argument);
}

// Index 2 must give Stormy, whose value is 5; a plain cast of the index would give a value with no
// name.
TEST(EnumTest, GetEnumValueByIndexInRange) {
    EXPECT_EQ(engine::GetEnumValueByIndex<Weather>(0), Weather::Sunny);
    EXPECT_EQ(engine::GetEnumValueByIndex<Weather>(2), Weather::Stormy);
}

TEST(EnumTest, GetEnumValueByIndexOutOfRangeThrows) {
    // With three entries, 3 is the first index past the end and -1 the last before the start.
    for (const int index : {-1, 3, 100}) {
        try {
            engine::GetEnumValueByIndex<Weather>(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const std::out_of_range& e) {
            // The wording is part of what is promised, not just the exception's type.
            EXPECT_STREQ(e.what(), "Index is out of range for the enum.");
        }
    }
}

TEST(EnumTest, NamesParseBack) {
    EXPECT_EQ(engine::ParseEnum<Weather>("Stormy"), Weather::Stormy);
    // An unknown name is an empty result rather than an exception, so callers have to check before
    // using it.
    EXPECT_FALSE(engine::ParseEnum<Weather>("Foggy").has_value());
}

}  // namespace
