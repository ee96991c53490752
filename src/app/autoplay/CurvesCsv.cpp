/*
 * Reads the economy curves' CSV back into rows, the inverse of EconomyCurves::CsvHeader and
 * CsvFields. Parse checks the header first, since it settles whether rows carry a variant and its
 * values, then hands each line that is not empty to RowOf, which takes the fields by position.
 * Errors in a row start as std::invalid_argument naming the column, and Parse adds the file and
 * line and rethrows them as std::runtime_error.
 */
#include "app/autoplay/CurvesCsv.h"

#include <algorithm>
#include <stdexcept>

#include "app/CsvText.h"
#include "engine/Storage.h"

namespace {

// run, then the wave's own columns: wave, completed, ..., heroes_damage, a hero's damage each.
const std::vector<std::string>& WaveColumns() {
    // Taken from the writer's own header, so the check in Parse follows any change to it. RowOf
    // does not: it reads by position and must be changed along with the columns.
    static const std::vector<std::string> columns = CsvText::Split("run," + EconomyCurves::CsvHeader());
    return columns;
}

int AtLeastOne(const std::vector<std::string>& fields, std::size_t at, const std::vector<std::string>& names) {
    const int value = CsvText::Number<int>(fields, at, names);
    if (value < 1)
        throw std::invalid_argument("the column " + names[at] + " holds " + fields[at] + ": it counts from 1");
    return value;
}

CurvesCsv::Row RowOf(const std::vector<std::string>& fields, const std::vector<std::string>& names, bool varied) {
    // With as many fields as names, every index used below is in range, because Parse has already
    // made sure the header holds all the wave columns.
    if (fields.size() != names.size())
        throw std::invalid_argument(std::to_string(fields.size()) + " columns, not " + std::to_string(names.size()) +
                                    " as the header");
    CurvesCsv::Row row;
    std::size_t at = 0;
    // Each call moves on one column, so the order of the statements below is the order of the
    // columns; swapping two would swap their values without an error.
    const auto number = [&] { return CsvText::Number<double>(fields, at++, names); };
    row.run = AtLeastOne(fields, at++, names);
    EconomyCurves::Wave& wave = row.wave;
    wave.wave = AtLeastOne(fields, at++, names);
    if (fields[at] != "0" && fields[at] != "1")
        throw std::invalid_argument("the column completed holds '" + fields[at] + "', not 0 or 1");
    wave.completed = fields[at++] == "1";
    wave.gameSeconds = number();
    wave.silverHeld = number();
    wave.silverEarned = number();
    wave.goldHeld = number();
    wave.goldEarned = number();
    wave.enemies = CsvText::Number<int>(fields, at++, names);
    wave.enemyHealth = number();
    wave.enemyAttack = number();
    // The column is skipped, not checked: Wave::HeroesDamage adds the sum up again when asked.
    ++at;  // the heroes' damage is the sum of each hero's that follow
    for (double& damage : wave.heroDamage) damage = number();
    if (varied) {
        row.variant = AtLeastOne(fields, at++, names);
        // The values stay as text, one for each name in Table::varied. A row of unvaried content
        // keeps variant 0 and no values.
        row.values.assign(fields.begin() + static_cast<std::ptrdiff_t>(at), fields.end());
    }
    return row;
}

}  // namespace

CurvesCsv::Table CurvesCsv::Read(const std::filesystem::path& file) {
    try {
        return Parse(engine::Storage::ReadAll(file, kMostBytes), file.string());
    } catch (const engine::StorageError& e) {
        throw std::runtime_error(e.what());
    }
}

CurvesCsv::Table CurvesCsv::Parse(const std::string& text, const std::string& name) {
    // Line by line in place: the file may be large, and a copy would double what it takes.
    std::size_t from = 0;
    std::string line;
    const auto next = [&] {
        if (from >= text.size()) return false;
        // A last line without a line break ends at the text's end: npos is cut to text.size().
        // After a final line break, `from` equals the size and no extra line is answered.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        line.assign(text, from, end - from);
        from = end + 1;
        // Files saved with CRLF line ends would otherwise carry a '\r' in their last column's name
        // and values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    const std::vector<std::string>& waveColumns = WaveColumns();
    std::vector<std::string> names;
    try {
        // Empty text leaves `names` empty, which the header check below refuses.
        if (next()) names = CsvText::Split(line);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(name + " line 1: " + e.what());
    }
    // The size is compared first because std::equal reads as many names as there are wave columns.
    const bool begins =
        names.size() >= waveColumns.size() && std::equal(waveColumns.begin(), waveColumns.end(), names.begin());
    const bool varied = begins && names.size() > waveColumns.size();
    // Extra columns must be "variant" and at least one value's name: with the present 16 wave
    // columns, a header has either 16 names or 18 and more.
    if (!begins || (varied && (names[waveColumns.size()] != "variant" || names.size() < waveColumns.size() + 2)))
        throw std::runtime_error(name + " does not begin with the columns of the economy curves (" + waveColumns[0] +
                                 "," + waveColumns[1] + ",...; autoplay with --curves writes them)");
    Table table;
    // The + 1 steps over the "variant" column itself.
    if (varied) table.varied.assign(names.begin() + static_cast<std::ptrdiff_t>(waveColumns.size()) + 1, names.end());
    // Empty lines are skipped but still counted, so the number in an error is the line's place in
    // the file.
    for (std::size_t number = 2; next(); ++number) {
        if (line.empty()) continue;
        try {
            table.rows.push_back(RowOf(CsvText::Split(line), names, varied));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(name + " line " + std::to_string(number) + ": " + e.what());
        }
    }
    return table;
}
