#pragma once
// Errors that ended part of the running game (a timed sequence) instead of reaching a caller:
// each is logged and counted, so that whoever drives the game can report the run as failed
// rather than carry on as if the wave had spawned.
#include <string>
#include <string_view>

namespace engine {

class RunErrors {
public:
    static void Report(std::string_view text);
    static int Count() { return count_; }
    static const std::string& Last() { return last_; }

private:
    static inline int count_ = 0;
    static inline std::string last_;
};

}  // namespace engine
