#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::ui::RichText;
using engine::ui::RichTextSpan;

RichTextSpan Plain(std::string text) {
    RichTextSpan s;
    s.text = std::move(text);
    return s;
}
RichTextSpan Coloured(std::string text, Color color) {
    RichTextSpan s = Plain(std::move(text));
    s.color = color;
    return s;
}
RichTextSpan Sprite(int index) {
    RichTextSpan s;
    s.spriteIndex = index;
    return s;
}

TEST(RichText, SplitsIntoSpansOfOneLook) {
    RichTextSpan bold = Plain("bold");
    bold.bold = true;
    RichTextSpan small = Plain("small");
    small.scale = 0.5f;
    RichTextSpan big = Plain("big");
    big.size = 60;
    RichTextSpan whiteBold = Coloured("B", {1, 1, 1, 1});
    whiteBold.bold = true;
    const struct {
        const char* text;
        std::vector<RichTextSpan> spans;
    } cases[] = {
        {"plain", {Plain("plain")}},
        {"", {}},
        {"<color=#FFFFFF>5</color> left", {Coloured("5", {1, 1, 1, 1}), Plain(" left")}},
        {"<color=#FF000080>x</color>", {Coloured("x", {1, 0, 0, 128.0f / 255})}},
        {"<color=#0F0>g</color>", {Coloured("g", {0, 1, 0, 1})}},
        {"<color=\"#FFFFFF\">q</color>", {Coloured("q", {1, 1, 1, 1})}},
        {"<sprite index=0>12.5", {Sprite(0), Plain("12.5")}},
        {"+3<sprite index=1> +1<sprite=2>", {Plain("+3"), Sprite(1), Plain(" +1"), Sprite(2)}},
        {"<b>bold</b>", {bold}},
        {"<size=50%>small</size>", {small}},
        {"<size=60>big</size>", {big}},
        {"<color=#FFFFFF>A<b>B</b></color>", {Coloured("A", {1, 1, 1, 1}), whiteBold}},
        {"line\nnext", {Plain("line\nnext")}},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.spans) << c.text;
}

TEST(RichText, WhatIsNotAWellFormedTagIsShownAsItIs) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"a < b", "a < b"},                          // a lone angle bracket
        {"x <unknown> y", "x <unknown> y"},          // a tag the text layer does not know
        {"<color=#GGGGGG>z", "<color=#GGGGGG>z"},    // a colour that is not one
        {"<color=#12345>z", "<color=#12345>z"},      // a colour of the wrong length
        {"<sprite index=x>", "<sprite index=x>"},    // a sprite with no number
        {"<sprite index=-1>", "<sprite index=-1>"},  // or a negative one
        {"<size=0>z", "<size=0>z"},                  // no size
        {"</color>stray", "</color>stray"},          // closing what was never opened
        {"<color=#FFFFFF", "<color=#FFFFFF"},        // never closed
        {"<<b>>", "<>"},                             // a bracket before a tag
        {"<>", "<>"},
        {"<color=#FFFFFF>open to the end", "open to the end"},  // a tag left open applies to the end
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::Plain(c.text), c.shown) << c.text;
}

TEST(RichText, NeverCrashesOnAnyShortInput) {
    // Every string of up to four characters from the tag alphabet.
    const std::string alphabet = "<>/=#sbc0 ";
    std::string text;
    const auto run = [&](auto&& self, int depth) -> void {
        // Tags only ever take characters away.
        EXPECT_LE(RichText::Plain(text).size(), text.size()) << text;
        if (depth == 4) return;
        for (const char c : alphabet) {
            text.push_back(c);
            self(self, depth + 1);
            text.pop_back();
        }
    };
    run(run, 0);
}

}  // namespace
