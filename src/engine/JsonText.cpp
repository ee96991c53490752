#include "engine/JsonText.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Utf8.h"

namespace engine {
namespace {

std::string Placed(const std::string& kind, int line, int column) {
    if (line <= 0) return kind;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + kind;
}

// Line and column (from 1) of the byte at `offset`.
JsonText::Error ErrorAt(std::string_view text, std::size_t offset, const std::string& kind) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return JsonText::Error(kind, static_cast<int>(line), static_cast<int>(offset - lineStart + 1));
}

// Where nesting first goes past the limit, or npos. One pass that only tells strings apart from
// the rest: a text that is not JSON gets as far as the parser, which says what is wrong with it.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            if (++depth > JsonText::kDeepest) return i;
        if (c == ']' || c == '}') --depth;
    }
    return std::string_view::npos;
}

// The parser's message without what it read: "syntax error while parsing value - invalid string:
// missing closing quote". Everything before "; last read" is the parser's own words; what follows
// is the token from the file.
std::string KindOf(const nlohmann::json::parse_error& e) {
    std::string message = e.what();
    const std::size_t at = message.find("parse error");
    const std::size_t colon = message.find(": ", at == std::string::npos ? 0 : at);
    if (colon != std::string::npos) message.erase(0, colon + 2);
    if (const std::size_t read = message.find("; last read"); read != std::string::npos) message.erase(read);
    return message;
}

template <class Json>
Json ParseChecked(std::string_view text, JsonText::Rules rules) {
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos)
        throw ErrorAt(text, deep,
                      "the values nest deeper than " + std::to_string(JsonText::kDeepest) + " levels (damaged?)");
    try {
        if (!rules.refuseRepeatedNames) return Json::parse(text);
        std::vector<std::set<std::string>> names;
        return Json::parse(text, [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
            using Event = nlohmann::json::parse_event_t;
            if (event == Event::object_start) names.emplace_back();
            if (event == Event::object_end && !names.empty()) names.pop_back();
            if (event == Event::key && !names.empty() &&
                !names.back().insert(parsed.template get<std::string>()).second)
                throw JsonText::Error("the name \"" + JsonText::ShownName(parsed.template get<std::string>()) +
                                          "\" is given twice in one object",
                                      0, 0);
            return true;
        });
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts from 1; past the end when the text stops too soon.
        throw ErrorAt(text, e.byte > 0 ? e.byte - 1 : 0, KindOf(e));
    } catch (const nlohmann::json::out_of_range&) {
        throw JsonText::Error("a number too large to be read", 0, 0);
    }
}

}  // namespace

JsonText::Error::Error(const std::string& kind, int line, int column)
    : std::runtime_error(Placed(kind, line, column)), line_(line), column_(column) {}

nlohmann::json JsonText::Parse(std::string_view text) { return ParseChecked<nlohmann::json>(text, Rules{}); }

nlohmann::json JsonText::Parse(std::string_view text, Rules rules) { return ParseChecked<nlohmann::json>(text, rules); }

nlohmann::ordered_json JsonText::ParseOrdered(std::string_view text, Rules rules) {
    return ParseChecked<nlohmann::ordered_json>(text, rules);
}

std::string JsonText::ShownName(const std::string& name, std::size_t most) {
    std::size_t end = std::min(name.size(), most);
    // Back to the first byte of a character.
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    std::string shown = name.substr(0, end);
    if (!Utf8Problem(shown).empty())
        for (char& c : shown)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return end < name.size() ? shown + "…" : shown;
}

}  // namespace engine
