#pragma once
// The local date and time. Tests and the headless driver move it by hand.
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Moves the clock by `seconds`. A move that is not finite or would take the clock outside
    // the years it can hold (1970 to 2262) throws std::out_of_range and moves nothing.
    static void Advance(double seconds);
    // Whether `t` is within the years the clock can hold, those Advance moves it in.
    static bool Holds(TimePoint t);
    static void Set(TimePoint fixed);  // stops the clock at `fixed` (then moved by Advance only)
    static void Reset();               // back to the system clock
    // "2026-12-29 23:30:00" in local time, and back.
    static std::string ToLocalString(TimePoint t);
    static bool ParseLocalString(const std::string& text, TimePoint& out);
    // The invariant culture's general form of a local date and time, "12/29/2026 23:30:00"
    // (short date, long time, whole seconds), the same on every machine; and back. Parsing
    // accepts one- or two-digit months, days and hours and rejects anything else, including
    // impossible dates and trailing text.
    static std::string ToGeneralString(TimePoint t);
    static bool ParseGeneralString(std::string_view text, TimePoint& out);
};

}  // namespace engine
