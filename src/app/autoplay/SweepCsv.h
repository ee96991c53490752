#pragma once
// The CSV of a balance sweep: a run's row as the plain session writes it, then the variant and
// its values (when the content was varied), the run's own seed, and what identifies the session
// (its seed, its number of runs, its content). The shards of one session write rows that, put
// in order of variant and run, are the whole session's rows; Merge joins them after checking
// that they come from one session.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/RunSummary.h"

class SweepCsv {
public:
    struct Row {
        int run = 0;
        int variant = 0;  // from 1; 0 when the content was not varied
        std::vector<std::string> values;
        std::uint64_t runSeed = 0;
        std::uint64_t sessionSeed = 0;
        int sessionRuns = 0;
        std::string content;
        RunSummary summary;
        std::string line;  // as read
    };
    struct Table {
        std::vector<std::string> varied;  // the name of each varied value, from the header
        std::vector<Row> rows;
    };

    // `varied`: the name of each varied value (none: the content as it is).
    static std::string Header(const std::vector<std::string>& varied);
    static std::string Line(const Row& row);
    // Reads a sweep's CSV whole; throws std::runtime_error naming the file, the line and the column.
    static Table Read(const std::filesystem::path& file);

    // Joins the rows of `inputs` into `output`, in order of variant and run, and prints the
    // session's table (a row a run, or a row a variant) to `out`. Throws std::runtime_error
    // when the files do not make one whole session: other columns, another seed, content or
    // number of runs, a run twice or missing.
    static void Merge(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs,
                      std::ostream& out);
    // The session's table of `rows`, one session's, in order.
    static std::string SessionTable(const Table& table);
};
