/*
 * Spreads autoplay runs over worker processes and prints them in a fixed order, whichever ends
 * first. Run makes a scratch folder and a Session, whose Play opens the outputs, prepares a
 * content folder per variant, starts each once as a check, then hands the runs to a WorkerPool. In
 * a worker, Worker::Play sends JSON lines; in the parent, Heard stores them in the run's Played
 * record and PrintReady writes out the runs whose turn has come. PrintEnd adds the table, the
 * chart and the totals.
 */
#include "app/autoplay/AutoplaySweep.h"

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/CsvText.h"
#include "app/FixedText.h"
#include "app/ScratchFolder.h"
#include "app/VaryChartSvg.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/EconomyCurves.h"
#include "app/autoplay/SweepCsv.h"
#include "app/autoplay/VariantComparison.h"
#include "app/autoplay/WorkerPool.h"
#include "app/headless/HeadlessDriver.h"
#include "app/replay/ContentIdentity.h"
#include "engine/JsonText.h"
#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// An empty file name gives back an unopened stream, and callers use is_open() later to tell
// whether the output was asked for. A failed open throws with the option's name in front, so the
// user sees which argument to change.
std::ofstream OpenOutput(const std::string& option, const std::string& file, const std::string& header) {
    std::ofstream out;
    if (file.empty()) return out;
    out.open(file, std::ios::out | std::ios::trunc);
    if (!out) throw std::runtime_error(option + ": cannot write " + file + ": " + std::strerror(errno));
    out << header << '\n' << std::flush;
    return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again. An empty search text would match everywhere and never finish, hence
    // the guard.
    for (std::size_t at = 0; !from.empty() && (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The seed rests on the session seed and the run's index alone, not on variant, shard or worker.
// Run 3 therefore gets the same seed under every variant, which makes variants comparable run by
// run, and a sweep split into shards plays the same seeds as a whole one. The unsigned arithmetic
// wraps modulo 2^64, as the mixing needs.
std::uint64_t AutoplaySweep::RunSeed(std::uint64_t session, int index) {
    // splitmix64 of the session's seed moved on by the run's number: neighbouring runs and
    // neighbouring sessions get seeds that share nothing.
    std::uint64_t z = session + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void AutoplaySweep::Worker::Play(engine::Scene& scene, HeadlessDriver& driver) {
    if (job_.startOnly) {
        // A start-only job plays nothing: its message has neither a wave nor a summary, and the
        // content check judges the worker by how it ended, not by what it sent.
        send_(Json{{"ready", true}}.dump());
        return;
    }
    EconomyCurves curves;
    int shownWave = -1;
    AutoplayBot bot(scene, driver, AutoplayBot::Options{}, [&](int wave, double gameSeconds) {
        // The curves take in each look, so this must stay ahead of the return below, which drops
        // looks within the same wave.
        if (job_.curves) curves.Look();
        // The parent's progress line moves on with each wave, not with each look.
        if (wave == shownWave) return;
        shownWave = wave;
        send_(Json{{"wave", wave}, {"gameSeconds", gameSeconds}}.dump());
    });
    // The curves are started before the run and ended after it, and their waves are read only
    // then.
    curves.Start();
    const RunSummary summary = bot.PlayRun();
    curves.End();
    Json waves = Json::array();
    for (const EconomyCurves::Wave& wave : curves.waves()) waves.push_back(EconomyCurves::CsvFields(wave));
    // The row as the CSV holds it: the parent shows the run from what the CSV says of it.
    send_(Json{{"summary", summary.CsvRow(1)}, {"curves", waves}}.dump());
}

struct AutoplaySweep::Played {
    std::size_t variant = 0;
    int index = 0;  // the run's, from 0
    // Set when the summary message arrives, while done waits until the worker has also ended
    // without failure. A worker that ends well but never sent a summary counts as failed.
    bool sent = false;
    bool done = false;
    RunSummary summary;
    std::vector<std::string> curves;
    std::string output;
    int wave = 0;
    double gameSeconds = 0;
};

AutoplaySweep::AutoplaySweep(Options options, ContentVariants variants, std::ostream& out, std::ostream& progress)
    : options_(std::move(options)), variants_(std::move(variants)), out_(out), progressOut_(progress) {
    if (options_.runs < 1) throw std::invalid_argument("runs must be 1 or more");
    if (options_.jobs < 1) throw std::invalid_argument("jobs must be 1 or more");
    // Shards count from 0: with 4 shards the valid numbers are 0 to 3.
    if (options_.shards < 1 || options_.shard < 0 || options_.shard >= options_.shards)
        throw std::invalid_argument("the shard must be one of 0 to shards - 1");
    // The chart files each run under its variant number less one, and without variants that number
    // is 0, so the combination is refused here.
    if (!options_.chartFile.empty() && variants_.varies().empty())
        throw std::invalid_argument("the variants' chart needs variants of the content");
}

// One session's state while it plays: the runs in the order they are printed, the outputs.
class AutoplaySweep::Session {
public:
    Session(AutoplaySweep& sweep, fs::path scratch)
        : sweep_(sweep),
          options_(sweep.options_),
          scratch_(std::move(scratch)),
          varied_(!sweep.variants_.varies().empty()) {
        // The list order is also the job number and the print order: all runs of variant 1, then
        // variant 2. Each shard takes every shards-th index: 10 runs over 3 shards give shard 1
        // the indexes 1, 4 and 7. A shard number not below the number of runs gets no runs. The
        // list must not grow after this, since playing_ keeps pointers into it.
        for (std::size_t v = 0; v < sweep.variants_.count(); ++v)
            for (int index = options_.shard; index < options_.runs; index += options_.shards) {
                Played run;
                run.variant = v;
                run.index = index;
                runs_.push_back(std::move(run));
            }
    }

    int Play(const StartGame& startGame) {
        start_ = SteadyClock::now();
        const std::vector<std::string> names = varied_ ? sweep_.variants_.ColumnNames() : std::vector<std::string>();
        std::vector<std::string> fullNames;
        for (const ContentVariants::Vary& vary : sweep_.variants_.varies()) fullNames.push_back(vary.Name());
        // Opening the outputs comes before any game is started, so a bad path fails early; a file
        // already there is emptied.
        csv_ = OpenOutput("--csv", options_.csvFile, SweepCsv::Header(fullNames));
        std::string curvesHeader = "run," + EconomyCurves::CsvHeader();
        if (varied_) {
            curvesHeader += ",variant";
            for (const std::string& name : fullNames) curvesHeader += "," + CsvText::Field(name);
        }
        curves_ = OpenOutput("--curves", options_.curvesFile, curvesHeader);
        // This identifies the assets folder as given, not a variant's changed copy, so rows of
        // different variants share it and are told apart by their variant number and values.
        content_ = ContentIdentity::Of(options_.assets);
        MakeContentFolders();
        // A nonzero status here means a stop signal arrived during the check; refused content
        // throws instead.
        if (const int status = CheckContent(startGame)) return status;

        AutoplayProgress progress(sweep_.progressOut_, options_.progressInPlace, static_cast<int>(runs_.size()));
        progress_ = &progress;
        WorkerPool pool(options_.jobs, scratch_);
        WorkerPool::Listener listener;
        listener.line = [this](std::size_t job, const std::string& line) { Heard(runs_[job], line); };
        listener.ended = [this, &pool](const WorkerPool::Ended& ended) {
            Played& run = runs_[ended.job];
            // Only a run that both sent its summary and ended cleanly is accepted. Otherwise the
            // reason, job and log are kept for the message after the pool has returned, and the
            // pool is told to stop.
            if (!ended.failed && !run.sent) {
                failure_ = "the worker ended without its run's summary";
            } else if (ended.failed) {
                failure_ = ended.failure;
            } else {
                run.done = true;
                run.output = ended.output;
                ++done_;
                PrintReady();
                // PrintReady may have wiped the progress line, and this puts it back; in plain
                // output the true is what lets a line through.
                ShowProgress(true);
                return;
            }
            failedRun_ = ended.job;
            failedOutput_ = ended.output;
            pool.Stop();
        };
        pool.Run(
            runs_.size(),
            [this, &startGame](std::size_t job, const WorkerPool::Send& send) { PlayInWorker(job, send, startGame); },
            listener);
        progress.End();
        // The progress object is local to Play, so the pointer is cleared before it could dangle;
        // Forward and ShowProgress both test it.
        progress_ = nullptr;
        // A stop signal is answered before any failure is reported, with the shell's convention of
        // 128 plus the signal: 130 for signal 2.
        if (const int signal = HeadlessDriver::StopSignal()) return 128 + signal;
        if (!failure_.empty()) {
            const Played& run = runs_[failedRun_];
            sweep_.out_ << failedOutput_ << "[error] " << failure_ << " (run " << run.index + 1
                        << (varied_ ? " of variant " + std::to_string(run.variant + 1) : std::string()) << ")"
                        << std::endl;
            return 1;
        }
        PrintEnd(names);
        return 0;
    }

private:
    void MakeContentFolders() {
        for (std::size_t v = 0; v < sweep_.variants_.count(); ++v) {
            // Without variants the game reads the assets folder directly and nothing is copied.
            if (!varied_) {
                content_folders_.push_back(options_.assets);
                continue;
            }
            const fs::path folder = scratch_ / ("content-" + std::to_string(v + 1));
            sweep_.variants_.WriteFolder(v, options_.assets, folder);
            content_folders_.push_back(folder);
        }
    }

    // Every variant's content started once, as the game starts, before any run: a variant the
    // game refuses is refused with the game's own message.
    int CheckContent(const StartGame& startGame) {
        std::map<std::size_t, std::string> refused;
        WorkerPool pool(options_.jobs, scratch_);
        WorkerPool::Listener listener;
        // No line listener is set, as only the way the worker ended matters. Its log is forwarded
        // either way, so warnings from a start that succeeded are seen too.
        listener.ended = [this, &refused](const WorkerPool::Ended& ended) {
            if (ended.failed) refused[ended.job] = ended.failure;
            Forward(ended.output, scratch_ / ("start-" + std::to_string(ended.job + 1)));
        };
        pool.Run(
            content_folders_.size(),
            [&](std::size_t variant, const WorkerPool::Send& send) {
                AutoplaySweep::Job job;
                job.seed = options_.seed;
                job.dataDir = scratch_ / ("start-" + std::to_string(variant + 1));
                job.assets = content_folders_[variant];
                job.startOnly = true;
                WriteStartFiles(job.dataDir);
                Worker worker(job, send);
                startGame(worker);
            },
            listener);
        if (const int signal = HeadlessDriver::StopSignal()) return 128 + signal;
        if (refused.empty()) return 0;
        // The map is ordered by variant, so the lowest refused variant is named whichever worker
        // failed first.
        const auto& [variant, failure] = *refused.begin();
        if (!varied_) throw std::runtime_error(failure);
        // The message names the file as the assets folder holds it, not the variant's folder.
        throw std::runtime_error("--vary: the game refuses variant " + std::to_string(variant + 1) + " (" +
                                 sweep_.variants_.Describe(variant) +
                                 "): " + Replaced(failure, content_folders_[variant].string() + "/", ""));
    }

    void WriteStartFiles(const fs::path& dataDir) const {
        fs::create_directories(dataDir);
        InputRecording::WriteStartFiles(options_.files, dataDir);
    }

    // In the worker's process: the run's data folder is made, played in and removed.
    void PlayInWorker(std::size_t job, const WorkerPool::Send& send, const StartGame& startGame) {
        const Played& run = runs_[job];
        AutoplaySweep::Job played;
        played.seed = RunSeed(options_.seed, run.index);
        played.dataDir = scratch_ / ("run-" + std::to_string(job));
        played.assets = content_folders_[run.variant];
        played.curves = !options_.curvesFile.empty();
        WriteStartFiles(played.dataDir);
        Worker worker(played, send);
        startGame(worker);
        // The error_code form does not throw when the folder cannot be removed, so failed tidying
        // cannot spoil a run whose summary has been sent.
        std::error_code ignored;
        fs::remove_all(played.dataDir, ignored);
    }

    void Heard(Played& run, const std::string& line) {
        Json message;
        try {
            message = engine::JsonText::Parse(line);
            if (message.contains("wave")) {
                run.wave = message["wave"].get<int>();
                run.gameSeconds = message["gameSeconds"].get<double>();
                // The key is the run's place in runs_, and the entry is overwritten on each new
                // wave, so a run is counted once among those playing.
                playing_[&run - runs_.data()] = &run;
                ShowProgress(false);
            } else if (message.contains("summary")) {
                // Workers number their row 1, so the number read back is dropped; the printed one
                // comes from the run's index.
                int number = 0;
                run.summary = RunSummary::FromCsvFields(CsvText::Split(message["summary"].get<std::string>()), number);
                run.curves = message["curves"].get<std::vector<std::string>>();
                run.sent = true;
                // The run leaves playing_ in the same step as its full time joins
                // finishedSeconds_, so its game time is never counted twice.
                playing_.erase(&run - runs_.data());
                finishedSeconds_ += run.summary.gameSeconds;
            }
        } catch (const std::exception& e) {
            // Only this program's own workers write here: a line it cannot read is a fault.
            throw std::runtime_error(std::string("a worker's message cannot be read: ") + e.what());
        }
    }

    void ShowProgress(bool runEnded) {
        if (!progress_) return;
        int lowest = 0, highest = 0;
        // The total is the time of finished runs plus the last time heard from each playing one.
        // Workers report once a wave, so it advances in steps.
        double seconds = finishedSeconds_;
        for (const auto& [job, run] : playing_) {
            lowest = lowest == 0 ? run->wave : std::min(lowest, run->wave);
            highest = std::max(highest, run->wave);
            seconds += run->gameSeconds;
        }
        progress_->ShowSweep(done_, static_cast<int>(playing_.size()), lowest, highest, seconds, SecondsSince(start_),
                             runEnded);
    }

    // The runs that have ended, in order, up to the first still playing.
    void PrintReady() {
        // If run 2 ends first, nothing is printed; when run 0 ends it is printed alone, and when
        // run 1 ends both 1 and 2 follow. This keeps the output and the files in the same order
        // however many workers play.
        for (; printed_ < runs_.size() && runs_[printed_].done; ++printed_) {
            Played& run = runs_[printed_];
            progress_->End();
            const int number = run.index + 1;
            Forward(run.output, scratch_ / ("run-" + std::to_string(printed_)));
            // Runs of one variant stand together in the list, so a heading is due at the first run
            // and wherever the variant changes.
            if (varied_ && (printed_ == 0 || runs_[printed_ - 1].variant != run.variant))
                sweep_.out_ << "Variant " << run.variant + 1 << ": " << sweep_.variants_.Describe(run.variant) << "\n";
            sweep_.out_ << run.summary.Text(number) << std::flush;
            SweepCsv::Row row = RowOf(run);
            if (csv_.is_open()) {
                csv_ << SweepCsv::Line(row) << '\n' << std::flush;
                if (!csv_) throw std::runtime_error("autoplay: writing " + options_.csvFile + " failed");
            }
            if (curves_.is_open()) {
                // The variant's number and values are the same for each wave of the run, so the
                // ending is built once; its columns must match the header made in Play.
                std::string tail;
                if (varied_) {
                    tail = "," + std::to_string(row.variant);
                    for (const std::string& value : row.values) tail += "," + CsvText::Field(value);
                }
                for (const std::string& wave : run.curves) curves_ << number << ',' << wave << tail << '\n';
                curves_ << std::flush;
                if (!curves_) throw std::runtime_error("autoplay: writing " + options_.curvesFile + " failed");
            }
            // The curve rows are needed no more once written. Clearing keeps the capacity, so
            // shrink_to_fit asks for the memory back, which counts in a long sweep.
            run.curves.clear();
            run.curves.shrink_to_fit();
            // The row is moved from, so this has to follow the CSV and curves code that reads it.
            table_.rows.push_back(std::move(row));
        }
    }

    // A worker's log lines go to the progress stream, each line once: every run starts from the
    // same files, so most runs log the same lines, and the standard output stays the same
    // whichever folders the runs played in.
    void Forward(const std::string& output, const fs::path& dataDir) {
        // Each run has its own folder, so the same log line would differ by its path; putting
        // fixed text in its place lets forwarded_ recognise the repeat.
        std::istringstream lines(Replaced(output, dataDir.string(), "<the run's data folder>"));
        for (std::string line; std::getline(lines, line);) {
            if (!forwarded_.insert(line).second) continue;
            if (progress_) progress_->End();
            sweep_.progressOut_ << line << '\n' << std::flush;
        }
    }

    SweepCsv::Row RowOf(const Played& run) const {
        SweepCsv::Row row;
        row.run = run.index + 1;
        // Variants are numbered from 1 for the reader, and 0 stands for a sweep without variants.
        row.variant = varied_ ? static_cast<int>(run.variant) + 1 : 0;
        row.values = sweep_.variants_.Values(run.variant);
        row.runSeed = RunSeed(options_.seed, run.index);
        row.sessionSeed = options_.seed;
        row.sessionRuns = options_.runs;
        row.content = content_;
        row.summary = run.summary;
        return row;
    }

    void PrintEnd(const std::vector<std::string>& names) {
        const double wallSeconds = SecondsSince(start_);
        std::ostream& out = sweep_.out_;
        std::vector<std::string> fullNames;
        for (const ContentVariants::Vary& vary : sweep_.variants_.varies()) fullNames.push_back(vary.Name());
        table_.varied = fullNames;
        if (varied_ || runs_.size() > 1) out << '\n' << SweepCsv::SessionTable(table_);
        if (!options_.chartFile.empty()) {
            std::vector<VariantComparison::Variant> variants(sweep_.variants_.count());
            for (const SweepCsv::Row& row : table_.rows) {
                // Each run of a variant carries the same values, so writing them again changes
                // nothing.
                variants[row.variant - 1].values = row.values;
                variants[row.variant - 1].runs.push_back(row.summary);
            }
            try {
                VaryChartSvg::Write(options_.chartFile, names, variants);
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string("--vary-chart: ") + e.what());
            }
            out << "The variants' chart: written to " << options_.chartFile << "\n";
        }
        double gameSeconds = 0;
        for (const Played& run : runs_) gameSeconds += run.summary.gameSeconds;
        // Every variant plays the same indexes, so this divides evenly: 10 runs, 3 shards and 4
        // variants give shard 1 a total of 12 runs, 3 for each variant.
        const std::size_t perVariant = runs_.size() / sweep_.variants_.count();
        out << "Autoplay sweep: " << runs_.size() << (runs_.size() == 1 ? " run" : " runs");
        if (varied_) out << " (" << sweep_.variants_.count() << " variants of " << perVariant << ")";
        if (options_.shards > 1) out << " of shard " << options_.shard << "/" << options_.shards;
        out << ", " << FixedText(gameSeconds, 1) << " s of game time in " << FixedText(wallSeconds, 2) << " s by "
            << options_.jobs << (options_.jobs == 1 ? " worker" : " workers") << " ("
            << FixedText(wallSeconds > 0 ? gameSeconds / wallSeconds : 0, 0) << "x real time); session seed "
            << options_.seed << std::endl;
    }

    AutoplaySweep& sweep_;
    const Options& options_;
    fs::path scratch_;
    bool varied_;
    std::vector<Played> runs_;
    std::vector<fs::path> content_folders_;
    std::string content_;
    std::ofstream csv_, curves_;
    AutoplayProgress* progress_ = nullptr;
    // Runs that have reported a wave but not yet a summary; one whose worker has only just started
    // is not counted as playing.
    std::map<std::ptrdiff_t, Played*> playing_;
    double finishedSeconds_ = 0;
    int done_ = 0;
    // The first run not yet printed; those before it are already in the outputs and in table_.
    std::size_t printed_ = 0;
    SweepCsv::Table table_;
    std::string failure_;
    // Meaningful only while failure_ holds text, as is failedOutput_.
    std::size_t failedRun_ = 0;
    std::string failedOutput_;
    std::set<std::string> forwarded_;
    SteadyClock::time_point start_;
};

int AutoplaySweep::Run(const StartGame& startGame) {
    // Declared ahead of the session so that it outlives it: the content and data folders all lie
    // inside.
    const ScratchFolder scratch("sweep");
    Session session(*this, scratch.path());
    return session.Play(startGame);
}
