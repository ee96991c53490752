#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The name of an animator's trigger, kept as its number in the one table of every trigger name
// set so far: trigger names are few and shared by every animator, and a wave holds an animator
// per enemy. Reads as the name; number 0 is "", no trigger.
class TriggerName {
public:
    TriggerName() = default;
    // The name's number, the name added to the table when it is new.
    static TriggerName Of(std::string_view name);
    // The name's number when some animator has set it, else none.
    static std::optional<TriggerName> Find(std::string_view name);

    std::uint16_t id() const { return id_; }
    const std::string& str() const;
    operator const std::string&() const { return str(); }

    friend bool operator==(TriggerName a, TriggerName b) { return a.id_ == b.id_; }
    friend bool operator==(TriggerName a, std::string_view b) { return a.str() == b; }

private:
    explicit TriggerName(std::uint16_t id) : id_(id) {}
    std::uint16_t id_ = 0;
};

std::ostream& operator<<(std::ostream& out, TriggerName name);

}  // namespace engine
