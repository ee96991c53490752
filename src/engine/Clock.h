#pragma once
// The local date and time. Tests and the headless driver move it by hand.
#include <chrono>
#include <string>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Advance(double seconds);
    static void Set(TimePoint fixed);  // stops the clock at `fixed` (then moved by Advance only)
    static void Reset();               // back to the system clock
    // "2026-12-29 23:30:00" in local time, and back.
    static std::string ToLocalString(TimePoint t);
    static bool ParseLocalString(const std::string& text, TimePoint& out);
};

}  // namespace engine
