#pragma once
// Hashes texts by view, so that a table keyed by std::string is searched with a std::string_view
// (or a literal) without making a string of it first.
#include <functional>
#include <string_view>

namespace engine {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace engine
