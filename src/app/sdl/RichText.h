#pragma once
// The game's texts carry rich-text tags ("<color=#FFFFFF>5</color>", "<sprite index=0>"); the
// window draws them as plain text, a sprite as a small diamond.
#include <string>
#include <string_view>

// Writes `text` without its tags into `out` (cleared first; passed in so frames reuse it).
void StripRichText(std::string_view text, std::string& out);
