/*
 * Keeps the list of finished runs in step between memory, the history page and a file with one
 * JSON object a line. Construction subscribes to the end of a game, loads the earlier runs and
 * shows them; each run that ends is then added, shown and appended. Reading skips lines it cannot
 * use and collects a message for each, so one damaged line does not cost the rest.
 */
#include "app/RunHistory.h"

#include <fstream>

#include "core/GamePlayManager.h"
#include "engine/Clock.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "ui/RunHistoryPage.h"

RunHistory::RunHistory(engine::Scene& scene, std::filesystem::path file, std::uint64_t seed)
    : scene_(scene), file_(std::move(file)), seed_(seed) {
    if (GamePlayManager* flow = scene_.FindFirst<GamePlayManager>(true)) {
        flow_ = *flow;
        token_ = flow->OnGameEnd.Subscribe([this] { RunEnded(); });
    }
    const std::vector<Entry> entries = ReadReporting(file_);
    for (const Entry& entry : entries) waves_.push_back(entry.run.wavesCompleted);
    if (!entries.empty()) latest_ = LatestLine(entries.back().run);
    ShowOnPage();
}

std::string RunHistory::LatestLine(const RunSummary& run) {
    // Rounded to whole seconds before it is split, so 59.7 becomes 1:00 and not 0:60; 125.6
    // becomes 2:06.
    const long long seconds = static_cast<long long>(run.gameSeconds + 0.5);
    const std::string clock =
        std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    // Stages are counted from 1 on screen, as the menu shows them; the file keeps the index.
    return "Latest run: stage " + std::to_string(run.stage + 1) + ", " + std::to_string(run.wavesCompleted) +
           " waves completed, " + run.endedBy + " (" + clock + ")";
}

void RunHistory::ShowOnPage() const {
    if (RunHistoryPage* page = scene_.FindFirst<RunHistoryPage>(true)) page->SetHistory(waves_, latest_);
}

RunHistory::~RunHistory() {
    // The subscribed callback holds this object's address, so it must be gone before the object
    // is.
    if (flow_) flow_->OnGameEnd.Unsubscribe(token_);
}

void RunHistory::RunEnded() {
    Entry entry{engine::Clock::ToLocalString(engine::Clock::Now()), seed_, RunSummary::FromScene(scene_)};
    waves_.push_back(entry.run.wavesCompleted);
    latest_ = LatestLine(entry.run);
    // The page is updated before the file is written, so a failed write still leaves the run on
    // screen.
    ShowOnPage();
    try {
        Append(file_, entry);
        ++appended_;
    } catch (const std::exception& e) {
        // Warns at the first failure and stays silent for later ones, though each later run is
        // still tried.
        if (!reportedFailure_) engine::Log::Warning("The run history could not be written: {0}", e.what());
        reportedFailure_ = true;
    }
}

std::string RunHistory::Line(const Entry& entry) {
    nlohmann::json line = entry.run.ToJson();
    line["time"] = entry.time;
    line["seed"] = entry.seed;
    // An indent of -1 keeps the object on one line, which the format depends on. Invalid UTF-8 is
    // replaced, where the default handler would throw and the run would be lost.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// Opened at its end, so the position is the file's size; a missing or empty file is not inside a
// line.
bool EndsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}
std::string LeftOut(const std::string& where, bool torn, const std::exception& e) {
    return where + (torn ? " is torn (the file ends inside it)" : " cannot be read") + " and is left out: " + e.what();
}
}  // namespace

void RunHistory::Append(const std::filesystem::path& file, const Entry& entry) {
    // If an earlier write was cut short, the line break put first keeps the new run from being
    // joined to the torn line and lost with it.
    engine::Storage::Append(file, (EndsInsideALine(file) ? "\n" : "") + Line(entry) + "\n");
}

RunHistory::Loaded RunHistory::Read(const std::filesystem::path& file) {
    Loaded loaded;
    const std::optional<std::string> bytes = engine::Storage::ReadIfExists(file, kMostFileBytes);
    if (!bytes) return loaded;
    std::size_t start = 0;
    // Empty lines are skipped but still counted, so the number in a message is the line's place in
    // the file.
    for (int number = 1; start < bytes->size(); ++number) {
        const std::size_t end = bytes->find('\n', start);
        // A last line without its line break is still parsed, and kept if it is complete; the flag
        // changes just the wording of a problem.
        const bool torn = end == std::string::npos;
        const std::string line = bytes->substr(start, torn ? std::string::npos : end - start);
        start = torn ? bytes->size() : end + 1;
        if (line.empty()) continue;
        const std::string where = file.string() + " line " + std::to_string(number);
        try {
            const nlohmann::json json = engine::JsonText::Parse(line);
            // The entry joins the list after every field has been read, so a line that fails
            // midway leaves no half-filled run.
            Entry entry;
            entry.time = json.at("time").get<std::string>();
            entry.seed = json.at("seed").get<std::uint64_t>();
            entry.run = RunSummary::FromJson(json);
            loaded.entries.push_back(std::move(entry));
        } catch (const engine::JsonText::Error& e) {
            loaded.problems.push_back(LeftOut(where, torn, e));
        } catch (const nlohmann::json::exception& e) {  // not of the shape of a run
            loaded.problems.push_back(LeftOut(where, torn, e));
        }
    }
    return loaded;
}

std::vector<RunHistory::Entry> RunHistory::ReadReporting(const std::filesystem::path& file) {
    Loaded loaded;
    try {
        loaded = Read(file);
    } catch (const std::exception& e) {
        engine::Log::Warning("The run history could not be read: {0}", e.what());
        // An unreadable file counts as an empty history, so the constructor can go on.
        return {};
    }
    return Reported(std::move(loaded));
}

std::vector<RunHistory::Entry> RunHistory::Reported(Loaded loaded) {
    for (const std::string& problem : loaded.problems) engine::Log::Warning("Run history: {0}", problem);
    // A member of a parameter is not moved by itself on return; without the move the entries would
    // be copied.
    return std::move(loaded.entries);
}
