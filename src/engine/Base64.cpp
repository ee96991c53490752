/*
 * Converts bytes to base64 text and back through two tables built from one alphabet. Encode takes
 * three bytes at a time as a 24-bit number and writes four 6-bit digits; Decode reverses this in
 * groups of four characters. Decoding is strict, so a text it accepts is the one Encode would
 * produce for those bytes.
 */
#include "engine/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time: 'A' maps to 0, '/' to 63 and every other byte, '=' included, to -1. The
// unsigned cast keeps the index from going negative where char is signed.
constexpr std::array<std::int8_t, 256> ReverseAlphabet() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = ReverseAlphabet();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" becomes 0x4D616E, whose digits 19, 22, 5 and 46 give "TWFu".
        const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the missing low bits stay zero. "M" becomes 0x4D0000,
        // digits 19 and 16, so "TQ==".
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Empty text passes this test and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Pads are recognised in the last group only; elsewhere '=' reaches the reverse table and
        // is refused there.
        const int pads = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (pads == 1 && text[i + 2] == '=') return std::nullopt;  // "ab=c"
        std::uint32_t n = 0;
        for (int k = 0; k < 4 - pads; ++k) {
            const std::int8_t value = kReverse[static_cast<unsigned char>(text[i + k])];
            if (value < 0) return std::nullopt;
            // The digits land at shifts 18, 12, 6 and 0. "TQ==" gives 0x4D0000 and passes the pad
            // check below, while "TR==" gives 0x4D1000 and is refused.
            n |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        out += static_cast<char>(n >> 16 & 255);
        if (pads < 2) out += static_cast<char>(n >> 8 & 255);
        if (pads < 1) out += static_cast<char>(n & 255);
        // The bits a pad drops must be zero: otherwise two texts would decode to the same bytes.
        if ((pads == 1 && (n & 255) != 0) || (pads == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
    }
    return out;
}

}  // namespace engine
