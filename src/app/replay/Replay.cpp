/*
 * Reads a recording, checks all of it, and only then plays it. Load turns the header into start_
 * and the later lines into entries_, while frames_ carries the running frame count against which
 * the inputs and the end line are checked; a damaged line is thrown as Refused before any frame
 * has run. Play then walks entries_ in order, running frames on the scene itself and handing
 * commands to a HeadlessDriver. It sets neither the seed, the starting clock nor the start files,
 * so the caller has to prepare those first. A failure during play is printed and answered with 1.
 */
#include "app/replay/Replay.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/headless/HeadlessDriver.h"
#include "app/saves/SaveArchive.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/DataFolderLock.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RunErrors.h"
#include "engine/Storage.h"

namespace {

using Json = nlohmann::json;

// The longest frame a recording may hold: the window counts a longer stall as a clock move.
constexpr double kLongestFrame = 10.0;
// The most frames a recording may hold: a day of play at the highest frame rate, weeks at the
// usual one. More is a damaged file that would keep the replay busy for days.
constexpr long long kMostFrames = 100'000'000;
// The longest a clock line may move the clock: the span of years it holds.
constexpr double kLongestClockMove = 9.2e9;
// A replay's working folder in the temporary folder: the prefix, then the id of the program
// that plays in it.
constexpr const char* kFolderPrefix = "herodefence-replay-";

// The working folders of replays whose program is gone (stopped by a crash or a kill, so that
// nothing removed them), of this user only; the others are left alone.
void RemoveLeftFolders(const std::filesystem::path& temporary) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const std::string rest = name.substr(std::char_traits<char>::length(kFolderPrefix));
        long long pid = 0;
        // After the prefix a name must hold a number and a dash: "4711-a1B2c3" gives 4711. If the
        // digits run to the end of the name, after points at the string's closing zero, which can
        // be read and fails the dash test.
        const auto [after, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (error != std::errc() || after == rest.data() || *after != '-' || pid <= 0 || pid > INT_MAX) continue;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a fitting name is not taken for a
        // folder.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
        // A number that now belongs to another running program keeps the folder in place; a later
        // replay can still remove it.
        if (engine::Storage::ProcessRunning(static_cast<int>(pid))) continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(it->path(), ignored) > 0) ++removed;
    }
    if (removed) engine::Log::Info("Removed {0} replay folder(s) left by replays that were stopped", removed);
}

// Lower case only, because the content is later compared as text and one hash must have one
// spelling.
bool IsHex16(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A folder a program only locked (and left) is as good as empty.
bool HoldsMoreThanALock(const std::filesystem::path& folder) {
    // A folder that does not exist yet fails to open, ends the loop at once and answers false, so
    // Folder goes on to create it.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != engine::DataFolderLock::kFileName) return true;
    return false;
}

}  // namespace

Replay::Folder::Folder(const std::optional<std::string>& given) {
    std::error_code ec;
    if (given) {
        path_ = *given;
        if (path_.empty()) throw Refused("--data-dir: the folder name is empty");
        if (HoldsMoreThanALock(path_))
            throw Refused("--data-dir " + *given +
                          " is not empty: a replay starts from the recorded files, so it "
                          "plays only in a new or empty folder");
        // The return value is false for a folder that already exists, so only ec tells of a
        // failure.
        std::filesystem::create_directories(path_, ec);
        if (ec) throw Refused("cannot make the folder " + *given + ": " + ec.message());
        return;
    }
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    RemoveLeftFolders(temporary);
    // The process id in the name is what RemoveLeftFolders reads in a later replay. mkdtemp
    // replaces the six X in place, so pattern holds the real path afterwards.
    std::string pattern = (temporary / (kFolderPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw Refused("cannot make a temporary folder for the replay");
    path_ = pattern;
    temporary_ = true;
}

// Only a folder made here is removed; one the caller named stays with what the replay left in it.
// Errors are dropped because a destructor must not throw.
Replay::Folder::~Folder() {
    std::error_code ignored;
    if (temporary_) std::filesystem::remove_all(path_, ignored);
}

void Replay::Refuse(int line, const std::string& why) const {
    throw Refused("the recording " + file_ + (line > 0 ? " line " + std::to_string(line) : std::string()) +
                  " cannot be replayed: " + why);
}

Replay Replay::Load(const std::filesystem::path& file) {
    Replay replay(file.string());
    std::string text;
    try {
        text = engine::Storage::ReadAll(file, MostBytes());
    } catch (const engine::StorageError& e) {
        replay.Refuse(0, e.what());
    }
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) replay.Refuse(0, "the file is empty");
    replay.ReadHeader(line);
    bool ended = false;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (ended) replay.Refuse(number, "there is more after the \"end\" line");
        replay.ReadEntry(number, line, ended);
    }
    if (!ended) replay.Refuse(0, "it ends without its \"end\" line (torn, or the run that made it did not finish)");
    return replay;
}

void Replay::ReadHeader(const std::string& text) {
    Json header;
    try {
        header = engine::JsonText::Parse(text, {.refuseRepeatedNames = true});
    } catch (const engine::JsonText::Error& e) {
        Refuse(1, std::string("the first line is not JSON: ") + e.what());
    }
    // The object test comes first because value throws on other types. A missing marker falls back
    // to null, which differs from the marker and is refused as well.
    if (!header.is_object() || header.value("recording", Json()) != InputRecording::kMarker)
        Refuse(1, "it is not a herodefence recording (the field \"recording\" is not \"herodefence\")");
    // The contains test must come first: on an object that can be changed, the index operator
    // would add a missing name as null. Calling field once also allows the plain header[...]
    // accesses that follow.
    const auto field = [&](const char* name) -> const Json& {
        if (!header.contains(name)) Refuse(1, std::string("the field \"") + name + "\" is missing");
        return header[name];
    };
    const auto bad = [&](const char* name, const char* expected) {
        Refuse(1, std::string("the field \"") + name + "\": expected " + expected);
    };
    if (!field("version").is_number_integer() || field("version") != InputRecording::kVersion)
        bad("version", "1 (a recording of another version of the game)");
    // The JSON library keeps whole numbers from 0 up as unsigned, so this one test refuses
    // negative numbers and fractions.
    if (!field("seed").is_number_unsigned()) bad("seed", "a whole number from 0 to 2^64 - 1");
    start_.seed = header["seed"].get<std::uint64_t>();
    if (!field("content").is_string() || !IsHex16(header["content"].get<std::string>()))
        bad("content", "16 hex digits");
    start_.content = header["content"].get<std::string>();
    if (!field("fps").is_number_integer() || header["fps"] < 1 || header["fps"] > 1000)
        bad("fps", "a whole number from 1 to 1000");
    start_.fps = header["fps"].get<int>();
    const Json& clock = field("clock");
    // Ticks of the system clock since 1970, within the years the game's clock holds.
    if (!clock.is_number_integer() || (clock.is_number_unsigned() && clock.get<std::uint64_t>() > LLONG_MAX) ||
        !engine::Clock::Holds(engine::Clock::TimePoint(engine::Clock::TimePoint::duration(clock.get<long long>()))))
        bad("clock", "a whole number of clock ticks since 1970, within the years 1970 to 2262");
    start_.clock = engine::Clock::TimePoint(engine::Clock::TimePoint::duration(clock.get<long long>()));
    if (!field("clockFollowsFrames").is_boolean()) bad("clockFollowsFrames", "true or false");
    start_.clockFollowsFrames = header["clockFollowsFrames"].get<bool>();
    if (!field("files").is_object()) bad("files", "an object");
    // Only the game's own names: a name in the file never picks where a file goes.
    for (const std::string& name : SaveArchive::MemberNames()) {
        // A name left out of the recording reads as null, the same as a file that was absent, and
        // WriteStartFiles will not create it.
        const Json& entry = header["files"].value(name, Json());
        if (entry.is_null()) {
            start_.files[name] = std::nullopt;
            continue;
        }
        std::optional<std::string> bytes =
            entry.is_string() ? engine::Base64::Decode(entry.get<std::string>()) : std::nullopt;
        if (!bytes) Refuse(1, "the field \"files." + name + "\": expected base64 or null");
        start_.files[name] = std::move(bytes);
    }
    // By now start_.files holds an entry for each name the game keeps, so a name not found in it
    // is foreign.
    for (const auto& [name, entry] : header["files"].items())
        if (!start_.files.count(name)) Refuse(1, "the field \"files\" names " + name + ", not a file the game keeps");
}

// The first marking field found, in the order of the chain below, decides the kind of line. Lines
// with frames add to frames_, the others must agree with it, and the end line sets ended without
// adding an entry.
void Replay::ReadEntry(int line, const std::string& text, bool& ended) {
    Json j;
    try {
        j = engine::JsonText::Parse(text, {.refuseRepeatedNames = true});
    } catch (const engine::JsonText::Error& e) {
        Refuse(line, std::string("not JSON (torn?): ") + e.what());
    }
    if (!j.is_object()) Refuse(line, "expected an object");
    const auto bad = [&](const std::string& name, const std::string& expected) {
        Refuse(line, "the field \"" + name + "\": expected " + expected);
    };
    // Catches lost or reordered lines: after {"frames": 120} and {"us": [16712, 17003]} the next
    // input must say frame 122.
    const auto atFrame = [&] {
        if (!j.contains("frame") || !j["frame"].is_number_integer()) bad("frame", "a whole number");
        if (j["frame"] != frames_)
            bad("frame", std::to_string(frames_) + " (the frames before it add up to that), not " + j["frame"].dump());
    };
    // Compares with the room left instead of adding first, since a count near 2^64 would overflow
    // the sum. frames_ never passes kMostFrames, so the difference is not negative: at 99,999,990
    // frames, 10 more are accepted and 11 are refused.
    const auto moreFrames = [&](const char* name, std::uint64_t count) {
        if (count > static_cast<std::uint64_t>(kMostFrames - frames_))
            bad(name, "at most " + std::to_string(kMostFrames) + " frames in the whole recording");
        frames_ += static_cast<long long>(count);
    };
    Entry entry;
    entry.line = line;
    if (j.contains("frames")) {
        if (!j["frames"].is_number_unsigned() || j["frames"] == 0) bad("frames", "a whole number above 0");
        entry.kind = Entry::Kind::Frames;
        // Has to run before the conversion below, because it bounds the count to what a long long
        // can hold.
        moreFrames("frames", j["frames"].get<std::uint64_t>());
        entry.count = j["frames"].get<long long>();
    } else if (j.contains("dts")) {
        if (!j["dts"].is_array() || j["dts"].empty()) bad("dts", "a list of frame lengths in seconds");
        entry.kind = Entry::Kind::Dts;
        for (const Json& dt : j["dts"]) {
            if (!dt.is_number() || !(dt.get<double>() > 0) || dt.get<double>() > kLongestFrame)
                bad("dts", "frame lengths above 0 and at most 10 seconds, not " + dt.dump());
            entry.dts.push_back(static_cast<float>(dt.get<double>()));
        }
        moreFrames("dts", entry.dts.size());
    } else if (j.contains("us")) {
        if (!j["us"].is_array() || j["us"].empty()) bad("us", "a list of frame lengths in microseconds");
        // Shares the kind of the dts lines: once converted, these are plain frame lengths and Play
        // needs no case of its own for them.
        entry.kind = Entry::Kind::Dts;
        for (const Json& us : j["us"]) {
            if (!us.is_number_unsigned() || us == 0 || us.get<double>() > kLongestFrame * 1e6)
                bad("us", "whole microseconds above 0 and at most 10 seconds, not " + us.dump());
            entry.dts.push_back(InputRecording::FromMicroseconds(us.get<long long>()));
        }
        moreFrames("us", entry.dts.size());
    } else if (j.contains("command")) {
        atFrame();
        if (!j["command"].is_string()) bad("command", "a driver command");
        entry.kind = Entry::Kind::Command;
        entry.text = j["command"].get<std::string>();
    } else if (j.contains("click")) {
        atFrame();
        if (!j["click"].is_string() || j["click"].get<std::string>().empty()) bad("click", "a button's name");
        // The upper bound also lets Play narrow the place to an int without loss.
        if (!j.contains("nth") || !j["nth"].is_number_unsigned() || j["nth"] > 1'000'000)
            bad("nth", "the button's place among those of its name, 0 or more");
        entry.kind = Entry::Kind::Click;
        entry.text = j["click"].get<std::string>();
        entry.count = j["nth"].get<long long>();
    } else if (j.contains("key")) {
        atFrame();
        // Key codes may be negative, so the signed range of int is checked, which Play's cast
        // depends on.
        if (!j["key"].is_number_integer() || j["key"] < INT_MIN || j["key"] > INT_MAX) bad("key", "a key code");
        entry.kind = Entry::Kind::Key;
        entry.count = j["key"].get<long long>();
    } else if (j.contains("clock")) {
        atFrame();
        if (!j["clock"].is_number() || !(j["clock"].get<double>() > 0) ||
            !(j["clock"].get<double>() <= kLongestClockMove))
            bad("clock", "seconds above 0, within the years the clock holds (1970 to 2262)");
        entry.kind = Entry::Kind::Clock;
        entry.seconds = j["clock"].get<double>();
    } else if (j.contains("focus")) {
        atFrame();
        if (!j["focus"].is_boolean()) bad("focus", "true or false");
        entry.kind = Entry::Kind::Focus;
        entry.focused = j["focus"].get<bool>();
    } else if (j.contains("end")) {
        // The end line carries the total itself, so a recording that lost frames after its last
        // input is still noticed.
        if (!j["end"].is_number_integer() || j["end"] != frames_)
            bad("end", std::to_string(frames_) + ", the number of frames before it");
        ended = true;
        return;
    } else {
        Refuse(line,
               "none of the fields \"frames\", \"us\", \"dts\", \"command\", \"click\", \"key\", \"clock\", \"focus\", "
               "\"end\"");
    }
    entries_.push_back(std::move(entry));
}

// The shift gives 67,108,864 bytes, 64 MiB, on top of the limit for a save archive. Load passes
// the sum to ReadAll as its limit.
std::size_t Replay::MostBytes() { return SaveArchive::MostBytes() + (std::size_t{64} << 20); }

void Replay::CheckContent(const std::string& content) const {
    if (content != start_.content)
        throw Refused("the recording " + file_ + " was made with other content (assets " + start_.content +
                      ", these assets " + content + "): it would not play the same, so it is not replayed");
}

void Replay::WriteStartFiles(const std::filesystem::path& dataDir) const {
    InputRecording::WriteStartFiles(start_.files, dataDir);
}

// Clock moves and focus changes count as inputs too; Dts stands for both the us and the dts lines.
std::size_t Replay::inputCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.kind != Entry::Kind::Frames && e.kind != Entry::Kind::Dts;
    }));
}

// Moves the clock before the frame, as InputRecording::Frame does, so code that asks for the time
// during a frame sees the recorded moment.
void Replay::RunFrame(engine::Scene& scene, float dt) const {
    if (start_.clockFollowsFrames) engine::Clock::Advance(dt);
    scene.Play(dt);
}

int Replay::Play(engine::Scene& scene, std::ostream& out, const std::function<bool(int key)>& pressKey) const {
    // Played as fast as it goes: saves are spaced by the wall clock, not by the frames' time.
    engine::Prefs::Store().SpaceSavesByWallClock(true);
    HeadlessDriver::Options options;
    options.fps = start_.fps;
    // The commands' own results are not the replay's: only a failure is shown.
    std::ostringstream commandOutput;
    HeadlessDriver driver(scene, commandOutput, options);
    // Taken before the first entry, so errors from loading the game are not blamed on the replay.
    const int errorsBefore = engine::RunErrors::Count();
    // Must stay the same float expression as in the InputRecording constructor; a length off by
    // one bit could make the run drift from the recorded one.
    const float fixedDt = 1.0f / static_cast<float>(start_.fps);
    // Prints the reason, finishes the driver and gives the exit value, so a case can leave Play
    // with a single return.
    const auto fail = [&](const Entry& entry, const std::string& why) {
        out << "[error] the recording " << file_ << " line " << entry.line << ": " << why << std::endl;
        driver.Finish();
        return 1;
    };
    for (const Entry& entry : entries_) {
        try {
            switch (entry.kind) {
                case Entry::Kind::Frames:
                    for (long long i = 0; i < entry.count; ++i) RunFrame(scene, fixedDt);
                    break;
                case Entry::Kind::Dts:
                    for (const float dt : entry.dts) RunFrame(scene, dt);
                    break;
                case Entry::Kind::Command:
                    // Emptied before each command, so a failure message shows the output of that
                    // command alone.
                    commandOutput.str("");
                    if (!driver.RunLine(entry.text))
                        return fail(entry, "'" + entry.text + "' failed: " + commandOutput.str());
                    break;
                case Entry::Kind::Click: {
                    // Looked up only now, at the moment of the press, because earlier entries may
                    // have created or destroyed buttons.
                    engine::ui::Button* button =
                        InputRecording::FindNamesake(scene, entry.text, static_cast<int>(entry.count));
                    if (!button) return fail(entry, "there is no button " + entry.text + " to press");
                    button->Click();
                    break;
                }
                case Entry::Kind::Key:
                    // The callback may be empty; the key is then passed over and the replay goes
                    // on.
                    if (pressKey) pressKey(static_cast<int>(entry.count));
                    break;
                case Entry::Kind::Clock: engine::Clock::Advance(entry.seconds); break;
                case Entry::Kind::Focus: scene.SetFocus(entry.focused); break;
            }
        } catch (const std::out_of_range& e) {
            // The clock's moves add up past the years it holds (each one alone is within them).
            return fail(entry, std::string("the clock cannot be moved: it ") + e.what());
        }
    }
    out << "[info] replayed " << frames_ << " frames and " << inputCount() << " inputs of " << file_ << std::endl;
    // A second driver is needed because the first one writes to commandOutput; this one prints the
    // final state to out, where the caller can see it.
    HeadlessDriver state(scene, out, options);
    state.RunLine("state");
    driver.Finish();
    // Checked after Finish, so errors raised while finishing count as well. A replay that went
    // through all its entries still answers 1 when the game reported an error on the way.
    if (engine::RunErrors::Count() != errorsBefore) {
        out << "[error] the game hit an error during the replay: " << engine::RunErrors::Last() << std::endl;
        return 1;
    }
    return 0;
}
