/*
 * Passes each log line to the registered sinks in the order they were added, asking each one
 * whether it accepts the level. The list holds plain pointers and owns nothing: the sinks here add
 * themselves when built and leave when destroyed. No lock guards it, so logging and sink changes
 * must not overlap across threads.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {
std::vector<LogSink*>& Sinks() {
    // Built on first use, so a sink that is itself a static object finds the list ready and is
    // destroyed before it.
    static std::vector<LogSink*> sinks;
    return sinks;
}
}  // namespace

// Returns whole literals, because the sinks print data() with %s and need the closing null byte.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::AddSink(LogSink& sink) {
    Sinks().push_back(&sink);
    sinkCount_ = Sinks().size();
}

void Log::RemoveSink(LogSink& sink) {
    // Drops every entry of this sink, and does nothing if it was not added.
    std::erase(Sinks(), &sink);
    sinkCount_ = Sinks().size();
}

bool Log::AnySinkAccepts(LogLevel level) {
    for (const LogSink* s : Sinks())
        if (s->Accepts(level)) return true;
    return false;
}

void Log::Write(LogLevel level, std::string_view text) {
    // Walks the live list, so a sink must not add or remove sinks while it is being called.
    for (LogSink* s : Sinks())
        if (s->Accepts(level)) s->Write(level, text);
}

ConsoleLogSink::ConsoleLogSink() { Log::AddSink(*this); }
ConsoleLogSink::~ConsoleLogSink() { Log::RemoveSink(*this); }
void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    std::printf("[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    // Throws before registering: the destructor does not run after a failed constructor, so the
    // list would keep a dead pointer.
    if (!file_) throw std::runtime_error("cannot open the log file " + path + ": " + std::strerror(errno));
    Log::AddSink(*this);
}
FileLogSink::~FileLogSink() {
    Log::RemoveSink(*this);
    if (file_) std::fclose(file_);
}
void FileLogSink::Write(LogLevel level, std::string_view text) {
    std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    std::fflush(file_);
}

LogCapture::LogCapture() { Log::AddSink(*this); }
LogCapture::~LogCapture() { Log::RemoveSink(*this); }
void LogCapture::Write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
// Counts lines whose whole text matches, at any level.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}
bool LogCapture::ContainsSubstring(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}
std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

}  // namespace engine
