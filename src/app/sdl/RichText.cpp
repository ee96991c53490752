/*
 * Copies text while dropping whatever looks like a tag.
 */
#include "app/sdl/RichText.h"

#include <cctype>

void StripRichText(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && i + 1 < text.size() &&
            (text[i + 1] == '/' || std::isalpha(static_cast<unsigned char>(text[i + 1])))) {
            const std::size_t close = text.find('>', i);
            const std::size_t nextOpen = text.find('<', i + 1);
            // A tag must close before another "<" opens: in "<b <i>x" the first "<" stays as text
            // and only "<i>" goes.
            if (close != std::string_view::npos && close < nextOpen) {
                if (text.substr(i + 1, 6) == "sprite") out += "\u25C6";
                i = close;
                continue;
            }
        }
        out += text[i];
    }
}
