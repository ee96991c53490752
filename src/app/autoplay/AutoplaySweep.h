#pragma once
// A balance sweep: autoplay runs that each start from the same files and differ only by their
// seed, which comes from the session's seed and the run's number, never from the order the runs
// are played in. So the runs can be played in worker processes side by side (--jobs), split into
// shards played anywhere (--shard K/N) and joined again, and played once for each variant of the
// content (--vary) to compare them. Every run is the program's own start (the files written into
// a data folder of its own, the game started from them with the run's seed) and one autoplay run,
// so `--autoplay --seed <run_seed>` from the same files plays it again.
//
// What it prints is the same, line for line, whatever the number of workers: the runs' summaries
// in order, the table, the CSV rows and the economy curves.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayProgress.h"
#include "app/autoplay/ContentVariants.h"
#include "app/replay/InputRecording.h"
#include "engine/Scene.h"

class HeadlessDriver;

class AutoplaySweep {
public:
    struct Options {
        int runs = 1;  // of the whole session
        int jobs = 1;  // worker processes at a time
        int shard = 0, shards = 1;
        std::uint64_t seed = 0;
        std::filesystem::path assets;  // the content as it is
        InputRecording::Files files;   // every run starts from these
        std::string csvFile;           // empty: none
        std::string curvesFile;        // empty: none
        std::string chartFile;         // empty: none
        bool progressInPlace = false;  // the progress stream is a terminal
    };

    // What one worker plays: the game as the program starts it, from these files and content.
    struct Job {
        std::uint64_t seed = 0;
        std::filesystem::path dataDir;
        std::filesystem::path assets;
        bool startOnly = false;  // only the start-up, the content's check before any run
        bool curves = false;
    };

    // The worker's side, handed to the program's start-up, which calls Play once the game has
    // started as it starts for `--autoplay`.
    class Worker {
    public:
        Worker(Job job, std::function<void(const std::string&)> send) : job_(std::move(job)), send_(std::move(send)) {}
        const Job& job() const { return job_; }
        // Plays the job's run (nothing for a start-up only) and sends what it came to; throws
        // std::runtime_error when the bot's command fails.
        void Play(engine::Scene& scene, HeadlessDriver& driver);

    private:
        Job job_;
        std::function<void(const std::string&)> send_;
    };
    // Starts the game for the worker as the program does; throws when it cannot start.
    using StartGame = std::function<void(Worker& worker)>;

    // Throws std::invalid_argument when the options cannot make a session.
    AutoplaySweep(Options options, ContentVariants variants, std::ostream& out, std::ostream& progress);

    // Plays the sweep. Answers 0; 1 after printing why a run failed; 128 + the signal when one
    // stopped it. Throws std::runtime_error when it cannot begin: an output that cannot be
    // written, a variant of the content the game refuses (before any run is played).
    int Run(const StartGame& startGame);

    // Run `index` (from 0) of the session with seed `session`.
    static std::uint64_t RunSeed(std::uint64_t session, int index);

private:
    struct Played;
    class Session;

    Options options_;
    ContentVariants variants_;
    std::ostream& out_;
    std::ostream& progressOut_;
};
