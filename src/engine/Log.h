#pragma once
// Log lines are part of the game's behaviour: tests read them back through LogCapture.
// Text is formatted only when some sink takes the level.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Format.h"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual bool Accepts(LogLevel level) const { return level >= minimum; }
    virtual void Write(LogLevel level, std::string_view text) = 0;
    LogLevel minimum = LogLevel::Info;
};

class Log {
public:
    // Sinks are not owned; a sink removes itself before it goes away.
    static void AddSink(LogSink& sink);
    static void RemoveSink(LogSink& sink);
    // Inline and nearly free while no sink is attached (a benchmark, a quiet run): the hottest
    // game paths log on every pass.
    static bool Enabled(LogLevel level) { return sinkCount_ != 0 && AnySinkAccepts(level); }
    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Emit(LogLevel::Info, format, args...);
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Emit(LogLevel::Warning, format, args...);
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Emit(LogLevel::Error, format, args...);
    }

private:
    static bool AnySinkAccepts(LogLevel level);
    static inline std::size_t sinkCount_ = 0;

    template <class... Args>
    static void Emit(LogLevel level, std::string_view format, const Args&... args) {
        if (!Enabled(level)) return;
        if constexpr (sizeof...(Args) == 0) {
            Write(level, format);
        } else {
            Write(level, Format(format, args...));
        }
    }
};

// Prints "[info] text" lines to standard output, the driver's format.
class ConsoleLogSink final : public LogSink {
public:
    ConsoleLogSink();
    ~ConsoleLogSink() override;
    void Write(LogLevel level, std::string_view text) override;
};

// Appends every line to a file (the game's log in the data directory).
class FileLogSink final : public LogSink {
public:
    // The game's own log in its data folder.
    static constexpr const char* kGameLogFileName = "herodefence.log";

    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory for the lifetime of the object.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    bool ContainsSubstring(std::string_view part) const;
    std::vector<std::string> Texts() const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace engine
