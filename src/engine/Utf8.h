#pragma once
#include <string>
#include <string_view>

namespace engine {

// Empty when `text` is valid UTF-8, else where it goes wrong: "byte 0xE9 at offset 3". Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
std::string Utf8Problem(std::string_view text);

}  // namespace engine
