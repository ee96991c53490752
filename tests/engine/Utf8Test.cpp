#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"

namespace {

TEST(Utf8, FindsTheFirstByteThatIsNotUtf8) {
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", ""},
        {"plain ascii", ""},
        {"Привет", ""},
        {"€ and 😀", ""},
        {"\xf4\x8f\xbf\xbf", ""},                       // U+10FFFF, the last code point
        {"caf\xe9", "byte 0xE9 at offset 3"},           // Latin-1
        {"ab\xe2\x82", "byte 0xE2 at offset 2"},        // cut short
        {"\x80", "byte 0x80 at offset 0"},              // a lone continuation byte
        {"\xc0\xaf", "byte 0xC0 at offset 0"},          // overlong '/'
        {"\xe0\x80\xaf", "byte 0xE0 at offset 0"},      // overlong, three bytes
        {"\xed\xa0\x80", "byte 0xED at offset 0"},      // a surrogate
        {"\xf4\x90\x80\x80", "byte 0xF4 at offset 0"},  // past U+10FFFF
        {"ok\xff", "byte 0xFF at offset 2"},
        {"\xe2\x82\xac\xe2\x28\xa1", "byte 0xE2 at offset 3"},  // a good euro sign, then a bad one
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Utf8Problem(c.text), c.problem) << testing::PrintToString(c.text);
}

}  // namespace
