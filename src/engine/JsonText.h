#pragma once
// The one way the game reads JSON from a file: with a limit on how deep values nest, and with
// errors that say where and what went wrong but never quote the text read.
//
// Why the limit: a value nested a hundred thousand levels deep parses, but copying or printing
// it recurses once a level and overflows the stack, at every start, until the file is edited by
// hand. None of the game's own files nests more than a handful of levels.
// Why no quoted text: the files hold secrets (the analytics key) and the player's own text, and
// the parser's messages quote the last token read; a message goes to the console and the log.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    // Deeper than this is refused: a few hundred levels is far more than any file of the game.
    static constexpr int kDeepest = 256;

    // "line 3, column 14: <the kind of fault>"; line and column are 0 when the fault has no place
    // (a number past the range of a double).
    class Error : public std::runtime_error {
    public:
        Error(const std::string& kind, int line, int column);
        int line() const { return line_; }
        int column() const { return column_; }

    private:
        int line_;
        int column_;
    };

    struct Rules {
        // A name given twice in one object is refused (the parser would keep the last one
        // silently): for the files only the game writes, where that is damage or a forgery.
        bool refuseRepeatedNames = false;
    };

    // Throws Error.
    static nlohmann::json Parse(std::string_view text);
    static nlohmann::json Parse(std::string_view text, Rules rules);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, Rules rules);

    // A name from a file, fit for a message: cut short past `most` bytes (at a character's
    // start), with any byte that is not UTF-8 replaced.
    static std::string ShownName(const std::string& name, std::size_t most = 80);
};

}  // namespace engine
