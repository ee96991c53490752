#pragma once
// The 64-bit FNV-1a hash, fed piece by piece: a checksum that tells damaged or other bytes from
// the expected ones (not a defence against someone forging them).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class Fnv1a {
public:
    Fnv1a& Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= kPrime;
        }
        return *this;
    }
    std::uint64_t value() const { return hash_; }
    // Sixteen lowercase hex digits.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }
    static std::string HexOf(std::string_view bytes) { return Fnv1a().Add(bytes).Hex(); }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace engine
