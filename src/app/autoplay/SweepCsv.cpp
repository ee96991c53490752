/*
 * Turns the runs of a sweep into CSV rows, reads them back and joins the files of several shards.
 * Header and Line lay a row out as the run's own columns, then the variant with its values when
 * there is one, then four session columns; Read takes that layout apart from both ends, so the
 * three have to change together. Merge passes each input through Read, compares its rows with the
 * first row kept, looks for repeated and absent runs, and writes the output only after that.
 * SessionTable then turns the joined rows into the table that is printed.
 */
#include "app/autoplay/SweepCsv.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/CsvText.h"
#include "app/autoplay/AutoplaySweep.h"
#include "app/autoplay/ContentVariants.h"
#include "app/autoplay/VariantComparison.h"
#include "engine/NumberText.h"
#include "engine/Storage.h"

namespace {

// The last columns of a row, in the order Line writes and Read takes them. kSessionFields has to
// stay their number: Read finds the end of a variant's values by counting back from the end of the
// row.
constexpr const char* kSessionColumns = "run_seed,session_seed,session_runs,content";
constexpr std::size_t kSessionFields = 4;
// Missing runs named in a refusal, at most.
constexpr std::size_t kMissingNamed = 10;

// Drops one carriage return before each line break, so CRLF files read the same. Empty lines at
// the end go, but one in the middle stays: it keeps the numbers of the later lines right, and Read
// refuses it for its column count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Throws std::invalid_argument, which Read catches and passes on with the file and line put before
// it.
std::uint64_t WholeNumber(const std::string& text, const std::string& column) {
    std::uint64_t value = 0;
    if (!engine::ParseWholeNumber(text, value))
        throw std::invalid_argument("the column " + column + " holds '" + text + "', not a whole number");
    return value;
}

std::string Where(const std::filesystem::path& file, std::size_t line) {
    return file.string() + " line " + std::to_string(line);
}

}  // namespace

// With two varied names the header has the run's columns, three more (variant and the names) and
// the four session columns; without names the variant column is left out as well.
std::string SweepCsv::Header(const std::vector<std::string>& varied) {
    std::string header = RunSummary::CsvHeader();
    if (!varied.empty()) {
        header += ",variant";
        for (const std::string& name : varied) header += "," + CsvText::Field(name);
    }
    return header + "," + kSessionColumns;
}

// The variant's cells depend on row.variant, not on the header, so a row fits its header only when
// variant is 0 exactly where Header was given no names.
std::string SweepCsv::Line(const Row& row) {
    std::string line = row.summary.CsvRow(row.run);
    if (row.variant > 0) {
        line += "," + std::to_string(row.variant);
        for (const std::string& value : row.values) line += "," + CsvText::Field(value);
    }
    return line + "," + std::to_string(row.runSeed) + "," + std::to_string(row.sessionSeed) + "," +
           std::to_string(row.sessionRuns) + "," + row.content;
}

SweepCsv::Table SweepCsv::Read(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::Storage::ReadAll(file);
    } catch (const engine::StorageError& e) {
        throw std::runtime_error(e.what());
    }
    const std::vector<std::string> lines = Lines(text);
    if (lines.empty()) throw std::runtime_error(file.string() + " is empty, not a sweep's CSV");
    const std::string runColumns = RunSummary::CsvHeader() + ",";
    std::vector<std::string> header;
    try {
        header = CsvText::Split(lines[0]);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(Where(file, 1) + ": " + e.what());
    }
    // In a varied sweep the word "variant" stands directly after the run's columns; in a plain one
    // run_seed stands there.
    const std::size_t runFields = RunSummary::CsvFieldCount();
    const bool varied = header.size() > runFields && header[runFields] == "variant";
    // The ends are compared as text and the count makes sure that they do not overlap. A varied
    // header needs 2 fields more, variant itself and at least one name: if a run had 20 columns,
    // 24 would be the least for a plain sweep and 26 for a varied one.
    if (lines[0].rfind(runColumns, 0) != 0 || !lines[0].ends_with(std::string(",") + kSessionColumns) ||
        header.size() < runFields + kSessionFields + (varied ? 2 : 0))
        throw std::runtime_error(file.string() +
                                 " does not begin with the columns of a sweep's CSV (autoplay with --jobs, "
                                 "--shard or --vary writes them)");
    Table table;
    // The names are what lies between variant and the last four columns; the check above leaves at
    // least one.
    if (varied) table.varied.assign(header.begin() + runFields + 1, header.end() - kSessionFields);

    for (std::size_t number = 2; number <= lines.size(); ++number) {
        Row row;
        // Kept as text so that Merge can write the row out again without formatting its numbers a
        // second time.
        row.line = lines[number - 1];
        try {
            const std::vector<std::string> fields = CsvText::Split(row.line);
            // The fixed positions used below are within the row only because its length equals the
            // header's, which was checked.
            if (fields.size() != header.size())
                throw std::invalid_argument(std::to_string(fields.size()) + " columns, not " +
                                            std::to_string(header.size()) + " as the header");
            row.summary = RunSummary::FromCsvFields(fields, row.run);
            std::size_t at = runFields;
            if (varied) {
                row.variant = static_cast<int>(WholeNumber(fields[at++], "variant"));
                if (row.variant < 1) throw std::invalid_argument("the column variant holds 0: variants count from 1");
                row.values.assign(fields.begin() + static_cast<std::ptrdiff_t>(at), fields.end() - kSessionFields);
                // Steps over the values to the first session column, four fields from the end.
                at = fields.size() - kSessionFields;
            }
            row.runSeed = WholeNumber(fields[at++], "run_seed");
            row.sessionSeed = WholeNumber(fields[at++], "session_seed");
            // Capped before the cast, since a number such as 5,000,000,000 does not fit an int; it
            // becomes 1,000,000,000 here.
            row.sessionRuns =
                static_cast<int>(std::min<std::uint64_t>(WholeNumber(fields[at++], "session_runs"), 1'000'000'000));
            row.content = fields[at];
            if (row.run < 1 || row.run > row.sessionRuns)
                throw std::invalid_argument("run " + std::to_string(row.run) + " is not one of the session's " +
                                            std::to_string(row.sessionRuns));
            // Rows count runs from 1 and RunSeed from 0, so run 1 is compared with the seed of
            // index 0. A row whose run number or seed was changed on its own is refused here.
            if (row.runSeed != AutoplaySweep::RunSeed(row.sessionSeed, row.run - 1))
                throw std::invalid_argument("the run_seed is not the one the session seed gives run " +
                                            std::to_string(row.run));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(Where(file, number) + ": " + e.what());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// A plain table gets a row a run. A varied one is regrouped by variant number, so the rows of one
// variant need not stand together.
std::string SweepCsv::SessionTable(const Table& table) {
    if (table.varied.empty()) {
        std::vector<RunSummary> runs;
        std::vector<int> numbers;
        for (const Row& row : table.rows) {
            runs.push_back(row.summary);
            numbers.push_back(row.run);
        }
        return RunSummary::Table(runs, numbers);
    }
    std::vector<VariantComparison::Variant> variants;
    for (const Row& row : table.rows) {
        // The list grows to the highest number met so far: a first row of variant 3 makes three
        // entries, and 1 and 2 stay empty until their rows come.
        if (variants.size() < static_cast<std::size_t>(row.variant)) variants.resize(row.variant);
        VariantComparison::Variant& variant = variants[row.variant - 1];
        variant.values = row.values;
        variant.runs.push_back(row.summary);
    }
    return VariantComparison::Table(ContentVariants::ColumnNames(table.varied), variants);
}

// The output is written after the last check, so a refused merge leaves an existing output file as
// it was.
void SweepCsv::Merge(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs,
                     std::ostream& out) {
    if (inputs.empty()) throw std::runtime_error("--merge-csv: name the output and at least one sweep CSV to join");
    Table merged;
    // Where each run was first found, to name both places of a run found twice.
    std::map<std::pair<int, int>, std::string> found;
    // The values each variant number stands for, taken from its first row; the highest key also
    // tells how many variants there are.
    std::map<int, std::vector<std::string>> valuesOf;
    std::string firstHeader;
    std::string first;  // where the session's figures were first read
    for (const std::filesystem::path& input : inputs) {
        Table table = Read(input);
        // Rebuilt from the names read, so one comparison covers the number, the names and the
        // order of the varied values. It is never empty, which lets an empty firstHeader mean that
        // no file was read yet.
        const std::string header = Header(table.varied);
        if (firstHeader.empty()) {
            firstHeader = header;
            merged.varied = table.varied;
        } else if (header != firstHeader) {
            throw std::runtime_error(input.string() + " has other columns than " + inputs[0].string() +
                                     " (another content was varied): not one session");
        }
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            Row& row = table.rows[i];
            const std::string where = Where(input, i + 2);
            // The first row kept is the model for the rest, whichever file it came from; a file
            // with a header and no rows adds nothing.
            if (!merged.rows.empty()) {
                const Row& model = merged.rows.front();
                const auto differs = [&](const std::string& what, const std::string& here, const std::string& there) {
                    return std::runtime_error(where + ": " + what + " " + here + ", but " + first + " has " + there +
                                              ": not one session");
                };
                if (row.sessionSeed != model.sessionSeed)
                    throw differs("session seed", std::to_string(row.sessionSeed), std::to_string(model.sessionSeed));
                if (row.sessionRuns != model.sessionRuns)
                    throw differs("session runs", std::to_string(row.sessionRuns), std::to_string(model.sessionRuns));
                if (row.content != model.content) throw differs("content", row.content, model.content);
            } else {
                first = where;
            }
            // A plain session has variant 0 in its keys. try_emplace leaves an earlier entry
            // alone, so at->second still names the first place; the same file given twice ends
            // here.
            const auto [at, added] = found.try_emplace({row.variant, row.run}, where);
            if (!added)
                throw std::runtime_error("run " + std::to_string(row.run) +
                                         (row.variant ? " of variant " + std::to_string(row.variant) : "") +
                                         " is both in " + at->second + " and in " + where);
            const auto [values, first_] = valuesOf.try_emplace(row.variant, row.values);
            if (values->second != row.values)
                throw std::runtime_error(where + ": variant " + std::to_string(row.variant) +
                                         " has other values than elsewhere in the files: not one session");
            // Moved last, because the checks above still read the row.
            merged.rows.push_back(std::move(row));
        }
    }
    if (merged.rows.empty()) throw std::runtime_error("--merge-csv: the files hold no runs");
    const int runs = merged.rows.front().sessionRuns;
    // The highest variant found counts: with rows of variants 1 and 3 it is 3, and the runs of
    // variant 2 are reported missing.
    const int variants = merged.varied.empty() ? 0 : std::max(1, valuesOf.rbegin()->first);
    std::vector<std::string> missing;
    std::size_t missingCount = 0;
    // A plain session goes through the outer loop once, with variant 0. The count goes on after
    // the names stop: with 12 runs missing, ten are named, the count says 12 and the list ends in
    // "...".
    for (int variant = variants ? 1 : 0; variant <= variants; ++variant)
        for (int run = 1; run <= runs; ++run)
            if (!found.count({variant, run}) && ++missingCount <= kMissingNamed)
                missing.push_back(std::to_string(run) + (variant ? " of variant " + std::to_string(variant) : ""));
    if (missingCount > 0) {
        std::string list;
        for (const std::string& run : missing) list += (list.empty() ? "" : ", ") + run;
        throw std::runtime_error("the files do not hold the whole session: " + std::to_string(missingCount) + " of " +
                                 std::to_string(runs * std::max(variants, 1)) + " runs missing (" + list +
                                 (missingCount > missing.size() ? ", ..." : "") + "); is a shard missing?");
    }
    // No two rows share a variant and run by now, so the order does not depend on the order of the
    // inputs.
    std::sort(merged.rows.begin(), merged.rows.end(),
              [](const Row& a, const Row& b) { return std::pair(a.variant, a.run) < std::pair(b.variant, b.run); });
    std::string text = firstHeader + "\n";
    for (const Row& row : merged.rows) text += row.line + "\n";
    try {
        engine::Storage::WriteAtomic(output, text);
    } catch (const engine::StorageError& e) {
        throw std::runtime_error(std::string("--merge-csv: ") + e.what());
    }
    const Row& model = merged.rows.front();
    out << SessionTable(merged) << "Merged " << merged.rows.size() << (merged.rows.size() == 1 ? " run" : " runs")
        << " of the session with seed " << model.sessionSeed << " (" << runs << (runs == 1 ? " run" : " runs")
        << (variants ? " of each of " + std::to_string(variants) + " variants" : std::string()) << ", content "
        << model.content << ") from " << inputs.size() << (inputs.size() == 1 ? " file" : " files") << " into "
        << output.string() << std::endl;
}
