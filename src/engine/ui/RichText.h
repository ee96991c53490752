#pragma once
// The rich-text tags the game's texts carry: <color=#RRGGBB> or <color=#RRGGBBAA> (also #RGB and
// a few colour names) up to </color>, <b>...</b>, <size=N>...</size> (N in reference pixels, or
// N% of the text's size) and <sprite index=N> (also <sprite=N>), an inline icon. Anything else
// that looks like a tag, a tag left open at the end, or a closing tag with nothing to close, is
// shown as the plain characters it is made of: a typo in a text must never hide it or crash.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

struct RichTextSpan {
    std::string text;            // empty for a sprite
    std::optional<Color> color;  // none: the text's own colour
    float size = 0;              // reference pixels; 0: the text's own font size
    float scale = 1;             // of that size (<size=N%>)
    bool bold = false;
    int spriteIndex = -1;  // 0 or more: an icon instead of text
    bool operator==(const RichTextSpan&) const = default;
};

class RichText {
public:
    // Splits `text` into runs of one look; neighbouring characters of the same look form one
    // span, a line break stays inside its span's text.
    static std::vector<RichTextSpan> Parse(std::string_view text);
    // Parses into `out` (cleared first), reusing its storage.
    static void Parse(std::string_view text, std::vector<RichTextSpan>& out);
    // The text without its tags (a sprite shows as nothing).
    static std::string Plain(std::string_view text);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a known colour name.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine::ui
