#pragma once
// Runs the real herodefence program with arguments and collects what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// A shell command line, its standard error with its output, nothing on its input.
inline Outcome RunShell(const std::string& line) {
    const std::string command = line + " 2>&1 < /dev/null";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

inline Outcome RunProgram(const std::string& arguments, const std::string& environment = "") {
    return RunShell(environment + " '" HERODEFENCE_BINARY "' " + arguments);
}

// The "= ..." result lines a headless run printed, in order, without the "= ".
inline std::vector<std::string> ResultLines(const std::string& output) {
    std::vector<std::string> results;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("= ", 0) == 0) results.push_back(line.substr(2));
    return results;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace test
