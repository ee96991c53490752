#pragma once
// The CSV the balance tools write and read back: a field is quoted when it holds a comma, a
// quote or a line break, and a quote inside is doubled.
#include <string>
#include <vector>

class CsvText {
public:
    static std::string Field(const std::string& text);
    // One line's fields; throws std::invalid_argument when a quoted field is not closed or is
    // followed by anything but a comma.
    static std::vector<std::string> Split(const std::string& line);
};
