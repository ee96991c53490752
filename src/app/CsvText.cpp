/*
 * Quotes fields for writing and parses one line back into them, so that text put through Field and
 * joined with commas comes out of Split as it went in.
 */
#include "app/CsvText.h"

#include <stdexcept>

std::string CsvText::Field(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::vector<std::string> CsvText::Split(const std::string& line) {
    std::vector<std::string> fields(1);
    // An empty line gives one empty field, and "a," gives "a" and an empty one: the loop also runs
    // with i at the line's end, so the field opened after a last comma is kept.
    std::size_t i = 0;
    while (i <= line.size()) {
        std::string& field = fields.back();
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) throw std::invalid_argument("a quoted field is not closed");
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            if (i < line.size() && line[i] != ',')
                throw std::invalid_argument("a quoted field is followed by more than a comma");
        } else {
            while (i < line.size() && line[i] != ',') field += line[i++];
        }
        if (i >= line.size()) break;
        fields.emplace_back();  // past the comma
        ++i;
    }
    return fields;
}
