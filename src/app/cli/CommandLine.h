#pragma once
// The program's command line: the options it takes and the manual page that describes them,
// made from the same definitions.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplaySweep.h"
#include "app/cli/ManualPage.h"

class CommandLine {
public:
    struct Options {
        bool headless = false;
        std::string script;
        std::string seed;  // checked by the program: CLI11 would wrap "-1" round to 2^64 - 1
        std::optional<std::string> dataDir;
        std::string assets;
        int fps = 60;
        std::string logLevel = "info";         // what the console shows
        std::string fileLogLevel = "warning";  // what goes to herodefence.log
        std::string screenshot;                // hidden: the desktop window is saved here once a second
        std::optional<std::string> exportSave;
        std::optional<std::string> historyChart;
        std::optional<std::string> importSave;
        std::optional<std::string> record;
        std::optional<std::string> replay;
        bool fpsGiven = false;
        bool logLevelGiven = false;
        bool autoplay = false;
        int runs = 1;
        std::string csv;
        std::string curves;
        std::string curvesChart;
        int jobs = 0;  // 0: not given, the plain session
        std::optional<std::string> shard;
        std::vector<std::string> vary;
        std::string varyChart;
        std::vector<std::string> mergeCsv;
        // Set in a sweep's worker: the game it starts plays that worker's one run.
        AutoplaySweep::Worker* sweepWorker = nullptr;
    };

    // A key of the window and what it does (the window's own list, which this layer cannot see).
    struct Key {
        std::string name;
        std::string effect;
    };

    // The options of `app`, read into `options`; `version` is what --version prints.
    static void Define(CLI::App& app, Options& options, const std::string& version);
    // The whole manual page, herodefence(6).
    static ManualPage Manual(const std::string& version, const std::string& date, const std::vector<Key>& keys);
};
