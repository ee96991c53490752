#pragma once
// Bytes as text for JSON files (RFC 4648, with padding), and back.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing when `text` is not base64 (a stray character, a missing or misplaced pad, a length
    // that is not a multiple of four).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
