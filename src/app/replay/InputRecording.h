#pragma once
// Writes a recording of a run: what it started from and every input with the frame it came
// before, so that Replay plays the run again headless and ends in the same state. One JSON
// object a line:
//   {"recording": "herodefence", "version": 1, "seed": 7, "content": "…", "fps": 60,
//    "clock": <start, ns since 1970>, "clockFollowsFrames": false, "files": {"prefs.json": "<base64>" | null, …}}
//   {"frames": 120}                         120 frames of 1/fps seconds
//   {"us": [16712, 17003, …]}               frames of these lengths in microseconds (the window's real
//                                           frame times, which a recorded window takes in whole microseconds)
//   {"dts": [0.0123456789, …]}              frames of other lengths, in seconds
//   {"frame": 120, "command": "click MenuStartButton"}    a driver command that changes the game
//   {"frame": 130, "click": "SkillButtonArcher", "nth": 0} a press in the window on that button
//   {"frame": 131, "key": 32, "name": "Space"}           a key in the window (its SDL key code)
//   {"frame": 150, "focus": false}                     the window lost the focus
//   {"frame": 200, "clock": 3.5}            real time the capped frames did not count
//   {"end": 900}                            the last line: the number of frames
// While recording, the local clock is the run's own: it starts at the recorded moment and moves
// only by `clock` commands and, in the window, with the frames' real time.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

class InputRecording {
public:
    // The game's files of the data directory as a run found them: a name and its bytes, or none.
    using Files = std::map<std::string, std::optional<std::string>>;

    struct Start {
        std::uint64_t seed = 0;
        std::string content;  // ContentIdentity of the assets
        int fps = 60;
        engine::Clock::TimePoint clock;
        bool clockFollowsFrames = false;  // the window's clock moves with real time
        Files files;
    };

    // Creates `file` and writes the start; throws std::runtime_error naming the file.
    InputRecording(const std::filesystem::path& file, const Start& start);
    // Ends the recording when End was not called.
    ~InputRecording();
    InputRecording(const InputRecording&) = delete;
    InputRecording& operator=(const InputRecording&) = delete;

    // Before each frame runs, with its length; moves the clock with it when it follows frames.
    void Frame(float dt);
    // A real frame time in whole microseconds, the form that keeps a recording small; and back.
    static float WholeMicroseconds(double seconds);
    static float FromMicroseconds(long long microseconds);
    // Real time that passed without frames counting it (a stall longer than a frame may be).
    void MoveClock(double seconds);
    // A driver command, after it ran; those that only look (get, state, ...) are left out.
    void Command(std::string_view line, std::string_view name);
    void Click(const engine::Scene& scene, const engine::ui::Button& button);
    void Key(int code, std::string_view name);
    // The window gained or lost the focus (the game saves on the way out).
    void Focus(bool focused);
    // Writes the end line and closes. Answers whether every line reached the file; when not,
    // error() says why.
    bool End();
    const std::string& error() const { return error_; }

    // The game's own files of `dataDir` (those a save holds); throws engine::StorageError.
    static Files ReadStartFiles(const std::filesystem::path& dataDir);
    // Puts `files` into `dataDir` (absent ones are not created); throws engine::StorageError.
    static void WriteStartFiles(const Files& files, const std::filesystem::path& dataDir);
    // A button by the name of its object and its place among the buttons of that name.
    static int PlaceAmongNamesakes(const engine::Scene& scene, const engine::ui::Button& button);
    static engine::ui::Button* FindNamesake(const engine::Scene& scene, std::string_view name, int place);

    static constexpr const char* kMarker = "herodefence";
    static constexpr int kVersion = 1;

private:
    void FlushFrames();
    void WriteLine(const std::string& line);

    std::string file_;
    std::ofstream out_;
    float fixedDt_;
    bool clockFollowsFrames_;
    long long frame_ = 0;
    // Frames not written yet, of one kind at a time: of 1/fps, of whole microseconds, of other lengths.
    long long fixedFrames_ = 0;
    std::vector<long long> variedMicroseconds_;
    std::vector<float> variedDts_;
    bool ended_ = false;
    std::string error_;
};
