#pragma once
// Drives a scene with the headless command language: one command a line, `#` at the start of a
// word begins a comment, blank lines do nothing. Results are printed as "= ...", failures as
// "[error] line N: ..."; the game's own log lines reach the console through the log sinks.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/DriverView.h"
#include "engine/Scene.h"

class InputRecording;

class HeadlessDriver {
public:
    struct Options {
        int fps = 60;  // frames of 1/fps seconds, 1..1000
        // Runs one frame of 1/fps seconds; unset, the scene's own Frame. The window draws each.
        std::function<void()> runFrame = nullptr;
        // When set, hears each command that changes the game and each frame the driver runs itself
        // (with runFrame set, whoever runs the frames tells it).
        InputRecording* recording = nullptr;
    };

    HeadlessDriver(engine::Scene& scene, std::ostream& out, Options options);

    // Runs one line. Answers false when the command failed (the failure is already printed).
    bool RunLine(std::string_view line);
    // Runs lines until `quit`, the end of the input, the first failure or a stop signal, then
    // finishes. Answers the exit status: 0 when every command succeeded, the game hit no error
    // and the preferences reached the disk; 128 + the signal after a stop; 1 otherwise.
    int Run(std::istream& in);
    // Quits the scene (its components hear of it) and writes the preferences, once.
    void Finish();

    // Safe in a signal handler: the running command stops at the next frame and Run finishes.
    static void RequestStop(int signal);
    static int StopSignal();

    // What a program playing through this driver may read of the game.
    DriverView& view() { return view_; }

    bool quitRequested() const { return quitRequested_; }
    bool failed() const { return failures_ > 0; }
    int lineNumber() const { return lineNumber_; }

    // One command of a script: how it is written and what it does.
    struct CommandUse {
        const char* usage;
        const char* effect;
    };
    // The commands, for `--help` and the manual page.
    static const std::vector<CommandUse>& Commands();
    // What follows the commands in either.
    static constexpr const char* kCommandNotes =
        "Results are printed as '= ...', failures as '[error] line N: ...'. The run stops at the\n"
        "first failing command and exits with status 1; the preferences are saved either way.";
    // The command summary shown by `--help`.
    static std::string CommandHelp();

private:
    struct Word {
        std::string_view text;
        std::size_t offset;  // where it starts in the line
    };
    using Words = std::vector<Word>;

    void Execute(std::string_view line, const Words& words);
    void Result(std::string_view text);

    void Click(const Words& words);
    void Advance(const Words& words);
    void Frames(const Words& words);
    void Get(const Words& words);
    void State(const Words& words);
    void PrintPrefs(const Words& words);
    void SetPref(std::string_view line, const Words& words);
    void MoveClock(const Words& words);
    void Debug(const Words& words);
    void Quit(const Words& words);
    void RunConsoleCommand(const std::string& name, const Words& words, std::size_t firstArgument);

    void RunFrames(long long count);
    // Throw when a game sequence ended by an error since the last look, or the preferences
    // did not reach the disk.
    void CheckRunErrors();
    void CheckSaved();
    void FinishAndReport();

    engine::Scene& scene_;
    DriverView view_;
    std::ostream& out_;
    Options options_;
    int lineNumber_ = 0;
    int failures_ = 0;
    int runErrorsSeen_ = 0;
    bool quitRequested_ = false;
    bool finished_ = false;
};
