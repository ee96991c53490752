#pragma once
// The CSV the balance tools write and read back: a field is quoted when it holds a comma, a
// quote or a line break, and a quote inside is doubled.
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

class CsvText {
public:
    static std::string Field(const std::string& text);
    // One line's fields; throws std::invalid_argument when a quoted field is not closed or is
    // followed by anything but a comma.
    static std::vector<std::string> Split(const std::string& line);

    // The number (an int or a finite double) in field `at`; throws std::invalid_argument naming
    // its column, `names` being the header's fields.
    template <class T>
    static T Number(const std::vector<std::string>& fields, std::size_t at, const std::vector<std::string>& names) {
        const std::string& text = fields[at];
        std::size_t used = 0;
        T value{};
        try {
            if constexpr (std::is_same_v<T, int>)
                value = std::stoi(text, &used);
            else
                value = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (text.empty() || used != text.size() ||
            (std::is_same_v<T, double> && !std::isfinite(static_cast<double>(value))))
            throw std::invalid_argument("the column " + names[at] + " holds '" + text + "', not a number");
        return value;
    }
};
