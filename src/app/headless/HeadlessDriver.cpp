/*
 * Plays the game from text commands. Run reads lines, RunLine splits each into words, and Execute
 * picks the method for the first word or falls back to the commands registered with the console. A
 * command fails by throwing; RunLine turns the exception into an [error] line, counts it and
 * returns false, at which Run stops reading. Errors the game only counts while it runs are picked
 * up after the command and treated the same way. Both exits of Run go through FinishAndReport, and
 * finished_ keeps the scene from being quit twice when a quit command came first.
 */
#include "app/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "app/replay/InputRecording.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "engine/NumberText.h"
#include "engine/Prefs.h"
#include "engine/RunErrors.h"
#include "engine/Utf8.h"
#include "engine/ui/Button.h"

namespace {

// A command that cannot be carried out; its message is printed after the line number.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest run a single advance or frames may ask for; more would hang rather than help.
constexpr long long kMaxFrames = 1'000'000'000LL;

// A line longer than this is no command: a binary file or a device given as the script.
constexpr std::size_t kLongestLine = std::size_t{1} << 20;

enum class LineRead { Line, End, TooLong };

// std::getline that gives up past kLongestLine characters instead of reading on until memory
// runs out.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    for (char c; in.get(c);) {
        if (c == '\n') return LineRead::Line;
        // The test comes before the append, so a line of exactly 1,048,576 characters still
        // passes. The rest of a longer one stays in the stream, and reading on would start in the
        // middle of it, which is why Run gives up on TooLong.
        if (line.size() == kLongestLine) return LineRead::TooLong;
        line += c;
    }
    return line.empty() ? LineRead::End : LineRead::Line;  // the last line may lack its line break
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// Does not return: callers go on to use the parsed value straight after the check, with no else
// branch.
[[noreturn]] void Malformed(std::string_view usage, std::string_view problem) {
    throw CommandError("expected '" + std::string(usage) + "': " + std::string(problem));
}

// How `get` shows a value: strings as they are, numbers in their shortest form, bools as
// true/false, lists and maps as JSON.
std::string ValueText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string: return value.get<std::string>();
        case nlohmann::json::value_t::number_float: return engine::DoubleText(value.get<double>());
        // An indent of -1 keeps the JSON on one line. The replace handler puts U+FFFD in place of
        // bytes that are not UTF-8, where the library's default would throw and lose the whole
        // value.
        default: return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::string JsonLine(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The views point into the text that was parsed, so a path must not outlive the command line it
// came from.
struct FieldPath {
    std::string_view className;
    std::string_view objectName;  // empty: the first component of the class
    bool byObject = false;
    std::string_view field;
};

FieldPath ParseFieldPath(std::string_view text) {
    // Malformed adds one quote at each end, so the two inner quotes make this read as two quoted
    // forms.
    constexpr std::string_view usage = "get Class.field' or 'get Class@ObjectName.field";
    const auto dot = text.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        Malformed(usage, Quoted(text) + " names no class and field");
    FieldPath path;
    path.field = text.substr(dot + 1);
    const std::string_view owner = text.substr(0, dot);
    const auto at = owner.find('@');
    // Without an '@', at is npos and substr takes the whole owner as the class.
    path.className = owner.substr(0, at);
    if (at != std::string_view::npos) {
        path.byObject = true;
        path.objectName = owner.substr(at + 1);
        if (path.objectName.empty()) Malformed(usage, "no object name after '@'");
    }
    if (path.className.empty()) Malformed(usage, Quoted(text) + " names no class");
    return path;
}

const engine::Component* FindComponent(const engine::Scene& scene, const FieldPath& path) {
    for (const engine::Component* c : scene.AllComponents()) {
        // Components on their way out are passed over, so a value is not read from one that is
        // about to vanish while a live one of the same class stands further on.
        if (!c || c->IsBeingDestroyed() || c->TypeName() != path.className) continue;
        if (path.byObject && c->gameObject().name() != path.objectName) continue;
        return c;
    }
    return nullptr;
}

// The button on the object named `name`: an active one first, so that a hidden copy with the
// same name does not shadow the one on screen.
engine::ui::Button* FindButton(const engine::Scene& scene, std::string_view name) {
    // An inactive button is kept as the second choice, so that Click can ask it why it is not
    // clickable instead of reporting that there is no such button.
    engine::ui::Button* inactive = nullptr;
    for (engine::Component* c : scene.AllComponents()) {
        if (!c || c->IsBeingDestroyed() || c->gameObject().name() != name) continue;
        if (auto* button = dynamic_cast<engine::ui::Button*>(c)) {
            if (button->gameObject().activeInHierarchy()) return button;
            if (!inactive) inactive = button;
        }
    }
    return inactive;
}

}  // namespace

// The error count starts at its present value, so that errors from before the driver existed are
// not blamed on its first command.
HeadlessDriver::HeadlessDriver(engine::Scene& scene, std::ostream& out, Options options)
    : scene_(scene), out_(out), options_(options), runErrorsSeen_(engine::RunErrors::Count()) {
    // RunFrames divides by fps, so 0 has to be refused here; the upper bound keeps a frame at one
    // millisecond or longer.
    if (options_.fps < 1 || options_.fps > 1000) throw std::invalid_argument("fps must be 1..1000");
}

bool HeadlessDriver::RunLine(std::string_view line) {
    // Blank and comment lines count too, so the number in an error message is the line's place in
    // the script.
    ++lineNumber_;
    // ReadLine stops at '\n' only, so a script with CRLF line ends would otherwise carry the '\r'
    // into its last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    Words words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A '#' opens a comment only where a word would begin: "click A#1" looks for "A#1", while
        // "click A #1" looks for "A". The line itself is cut as well, because SetPref takes string
        // values from it and not from the words.
        if (line[i] == '#') {
            line = line.substr(0, i);
            break;
        }
        const std::size_t end = line.find_first_of(" \t", i);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        // The offset is the word's place in the line, from which SetPref takes a value with spaces
        // in it.
        words.push_back({line.substr(i, stop - i), i});
        i = stop;
    }
    if (words.empty()) return true;

    try {
        // Run's loop ends by itself after a quit; this stops a caller that feeds RunLine directly
        // from working on a scene that has been shut down.
        if (quitRequested_) throw CommandError("the game has already quit");
        Execute(line, words);
        // Reached only when Execute returned, so a command that threw is not passed to the
        // recording. It comes before CheckRunErrors, so a command during which the game hit an
        // error still is.
        if (options_.recording) options_.recording->Command(line, words.front().text);
        CheckRunErrors();
        return true;
    } catch (const std::exception& e) {
        ++failures_;
        out_ << "[error] line " << lineNumber_ << ": " << words.front().text << ": " << e.what() << std::endl;
        return false;
    }
}

int HeadlessDriver::Run(std::istream& in) {
    std::string line;
    while (!quitRequested_ && !StopSignal()) {
        const LineRead read = ReadLine(in, line);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            ++failures_;
            // RunLine does the counting and has not seen this line, hence the + 1.
            out_ << "[error] line " << lineNumber_ + 1 << " is longer than 1 MiB: the input is not a script of commands"
                 << std::endl;
            break;
        }
        if (!RunLine(line)) break;
    }
    // Looked at before failed(): a signal in mid-advance also makes RunLine fail, and the exit
    // code should tell of the signal, not the failure. It follows the shell's custom, so SIGINT
    // (2) gives 130 and SIGTERM (15) gives 143.
    if (const int signal = StopSignal()) {
        out_ << "[warning] stopped by signal " << signal << "; the game quits and saves" << std::endl;
        FinishAndReport();
        return 128 + signal;
    }
    FinishAndReport();
    return failed() ? 1 : 0;
}

void HeadlessDriver::Finish() {
    if (finished_) return;
    // Set before the work, so that a throw from the scene's Quit does not lead to a second
    // attempt. isQuitting is raised next, so code that runs during the quit already sees it.
    finished_ = true;
    engine::Application::isQuitting = true;
    // Quitting tells every component and flushes the preference store.
    scene_.Quit();
}

void HeadlessDriver::FinishAndReport() {
    // After a quit command there is nothing left to do: that command has checked the save and
    // reported through RunLine.
    if (finished_) return;
    try {
        Finish();
        CheckRunErrors();
        CheckSaved();
    } catch (const std::exception& e) {
        // No command is running here to catch the exception, so the failure is counted on the
        // spot; without a signal, Run then returns 1.
        ++failures_;
        out_ << "[error] " << e.what() << std::endl;
    }
}

void HeadlessDriver::CheckRunErrors() {
    if (engine::RunErrors::Count() == runErrorsSeen_) return;
    // Brought up to date before the throw, or each later command would fail for the same error. If
    // the count went from 3 to 5 during one command, there is one message, with the text Last()
    // gives.
    runErrorsSeen_ = engine::RunErrors::Count();
    throw CommandError("the game hit an error: " + engine::RunErrors::Last());
}

// Says something useful only once the store has been written, so callers run it after Finish or
// Prefs::Flush.
void HeadlessDriver::CheckSaved() {
    if (const std::string& why = engine::Prefs::Store().saveError(); !why.empty())
        throw CommandError("the preferences could not be saved: " + why);
}

namespace {
// A volatile sig_atomic_t is a type the language lets a signal handler write. Signal numbers are
// positive, so 0 can stand for no request.
volatile std::sig_atomic_t gStopSignal = 0;
}  // namespace

// Only stores the number; stopping is left to the loops that ask StopSignal, since little else is
// allowed inside a signal handler.
void HeadlessDriver::RequestStop(int signal) { gStopSignal = signal; }
int HeadlessDriver::StopSignal() { return gStopSignal; }

// This list feeds the help text, while Execute has its own chain of names: a new command has to be
// added to both.
const std::vector<HeadlessDriver::CommandUse>& HeadlessDriver::Commands() {
    static const std::vector<CommandUse> commands{
        {"click NAME", "click the button on the object named NAME"},
        {"advance SECONDS", "run frames of 1/fps until SECONDS of game time passed"},
        {"frames N", "run N frames"},
        {"get Class.field", "print a field of the first component of that class"},
        {"get Class@ObjectName.field", "... of the one on the object named ObjectName"},
        {"state", "print the run's state as one JSON line"},
        {"prefs", "print the preference store as JSON"},
        {"set-pref KEY int|float|string VALUE", "write a preference and save the store"},
        {"clock +SECONDS", "move the local date and time (a minus moves it back)"},
        {"debug NAME ARGS...", "run a debug option (add-gold N, add-diamonds N, ...)"},
        {"quit", "save and exit"},
    };
    return commands;
}

std::string HeadlessDriver::CommandHelp() {
    constexpr std::size_t kUsageWidth = 36;
    std::string help = "Headless commands, one a line ('#' starts a comment):\n";
    for (const CommandUse& command : Commands()) {
        std::string usage = command.usage;
        // Effects line up in one column: "quit" is padded with 32 spaces, and the set-pref usage,
        // with its 35 characters, gets just one. A usage of 36 or more would push its effect to
        // the right but keep one space between them.
        usage.resize(std::max(kUsageWidth, usage.size() + 1), ' ');
        help += "  " + usage + command.effect + "\n";
    }
    return help + kCommandNotes;
}

void HeadlessDriver::Execute(std::string_view line, const Words& words) {
    const std::string_view name = words.front().text;
    if (name == "click") return Click(words);
    if (name == "advance") return Advance(words);
    if (name == "frames") return Frames(words);
    if (name == "get") return Get(words);
    if (name == "state") return State(words);
    if (name == "prefs") return PrintPrefs(words);
    if (name == "set-pref") return SetPref(line, words);
    if (name == "clock") return MoveClock(words);
    if (name == "debug") return Debug(words);
    if (name == "quit") return Quit(words);
    // The built-in names are tried first, so a console command with the same name as one of them
    // cannot be reached.
    if (engine::Console::FindCommand(std::string(name))) return RunConsoleCommand(std::string(name), words, 1);
    throw CommandError("unknown command");
}

void HeadlessDriver::Result(std::string_view text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos and the length far too large, which substr cuts to what is
        // left. Each line gets its own mark: "a\nb" prints "= a" and "= b", and an empty text
        // prints a bare "= ".
        out_ << "= " << text.substr(start, end - start) << '\n';
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Flushed after each answer, so a program reading through a pipe does not wait for one that
    // sits in the buffer.
    out_.flush();
}

namespace {
// The count includes the command's own word, so "click NAME" expects 2.
template <class WordList>
void ExpectCount(const WordList& words, std::size_t count, std::string_view usage) {
    if (words.size() < count) Malformed(usage, "missing argument");
    if (words.size() > count) Malformed(usage, "unexpected " + Quoted(words[count].text));
}
}  // namespace

void HeadlessDriver::Click(const Words& words) {
    ExpectCount(words, 2, "click NAME");
    const std::string name(words[1].text);
    engine::ui::Button* button = FindButton(scene_, name);
    if (!button) {
        if (scene_.FindObject(name)) throw CommandError("no button named " + name + " (the object has no button)");
        throw CommandError("no button named " + name);
    }
    // Asked before the click, so that a refused one fails the command and its message carries the
    // reason.
    if (const std::string why = button->WhyNotClickable(); !why.empty())
        throw CommandError(name + " cannot be clicked: " + why);
    button->Click();
}

void HeadlessDriver::Advance(const Words& words) {
    constexpr std::string_view usage = "advance SECONDS";
    ExpectCount(words, 2, usage);
    double seconds = 0;
    if (!engine::ParseFiniteNumber(words[1].text, seconds) || seconds < 0)
        Malformed(usage, Quoted(words[1].text) + " is not a number of seconds, 0 or more");
    // Whole frames: the last one may pass the target by less than a frame. The small slack keeps
    // "advance 1" at exactly fps frames despite rounding.
    const double frames = std::ceil(seconds * options_.fps - 1e-6);
    // Compared as a double, because converting one too large for long long is undefined. At 60
    // fps, 0.51 seconds come to 30.6 frames and run as 31, and 0 seconds run none.
    if (frames > static_cast<double>(kMaxFrames)) Malformed(usage, Quoted(words[1].text) + " is too long");
    RunFrames(static_cast<long long>(std::max(frames, 0.0)));
}

void HeadlessDriver::Frames(const Words& words) {
    constexpr std::string_view usage = "frames N";
    ExpectCount(words, 2, usage);
    long long count = 0;
    if (!engine::ParseWholeNumber(words[1].text, count) || count < 0)
        Malformed(usage, Quoted(words[1].text) + " is not a whole number, 0 or more");
    if (count > kMaxFrames) Malformed(usage, Quoted(words[1].text) + " is too many");
    RunFrames(count);
}

void HeadlessDriver::RunFrames(long long count) {
    // A runFrame from the options takes over the frame entirely: dt, the recording and the signal
    // check below belong to the plain loop only.
    if (options_.runFrame) {
        for (long long i = 0; i < count; ++i) options_.runFrame();
        return;
    }
    const float dt = 1.0f / static_cast<float>(options_.fps);
    for (long long i = 0; i < count; ++i) {
        // Checked before each frame, so even a run of a billion frames ends soon after a signal.
        // RunLine reports the throw, and Run then finds the signal still set.
        if (StopSignal()) throw CommandError("stopped by signal " + std::to_string(StopSignal()));
        // Recorded before it is played, with the same dt, so a frame in which Play throws is in
        // the recording too.
        if (options_.recording) options_.recording->Frame(dt);
        scene_.Play(dt);
    }
}

void HeadlessDriver::Get(const Words& words) {
    ExpectCount(words, 2, "get Class.field");
    const FieldPath path = ParseFieldPath(words[1].text);
    const engine::Component* component = FindComponent(scene_, path);
    if (!component) {
        // The causes are told apart in order: no component of the class at all, no object of that
        // name, or an object that lacks the class.
        const std::string className(path.className);
        if (!path.byObject) throw CommandError("no component of class " + className + " in the scene");
        if (!scene_.FindObject(path.objectName)) throw CommandError("no object named " + std::string(path.objectName));
        throw CommandError("the object " + std::string(path.objectName) + " has no component of class " + className);
    }
    engine::FieldInspector inspector(path.field);
    component->Inspect(inspector);
    // Inspect returns nothing itself; whether the name matched a field is read from the inspector.
    if (!inspector.found) throw CommandError(std::string(path.className) + " has no field " + std::string(path.field));
    Result(ValueText(inspector.result));
}

void HeadlessDriver::State(const Words& words) {
    ExpectCount(words, 1, "state");
    Result(JsonLine(engine::Console::State()));
}

void HeadlessDriver::PrintPrefs(const Words& words) {
    ExpectCount(words, 1, "prefs");
    Result(JsonLine(engine::Prefs::Store().ToJson()));
}

void HeadlessDriver::SetPref(std::string_view line, const Words& words) {
    constexpr std::string_view usage = "set-pref KEY int|float|string VALUE";
    // With fewer than three words the type is empty, which is not "string", so the count check
    // below reports the missing argument.
    const std::string_view type = words.size() > 2 ? words[2].text : std::string_view();
    // A string keeps its inner spaces ("2026-12-29 23:30:00"): it is the rest of the line.
    if (type != "string") ExpectCount(words, 4, usage);
    // Only the string form can still be short here: "set-pref name string" has three words, and
    // words[3] would be out of range.
    if (words.size() < 4) Malformed(usage, "missing argument");
    const std::string key(words[1].text);
    const std::string_view value = words[3].text;
    if (const std::string problem = engine::Utf8Problem(key); !problem.empty())
        throw CommandError("the key is not valid UTF-8 (" + problem + "); nothing was stored");
    if (type == "int") {
        int v = 0;
        if (!engine::ParseWholeNumber(value, v)) Malformed(usage, Quoted(value) + " is not an int");
        engine::Prefs::SetInt(key, v);
    } else if (type == "float") {
        double v = 0;
        // Checked as a double before narrowing: 1e39 is a finite double but lies beyond the
        // largest float, about 3.4e38, and converting it would be undefined.
        if (!engine::ParseFiniteNumber(value, v) || std::fabs(v) > std::numeric_limits<float>::max())
            Malformed(usage, Quoted(value) + " is not a float");
        engine::Prefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        std::string_view rest = line.substr(words[3].offset);
        // Drops trailing blanks, including those left before a comment. For "a b" and two spaces,
        // the last character kept is at 2, so 5 - 3 = 2 are removed. The rest begins with a word,
        // so the search finds something.
        rest.remove_suffix(rest.size() - (rest.find_last_not_of(" \t") + 1));
        if (const std::string problem = engine::Utf8Problem(rest); !problem.empty())
            throw CommandError("the text is not valid UTF-8 (" + problem + "); nothing was stored");
        engine::Prefs::SetString(key, std::string(rest));
    } else {
        Malformed(usage, Quoted(type) + " is not int, float or string");
    }
    // An explicit command: written now rather than at the next coalesced save.
    engine::Prefs::Flush();
    CheckSaved();
}

void HeadlessDriver::MoveClock(const Words& words) {
    constexpr std::string_view usage = "clock +SECONDS";
    ExpectCount(words, 2, usage);
    double seconds = 0;
    if (!engine::ParseFiniteNumber(words[1].text, seconds))
        Malformed(usage, Quoted(words[1].text) + " is not a number of seconds");
    try {
        engine::Clock::Advance(seconds);
    } catch (const std::out_of_range& e) {
        // Thrown anew so that the message names the amount asked for; RunLine alone would print
        // only the clock's own text.
        throw CommandError(Quoted(words[1].text) + " " + e.what());
    }
    Result(engine::Clock::ToLocalString(engine::Clock::Now()));
}

void HeadlessDriver::Debug(const Words& words) {
    if (words.size() < 2) Malformed("debug NAME ARGS...", "missing debug option");
    // Debug options are registered under two words, such as "debug add-gold". Execute looks up a
    // single word, so they are reached only through here.
    const std::string name = "debug " + std::string(words[1].text);
    if (!engine::Console::FindCommand(name)) {
        std::string known;
        for (const std::string& command : engine::Console::CommandNames())
            if (command.rfind("debug ", 0) == 0) known += (known.empty() ? "" : ", ") + command.substr(6);
        throw CommandError("unknown debug option " + std::string(words[1].text) +
                           (known.empty() ? " (none are registered)" : " (known: " + known + ")"));
    }
    // Words 0 and 1 made up the name, so in "debug add-gold 50" the arguments start at word 2.
    RunConsoleCommand(name, words, 2);
}

void HeadlessDriver::Quit(const Words& words) {
    ExpectCount(words, 1, "quit");
    // Set before the work, so later lines are refused even if quitting or saving fails.
    quitRequested_ = true;
    Finish();
    CheckSaved();
}

void HeadlessDriver::RunConsoleCommand(const std::string& name, const Words& words, std::size_t firstArgument) {
    std::vector<std::string> arguments;
    for (std::size_t i = firstArgument; i < words.size(); ++i) arguments.emplace_back(words[i].text);
    std::string result;
    try {
        // The name must be registered, since the lookup is dereferenced untested; both callers
        // have checked it just before.
        result = (*engine::Console::FindCommand(name))(arguments);
    } catch (const std::invalid_argument& e) {
        const std::string usage = engine::Console::Usage(name);
        if (usage.empty()) throw CommandError(e.what());
        Malformed(usage, e.what());
    }
    // A command with nothing to say prints no line, where Result would print an empty one.
    if (!result.empty()) Result(result);
}
