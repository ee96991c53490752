// The game's JSON reader: values nested past the limit are refused before anything deep is built
// (a copy or a dump of one would overflow the stack), a fault is placed by line and column, and
// no message ever quotes what was read.
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonText.h"

namespace {

using engine::JsonText;

// Builds depth opening brackets, the inner text and as many closing ones: Nested(2) is "[[1]]".
// The inner text adds no level unless it holds brackets itself.
std::string Nested(int depth, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A refusal is placed at the first bracket that passes the limit. In the object row, the five
// characters before the array already open one level, so the array's bracket number kDeepest is
// one too many and stands at column 5 + kDeepest. On the later line the count of columns starts
// again, and the two spaces of indent give 2 + kDeepest.
TEST(JsonText, ValuesNestedUpToTheLimitLoadAndDeeperOnesAreRefusedWhereTheyPassIt) {
    const struct {
        const char* name;
        std::string text;
        bool loads;
        int line, column;  // of the refusal
    } cases[] = {
        {"at the limit", Nested(JsonText::kDeepest), true, 0, 0},
        {"one past it", Nested(JsonText::kDeepest + 1), false, 1, JsonText::kDeepest + 1},
        {"a hundred thousand deep", Nested(100000), false, 1, JsonText::kDeepest + 1},
        {"objects count as arrays do", "{\"a\":" + Nested(JsonText::kDeepest) + "}", false, 1, 5 + JsonText::kDeepest},
        {"on a later line", "{\n \"keys\":\n  " + Nested(JsonText::kDeepest + 5) + "}", false, 3,
         2 + JsonText::kDeepest},
        {"brackets in a text are not nesting", "[\"" + std::string(1000, '[') + "\"]", true, 0, 0},
        {"nor after an escaped quote", "[\"\\\"" + std::string(1000, '{') + "\"]", true, 0, 0},
        {"siblings do not add up", "[" + Nested(200) + "," + Nested(200) + "]", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of parsing must accept the text, since a limit that fitted only one of them
        // would refuse good files in the other.
        if (c.loads) {
            EXPECT_NO_THROW(JsonText::Parse(c.text));
            EXPECT_NO_THROW(JsonText::ParseOrdered(c.text, {}));
            continue;
        }
        try {
            JsonText::Parse(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const JsonText::Error& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            // The limit is written out here, so a change of kDeepest has to change this text too.
            EXPECT_NE(std::string(e.what()).find("nest deeper than 256 levels"), std::string::npos) << e.what();
        }
    }
}

// The key of the analytics service stands for any secret or text of the player's in a file.
TEST(JsonText, AFaultIsPlacedAndNamedWithoutAnyOfTheTextRead) {
    constexpr const char* kSecret = "c0ffee00-1234-4bcd-9abc-0123456789ab";
    const std::string secret = kSecret;
    // The columns count from 1. The text before the value takes 20 characters including its
    // opening quote, so the value begins at column 21; in the escape row eight characters follow,
    // the backslash is at 29 and the character refused at 30. Line and column 0 mean that the
    // fault has no place, as with the number too large.
    const struct {
        const char* name;
        std::string text;
        int line, column;
        const char* kind;
    } cases[] = {
        {"no closing quote", "{\"applicationKey\": \"" + secret, 1, 20 + static_cast<int>(secret.size()) + 1,
         "missing closing quote"},
        {"a bad escape", "{\"applicationKey\": \"" + secret.substr(0, 8) + "\\x" + secret.substr(8) + "\"}", 1, 30,
         "forbidden character after backslash"},
        {"a stray character after the text", "{\"applicationKey\": \"" + secret + "\"x}", 1, 58, "syntax error"},
        {"a line break inside the text", "{\n\"applicationKey\": \"" + secret.substr(0, 9) + "\n" + secret + "\"}", 2,
         29, "control character"},
        {"the secret as a bare word", "{\"applicationKey\": " + secret + "}", 1, 20, "invalid literal"},
        {"a number too large", "{\"applicationKey\": 1e999}", 0, 0, "a number too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonText::Parse(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const JsonText::Error& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.line(), c.line) << message;
            EXPECT_EQ(e.column(), c.column) << message;
            EXPECT_NE(message.find(c.kind), std::string::npos) << message;
            const std::string place = "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
            EXPECT_EQ(message.rfind(place, 0) == 0, c.line > 0) << message;
            // Not the key, nor any piece of it long enough to tell.
            for (std::size_t at = 0; at + 4 <= secret.size(); ++at)
                EXPECT_EQ(message.find(secret.substr(at, 4)), std::string::npos) << message;
            // The number row holds none of the secret, so its own text has to be looked for
            // separately.
            EXPECT_EQ(message.find("1e999"), std::string::npos) << message;
        }
    }
}

// Names are compared within one object at a time: sibling objects may use the same name, and an
// inner object neither adds its names to the outer one nor makes the outer one forget its own.
// Case counts, so "a" and "A" are two names.
TEST(JsonText, ANameGivenTwiceInOneObjectIsRefusedOnlyWhereTheRuleAsks) {
    const JsonText::Rules strict{.refuseRepeatedNames = true};
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"twice at the top", R"({"a": 1, "b": 2, "a": 3})", true},
        {"twice deeper down", R"({"files": {"prefs.json": null, "prefs.json": {}}})", true},
        {"the same name in two objects", R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])", false},
        {"an object inside does not end the outer one", R"({"a": {"x": 1}, "x": 2, "a": 3})", true},
        {"names that differ only in case", R"({"a": 1, "A": 2})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked for the refused rows as well, which shows that the refusal comes from the rule
        // and not from the text.
        EXPECT_NO_THROW(JsonText::Parse(c.text)) << "without the rule the last one counts, as JSON readers do";
        if (!c.refused) {
            EXPECT_NO_THROW(JsonText::ParseOrdered(c.text, strict));
            continue;
        }
        try {
            JsonText::ParseOrdered(c.text, strict);
            ADD_FAILURE() << "loaded";
        } catch (const JsonText::Error& e) {
            EXPECT_NE(std::string(e.what()).find("is given twice in one object"), std::string::npos) << e.what();
        }
    }
    // The last value wins: 3 replaces 1.
    EXPECT_EQ(JsonText::Parse(R"({"a": 1, "a": 3})")["a"], 3);
}

// The limit counts bytes, and the ellipsis comes on top of it. With a limit of 3, "ab" leaves one
// byte for a character of two, so the cut falls back to "ab"; with 4 the character fits and stays.
// A byte that is no valid UTF-8 is shown as a question mark.
TEST(JsonText, ANameShownInAMessageIsCutShortAtACharacterAndKeptValid) {
    const struct {
        std::string name;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {"prefs.json", 80, "prefs.json"},         {std::string(500, 'x'), 80, std::string(80, 'x') + "…"},
        {"ab\xd0\x81\xd0\x81", 3, "ab…"},                                   // not through the middle of "Ё"
        {"ab\xd0\x81\xd0\x81", 4, "ab\xd0\x81…"}, {"caf\xe9", 80, "caf?"},  // not UTF-8: the message stays valid text
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::ShownName(c.name, c.most), c.shown) << c.name;
}

}  // namespace
