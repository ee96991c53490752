#pragma once
// Commands and state sections that the game offers to whoever drives it (the headless driver,
// the desktop debug console). The host layer only keeps the lists.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Console {
public:
    // A command gets its words after the name; it returns the result text or throws
    // std::invalid_argument / std::runtime_error with a message for the driver to print.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using StateSection = std::function<nlohmann::json()>;

    // `recorded` false: a recording of the game leaves the command out, because it only looks (at
    // the game or a window) or its effect reaches the recording another way.
    static void RegisterCommand(const std::string& name, Command command, std::string usage = {}, bool recorded = true);
    // Whether a recording keeps the registered command of that name (true for other names).
    static bool Recorded(const std::string& name);
    static const Command* FindCommand(const std::string& name);
    static std::string Usage(const std::string& name);
    static std::vector<std::string> CommandNames();

    static void RegisterState(const std::string& name, StateSection section);
    static nlohmann::json State();

    static void Clear();

private:
    struct Entry {
        Command command;
        std::string usage;
        bool recorded = true;
    };
    static std::map<std::string, Entry>& Commands();
    static std::vector<std::pair<std::string, StateSection>>& Sections();
};

}  // namespace engine
