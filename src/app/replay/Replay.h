#pragma once
// Plays a recording (see InputRecording) headless: the scene is built from the recorded start
// (seed, frame rate, clock, the game's files), then every frame and input is applied in order.
// The whole file is checked before anything runs: a torn or misshapen line, or a value past what
// the game can play (a clock outside 1970 to 2262, more frames than weeks of play, a frame
// longer than 10 s), is refused naming the file, the line and the field.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/replay/InputRecording.h"
#include "engine/Scene.h"

class Replay {
public:
    // The recording cannot be played; the message names the file.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The data directory a replay plays in, so that it never touches a player's files: the
    // folder given when it is new or empty, else a fresh temporary one, removed at the end (and
    // at the next replay, when a crash or a kill left it).
    class Folder {
    public:
        explicit Folder(const std::optional<std::string>& given);
        ~Folder();
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        const std::filesystem::path& path() const { return path_; }

    private:
        std::filesystem::path path_;
        bool temporary_ = false;
    };

    // Reads and checks the whole file; throws Refused.
    static Replay Load(const std::filesystem::path& file);
    // The most a recording may hold: its start files at their largest, and lines for weeks of play.
    static std::size_t MostBytes();

    const InputRecording::Start& start() const { return start_; }
    // Throws Refused when the recording was made with other content than `content`.
    void CheckContent(const std::string& content) const;
    // Puts the recorded start files into `dataDir` (absent ones are not created).
    void WriteStartFiles(const std::filesystem::path& dataDir) const;
    // Plays every frame and input on `scene`, built and started from the recorded start; then
    // prints the final state as the driver's `state` does and quits the scene. `pressKey` is the
    // window's key handling. Answers the exit status: 0, or 1 when an input failed or the game
    // hit an error.
    int Play(engine::Scene& scene, std::ostream& out, const std::function<bool(int key)>& pressKey) const;

    long long frameCount() const { return frames_; }
    std::size_t inputCount() const;

private:
    struct Entry {
        enum class Kind { Frames, Dts, Command, Click, Key, Clock, Focus } kind;
        int line = 0;
        long long count = 0;  // frames; the button's place among its namesakes; a key code
        std::vector<float> dts;
        std::string text;  // command line, button name
        double seconds = 0;
        bool focused = false;
    };

    explicit Replay(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void Refuse(int line, const std::string& why) const;
    void ReadHeader(const std::string& text);
    void ReadEntry(int line, const std::string& text, bool& ended);
    void RunFrame(engine::Scene& scene, float dt) const;

    std::string file_;
    InputRecording::Start start_;
    std::vector<Entry> entries_;
    long long frames_ = 0;
};
