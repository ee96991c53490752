#pragma once
// What one finished run came to: its stage and waves, what it earned and spent, its game time
// and kills, each hero's meters and what ended it. Read from the scene when the run ends; shown
// by the autoplay summaries and tables, written as a CSV row and as a run history line.
#include <array>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/HeroMeter.h"
#include "engine/Scene.h"

struct RunSummary {
    int stage = 0;
    int wavesCompleted = 0;
    double silverEarned = 0;
    double silverSpent = 0;
    double goldEarned = 0;
    int diamondsEarned = 0;
    int experienceEarned = 0;
    double gameSeconds = 0;
    int kills = 0;
    std::array<HeroMeter, 4> heroes{};
    std::string endedBy;

    // The run the scene's meters hold now. `endedBy` empty: told by the scene (the heroes fell,
    // the stage was completed, or else the player ended it).
    static RunSummary FromScene(const engine::Scene& scene, std::string endedBy = {});

    // A few lines for a person: the run's figures and a table of the heroes. `run` counts from 1.
    std::string Text(int run) const;
    // One table over many runs, a line a run and a line of totals.
    static std::string Table(const std::vector<RunSummary>& runs);
    // The same with each run's own number (a shard's runs, a session's runs of one variant).
    static std::string Table(const std::vector<RunSummary>& runs, const std::vector<int>& numbers);
    static std::string CsvHeader();
    std::string CsvRow(int run) const;
    static std::size_t CsvFieldCount();
    // A row CsvRow wrote, split into its fields (and maybe more after them), read back with its
    // run number; the figures are those of the row, to its hundredths. Throws
    // std::invalid_argument naming the column that is not a number.
    static RunSummary FromCsvFields(const std::vector<std::string>& fields, int& run);

    nlohmann::json ToJson() const;
    // Throws nlohmann::json::exception when a field is missing or of the wrong type.
    static RunSummary FromJson(const nlohmann::json& json);

    bool operator==(const RunSummary&) const = default;
};
