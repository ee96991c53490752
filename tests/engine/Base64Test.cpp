/*
 * Checks Base64 in both directions against known pairs covering each padding length and raw bytes,
 * then checks that malformed text is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Base64.h"

namespace {

TEST(Base64Test, EncodesAndDecodesEveryLengthAndRefusesWhatIsNotBase64) {
    const std::pair<std::string, std::string> known[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {std::string("\0\xff\x10", 3), "AP8Q"}};
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(engine::Base64::Encode(bytes), text);
        EXPECT_EQ(engine::Base64::Decode(text), bytes) << text;
    }
    // Decoding is strict: padding is required and may stand only at the end. "Zh==" fails because
    // the bits left over after its one byte are not zero, whereas "Zg==" leaves only zeros.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zh==", "Zm=v", "Zg==Zg==", "Zm9"})
        EXPECT_FALSE(engine::Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
