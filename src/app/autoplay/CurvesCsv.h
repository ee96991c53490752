#pragma once
// The economy curves' CSV read back, for the chart: a row a wave of a run, as `--curves` writes
// it in a plain session or a sweep (then with the variant and its values when the content was
// varied).
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/EconomyCurves.h"

class CurvesCsv {
public:
    struct Row {
        int run = 0;
        int variant = 0;  // from 1; 0 when the content was not varied
        std::vector<std::string> values;
        EconomyCurves::Wave wave;
    };
    struct Table {
        std::vector<std::string> varied;  // the name of each varied value, from the header
        std::vector<Row> rows;
    };

    // The most a curves file may hold: some three hundred thousand runs' waves.
    static constexpr std::size_t kMostBytes = std::size_t{256} << 20;

    // Throws std::runtime_error naming the file, the line and the column.
    static Table Read(const std::filesystem::path& file);
    // `text` as the file `name` holds it.
    static Table Parse(const std::string& text, const std::string& name);
};
