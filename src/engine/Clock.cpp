/*
 * Supplies the game's time as a base plus an offset, and converts time points to and from local
 * date text. The base is the system clock unless Set has fixed it; Advance changes only the
 * offset, and Set and Reset clear it. The two text formats differ in strictness:
 * ParseGeneralString checks every field and the end of the text itself, while ParseLocalString
 * relies on std::get_time. Both parsers leave the output untouched when they fail.
 */
#include "engine/Clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {
// Both are process-wide and taken together by Now: fixed at 12:00 and advanced by 60 seconds, the
// clock reads 12:01 and stays there.
std::optional<Clock::TimePoint> gFixed;
std::chrono::system_clock::duration gOffset{};

using Seconds = std::chrono::duration<double>;
// A day short of the end, so that rounding a move to clock ticks cannot pass it.
constexpr double kLatest = Seconds(Clock::TimePoint::max().time_since_epoch()).count() - 86400.0;
}  // namespace

bool Clock::Holds(TimePoint t) {
    const double seconds = Seconds(t.time_since_epoch()).count();
    return seconds >= 0 && seconds <= kLatest;
}

Clock::TimePoint Clock::Now() { return (gFixed ? *gFixed : std::chrono::system_clock::now()) + gOffset; }

void Clock::Advance(double seconds) {
    // The target is checked before the offset changes, so a refused move leaves the clock as it
    // was. The negated condition also refuses NaN, for which both comparisons are false.
    const double target = Seconds(Now().time_since_epoch()).count() + seconds;
    if (!(target >= 0 && target <= kLatest))
        throw std::out_of_range("moves the clock outside the years it can hold (1970 to 2262)");
    gOffset += std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(seconds));
}

void Clock::Set(TimePoint fixed) {
    gFixed = fixed;
    gOffset = {};
}

void Clock::Reset() {
    gFixed.reset();
    gOffset = {};
}

std::string Clock::ToLocalString(TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

bool Clock::ParseLocalString(const std::string& text, TimePoint& out) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return false;
    // A negative value lets mktime decide whether daylight saving applies on that date; 0 would
    // force standard time.
    local.tm_isdst = -1;
    const std::time_t tt = std::mktime(&local);
    // mktime reports failure as -1, so the one second before the epoch is refused too.
    if (tt == -1) return false;
    out = std::chrono::system_clock::from_time_t(tt);
    return true;
}

namespace {

// Reads an unsigned number of `minDigits` to `maxDigits` digits at `pos`, then the separator
// `after` (none when 0).
bool ReadField(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, char after, int& out) {
    const std::size_t start = pos;
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' &&
           text[pos] <= '9')
        ++pos;
    if (pos - start < static_cast<std::size_t>(minDigits)) return false;
    // Cannot overflow an int, since the callers allow at most four digits.
    std::from_chars(text.data() + start, text.data() + pos, out);
    if (after == 0) return true;
    if (pos >= text.size() || text[pos] != after) return false;
    ++pos;
    return true;
}

// 2000 and 2024 are leap years; 1900 is not, being divisible by 100 but not by 400.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be known to lie in 1 to 12, because it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Writes month, day, four-digit year and a 24-hour time in local time, in the form
// ParseGeneralString reads. Fractions of a second are dropped.
std::string Clock::ToGeneralString(TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

bool Clock::ParseGeneralString(std::string_view text, TimePoint& out) {
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // Month, day and hour may have one digit; minutes and seconds need two. "7/4/2024 9:05:00" is
    // read and "7/4/2024 9:5:00" is not. The final test refuses anything after the seconds.
    if (!ReadField(text, pos, 1, 2, '/', month) || !ReadField(text, pos, 1, 2, '/', day) ||
        !ReadField(text, pos, 4, 4, ' ', year) || !ReadField(text, pos, 1, 2, ':', hour) ||
        !ReadField(text, pos, 2, 2, ':', minute) || !ReadField(text, pos, 2, 2, 0, second) || pos != text.size())
        return false;
    // mktime would quietly turn February 30 into a day in March, so the ranges are checked first.
    // The month test must stay ahead of DaysInMonth, which indexes by it.
    if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t tt = std::mktime(&local);
    if (tt == -1) return false;
    out = std::chrono::system_clock::from_time_t(tt);
    return true;
}

}  // namespace engine
