/*
 * Keeps two process-wide registries, commands by name and state sections in order of registration,
 * and answers lookups from them. Both are built on first use, so code that registers during static
 * initialisation finds them ready.
 */
#include "engine/Console.h"

#include <algorithm>

namespace engine {

std::map<std::string, Console::Entry>& Console::Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}

std::vector<std::pair<std::string, Console::StateSection>>& Console::Sections() {
    static std::vector<std::pair<std::string, StateSection>> sections;
    return sections;
}

void Console::RegisterCommand(const std::string& name, Command command, std::string usage, bool recorded) {
    // A name registered again has its whole entry replaced: command, usage and flag.
    Commands()[name] = {std::move(command), std::move(usage), recorded};
}

bool Console::Recorded(const std::string& name) {
    const auto it = Commands().find(name);
    return it == Commands().end() || it->second.recorded;
}

const Console::Command* Console::FindCommand(const std::string& name) {
    const auto it = Commands().find(name);
    // Points into the map's own entry: other registrations leave it valid, Clear does not.
    return it == Commands().end() ? nullptr : &it->second.command;
}

std::string Console::Usage(const std::string& name) {
    const auto it = Commands().find(name);
    return it == Commands().end() ? std::string() : it->second.usage;
}

std::vector<std::string> Console::CommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, e] : Commands()) names.push_back(name);
    return names;
}

void Console::RegisterState(const std::string& name, StateSection section) {
    auto& s = Sections();
    // A known name keeps its place and only its function changes.
    const auto it = std::find_if(s.begin(), s.end(), [&](const auto& p) { return p.first == name; });
    if (it != s.end())
        it->second = std::move(section);
    else
        s.emplace_back(name, std::move(section));
}

nlohmann::json Console::State() {
    nlohmann::json state = nlohmann::json::object();
    // Sections run afresh on each call. One that registers a new section from here could
    // reallocate the vector being walked.
    for (const auto& [name, section] : Sections()) state[name] = section();
    return state;
}

void Console::Clear() {
    Commands().clear();
    Sections().clear();
}

}  // namespace engine
