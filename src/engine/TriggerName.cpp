/*
 * Interns trigger names in one process-wide table, so that a name is carried as a 16-bit index and
 * two names compare as integers. Entries are only ever appended, which keeps every number handed
 * out valid until exit.
 */
#include "engine/TriggerName.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
// Never destroyed, like the other process-wide tables.
std::vector<std::string>& Names() {
    static std::vector<std::string>& names = *new std::vector<std::string>{""};
    return names;
}
}  // namespace

TriggerName TriggerName::Of(std::string_view name) {
    if (const std::optional<TriggerName> known = Find(name)) return *known;
    std::vector<std::string>& names = Names();
    // With 65535 names one more still fits, as number 65535; with 65536 the next number would wrap
    // to 0, the empty name.
    if (names.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("more animator trigger names than an animator can tell apart");
    names.emplace_back(name);
    return TriggerName(static_cast<std::uint16_t>(names.size() - 1));
}

std::optional<TriggerName> TriggerName::Find(std::string_view name) {
    const std::vector<std::string>& names = Names();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return TriggerName(static_cast<std::uint16_t>(it - names.begin()));
}

const std::string& TriggerName::str() const { return Names()[id_]; }

std::ostream& operator<<(std::ostream& out, TriggerName name) { return out << name.str(); }

}  // namespace engine
