#include "engine/Clock.h"

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

namespace engine {
namespace {
std::optional<Clock::TimePoint> gFixed;
std::chrono::system_clock::duration gOffset{};
}  // namespace

Clock::TimePoint Clock::Now() { return (gFixed ? *gFixed : std::chrono::system_clock::now()) + gOffset; }

void Clock::Advance(double seconds) {
    gOffset += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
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
    local.tm_isdst = -1;
    const std::time_t tt = std::mktime(&local);
    if (tt == -1) return false;
    out = std::chrono::system_clock::from_time_t(tt);
    return true;
}

}  // namespace engine
