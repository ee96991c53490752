#pragma once
// A file the player asks the program to write: the history chart, the autoplay CSV, an exported
// save, a recording, a screenshot. A mistyped path must never cost the player's progress, so
// every one of them is checked here before anything is written, and refused when it names
//  - one of the files the game keeps in its data folder (the preferences, the upgrade levels, the
//    run history, the last-seen moment, the analytics key and events, the log, the lock, a file
//    kept aside or a temporary file beside one of those), or a place inside the backup or the
//    staged files of an import: found by where the path leads once relative parts, ".." and
//    linked folders are resolved, and by the file itself (a hard link to a game file is one);
//  - an existing thing that is not a regular file: a folder, a device (replacing /dev/full would
//    take the device away), a FIFO, a socket, or a symbolic link (a save replaces the link, and a
//    stream would write through it to wherever it points).
// A new path or an existing regular file elsewhere is fine.
#include <filesystem>
#include <stdexcept>
#include <string>

class OutputPath {
public:
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Refused ("--csv /d/runs.jsonl is refused: it is the game's own run history …"),
    // `what` being the option or command that asked for the file. Checks against `dataDir` and
    // the folder the game uses by default (the player's own progress, when another is given).
    static void Check(const std::string& what, const std::filesystem::path& path, const std::filesystem::path& dataDir);
};
