#pragma once
// The history of finished runs: one JSON line a run in the data directory, appended when a run
// ends, read back for the menu's history page and the history chart.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunSummary.h"
#include "engine/Event.h"
#include "engine/Scene.h"

class GamePlayManager;

// The file's name inside the data directory; a save export carries it with the game's own files.
inline constexpr const char* kRunHistoryFileName = "runs.jsonl";

class RunHistory {
public:
    struct Entry {
        std::string time;  // local date and time the run ended, "2026-12-30 10:15:00"
        std::uint64_t seed = 0;
        RunSummary run;
    };
    struct Loaded {
        std::vector<Entry> entries;  // in the file's order, oldest first
        // A line that could not be read (a torn last line, an edited one): the file, the line
        // and why. Such lines are left out; the others load.
        std::vector<std::string> problems;
    };

    // Listens to the scene's game flow: every run that ends (to the menu or restarted) appends
    // its line to `file`. A line that cannot be written is reported once and the game goes on.
    // The scene's history page shows the file's runs from the start and each new one.
    RunHistory(engine::Scene& scene, std::filesystem::path file, std::uint64_t seed);
    ~RunHistory();
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    static std::string Line(const Entry& entry);
    // Appends one line; after a torn last line the new one starts on a line of its own. Throws
    // engine::StorageError when it could not be written.
    static void Append(const std::filesystem::path& file, const Entry& entry);
    // A missing file is an empty history. Throws engine::StorageError when the file cannot be
    // read or holds more than kMostFileBytes.
    static Loaded Read(const std::filesystem::path& file);
    // About a hundred thousand runs; a larger file is damage (or a device).
    static constexpr std::size_t kMostFileBytes = std::size_t{64} << 20;
    // Logs each problem as a warning; answers the entries.
    static std::vector<Entry> Reported(Loaded loaded);
    // Reads and logs each problem as a warning, a file that cannot be read too (as no history).
    static std::vector<Entry> ReadReporting(const std::filesystem::path& file);

    int appended() const { return appended_; }

private:
    void RunEnded();
    void ShowOnPage() const;
    static std::string LatestLine(const RunSummary& run);

    engine::Scene& scene_;
    std::filesystem::path file_;
    std::uint64_t seed_;
    engine::Ref<GamePlayManager> flow_;
    engine::EventToken token_;
    std::vector<int> waves_;
    std::string latest_;
    int appended_ = 0;
    bool reportedFailure_ = false;
};
