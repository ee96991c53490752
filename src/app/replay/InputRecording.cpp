/*
 * Writes a run out as JSON lines while it happens. Frame lengths wait in one of three pending
 * stores, and each input method calls FlushFrames before its own line, so the file keeps the order
 * of events and an input's frame number equals the sum of the frames written above it. WriteLine
 * keeps the first failure in error_, which the constructor turns into an exception and End into
 * its answer. The static functions at the end serve the replaying side as well.
 */
#include "app/replay/InputRecording.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/saves/SaveArchive.h"
#include "engine/Base64.h"
#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"

namespace {

using Json = nlohmann::ordered_json;

// A long stretch of real frame times goes out in pieces, so that little is lost to a crash.
constexpr std::size_t kDtsPerLine = 240;

// The driver's commands that only look at the game or whose effect reaches the recording another
// way (frames one by one), and the console's commands registered as not recorded (the window's).
bool OnlyLooks(std::string_view name) {
    for (const char* looking : {"get", "state", "prefs", "advance", "frames", "quit"})
        if (name == looking) return true;
    return !engine::Console::Recorded(std::string(name));
}

// Numbers the buttons of one name from 0 in the order of AllComponents and stops once visit
// answers true. Recording and replay both count through here, so a place written for a click finds
// its button again; a change in what is skipped would shift the places in existing recordings.
template <class Visit>
void ForEachNamesake(const engine::Scene& scene, std::string_view name, Visit visit) {
    int place = 0;
    for (engine::Component* c : scene.AllComponents()) {
        if (!c || c->IsBeingDestroyed() || c->gameObject().name() != name) continue;
        if (auto* button = dynamic_cast<engine::ui::Button*>(c))
            if (visit(*button, place++)) return;
    }
}

}  // namespace

InputRecording::InputRecording(const std::filesystem::path& file, const Start& start)
    : file_(file.string()),
      fixedDt_(1.0f / static_cast<float>(start.fps)),
      clockFollowsFrames_(start.clockFollowsFrames) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write the recording " + file_);
    Json files = Json::object();
    for (const auto& [name, bytes] : start.files)
        files[name] = bytes ? Json(engine::Base64::Encode(*bytes)) : Json(nullptr);
    const Json header = {{"recording", kMarker},
                         {"version", kVersion},
                         {"seed", start.seed},
                         {"content", start.content},
                         {"fps", start.fps},
                         {"clock", static_cast<long long>(start.clock.time_since_epoch().count())},
                         {"clockFollowsFrames", start.clockFollowsFrames},
                         {"files", files}};
    WriteLine(header.dump());
    // WriteLine only notes a failure, so it is raised here: a recording without its header could
    // not be replayed.
    if (!error_.empty()) throw std::runtime_error(error_);
}

InputRecording::~InputRecording() { End(); }

float InputRecording::WholeMicroseconds(double seconds) { return FromMicroseconds(std::llround(seconds * 1e6)); }

// Divides as a double and narrows once. Replay calls this same function, so it gets bit for bit
// the float that Frame compared against.
float InputRecording::FromMicroseconds(long long microseconds) {
    return static_cast<float>(static_cast<double>(microseconds) / 1e6);
}

// Sorts the length into one of three kinds and flushes when the kind changes, which keeps the
// frames in order. At 60 fps a dt of exactly 1.0f / 60 is only counted; 0.016712f becomes 16712
// and back unchanged, so it is kept as microseconds; 0.0123456789f would come back as 0.012346f,
// so it is kept as a float.
void InputRecording::Frame(float dt) {
    if (ended_) return;
    if (clockFollowsFrames_) engine::Clock::Advance(dt);
    ++frame_;
    // The comparison is exact on purpose: the replay computes the same 1.0f / fps, so only an
    // equal float may shrink to a count.
    if (dt == fixedDt_) {
        if (!variedMicroseconds_.empty() || !variedDts_.empty()) FlushFrames();
        ++fixedFrames_;
        return;
    }
    const long long microseconds = std::llround(static_cast<double>(dt) * 1e6);
    const bool whole = FromMicroseconds(microseconds) == dt;
    if (fixedFrames_ > 0 || (whole ? !variedDts_.empty() : !variedMicroseconds_.empty())) FlushFrames();
    if (whole)
        variedMicroseconds_.push_back(microseconds);
    else
        variedDts_.push_back(dt);
    if (variedMicroseconds_.size() + variedDts_.size() >= kDtsPerLine) FlushFrames();
}

void InputRecording::FlushFrames() {
    if (fixedFrames_ > 0) WriteLine(Json{{"frames", fixedFrames_}}.dump());
    if (!variedMicroseconds_.empty()) WriteLine(Json{{"us", variedMicroseconds_}}.dump());
    // A float written as a double reads back as the same float.
    if (!variedDts_.empty()) {
        Json dts = Json::array();
        for (const float dt : variedDts_) dts.push_back(static_cast<double>(dt));
        WriteLine(Json{{"dts", dts}}.dump());
    }
    fixedFrames_ = 0;
    variedMicroseconds_.clear();
    variedDts_.clear();
}

void InputRecording::MoveClock(double seconds) {
    if (ended_ || seconds <= 0) return;
    FlushFrames();
    engine::Clock::Advance(seconds);
    WriteLine(Json{{"frame", frame_}, {"clock", seconds}}.dump());
}

// The replace handler writes a substitute character for invalid UTF-8, where the default handler
// would make dump throw.
void InputRecording::Command(std::string_view line, std::string_view name) {
    if (ended_ || OnlyLooks(name)) return;
    FlushFrames();
    WriteLine(
        Json{{"frame", frame_}, {"command", std::string(line)}}.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void InputRecording::Click(const engine::Scene& scene, const engine::ui::Button& button) {
    if (ended_) return;
    FlushFrames();
    WriteLine(
        Json{{"frame", frame_}, {"click", button.gameObject().name()}, {"nth", PlaceAmongNamesakes(scene, button)}}
            .dump(-1, ' ', false, Json::error_handler_t::replace));
}

void InputRecording::Key(int code, std::string_view name) {
    if (ended_) return;
    FlushFrames();
    WriteLine(Json{{"frame", frame_}, {"key", code}, {"name", std::string(name)}}.dump(-1, ' ', false,
                                                                                       Json::error_handler_t::replace));
}

void InputRecording::Focus(bool focused) {
    if (ended_) return;
    FlushFrames();
    WriteLine(Json{{"frame", frame_}, {"focus", focused}}.dump());
}

// A second call, such as the destructor's after an explicit End, writes nothing and repeats the
// first answer. Closing can fail too, so the stream is checked once more after it.
bool InputRecording::End() {
    if (ended_) return error_.empty();
    FlushFrames();
    WriteLine(Json{{"end", frame_}}.dump());
    ended_ = true;
    out_.close();
    if (out_.fail() && error_.empty()) error_ = "the recording " + file_ + " could not be written to the end";
    return error_.empty();
}

// Flushed line by line, so a crash of the program costs at most the frames still pending.
void InputRecording::WriteLine(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
    if (!out_ && error_.empty()) error_ = "the recording " + file_ + " could not be written";
}

InputRecording::Files InputRecording::ReadStartFiles(const std::filesystem::path& dataDir) {
    Files files;
    for (const std::string& name : SaveArchive::MemberNames())
        files[name] = engine::Storage::ReadIfExists(dataDir / name);
    return files;
}

void InputRecording::WriteStartFiles(const Files& files, const std::filesystem::path& dataDir) {
    for (const auto& [name, bytes] : files)
        if (bytes) engine::Storage::WriteAtomic(dataDir / name, *bytes);
}

int InputRecording::PlaceAmongNamesakes(const engine::Scene& scene, const engine::ui::Button& button) {
    int found = 0;
    ForEachNamesake(scene, button.gameObject().name(), [&](const engine::ui::Button& b, int place) {
        found = place;
        return &b == &button;
    });
    return found;
}

// Answers null when the scene has fewer buttons of that name than place asks for.
engine::ui::Button* InputRecording::FindNamesake(const engine::Scene& scene, std::string_view name, int place) {
    engine::ui::Button* found = nullptr;
    ForEachNamesake(scene, name, [&](engine::ui::Button& b, int at) {
        if (at == place) found = &b;
        return found != nullptr;
    });
    return found;
}
