#pragma once
// Whole-file reads and atomic whole-file writes in the persistent data directory. A write goes to
// a temporary file in the same folder, is synced, renamed over the old file and the folder is
// synced: a crash leaves the old file or the new one, never a torn one.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Storage {
public:
    // --data-dir, else HERODEFENCE_DATA_DIR, else $XDG_DATA_HOME/herodefence
    // (~/.local/share/herodefence). The folder is created.
    static std::filesystem::path ResolveDataDirectory(const std::string& fromOption);

    static std::string ReadAll(const std::filesystem::path& path);
    static void WriteAtomic(const std::filesystem::path& path, const std::string& contents);

    // For tests: make the next atomic write fail at a step, as a full disk or a crash would.
    enum class FailAt { Nothing, Write, Sync, Rename };
    static void FailNextWrite(FailAt step);
};

}  // namespace engine
