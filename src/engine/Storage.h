#pragma once
// Whole-file reads and atomic whole-file writes in the persistent data directory. A write goes to
// a temporary file in the same folder, is synced, renamed over the old file and the folder is
// synced: a crash leaves the old file or the new one, never a torn one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// Names the file and the real cause ("Permission denied", "it is a folder, not a file").
class StorageError : public std::runtime_error {
public:
    StorageError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    // The errno behind the failure, 0 when there is none (a folder in place of a file).
    int code() const { return code_; }

private:
    int code_;
};

class Storage {
public:
    // --data-dir, else HERODEFENCE_DATA_DIR, else $XDG_DATA_HOME/herodefence
    // (~/.local/share/herodefence). The folder is created.
    static std::filesystem::path ResolveDataDirectory(const std::string& fromOption);
    // The folder the game uses when no --data-dir is given, without making it; empty when the
    // environment names none.
    static std::filesystem::path DefaultDataDirectory();

    // Every read stops at a size fitting the kind of file: a device, a link to one or a file
    // grown by accident would otherwise be read until memory runs out. What the game keeps and
    // reads passes its own limit; this one is for the rest (the game's content, tests).
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;
    static std::string ReadAll(const std::filesystem::path& path, std::size_t most = kMostBytes);
    // Nothing when the file does not exist; throws StorageError when it exists but cannot be read
    // or holds more than `most` bytes.
    static std::optional<std::string> ReadIfExists(const std::filesystem::path& path, std::size_t most = kMostBytes);
    // "64 MiB", "4 KiB", "100 bytes".
    static std::string SizeText(std::size_t bytes);
    // The new file keeps the mode of the one it replaces (0644 for a new one, less the umask).
    static void WriteAtomic(const std::filesystem::path& path, const std::string& contents);
    // Moves `staged` over `path` in one rename (both in the same folder tree of one disk) and syncs
    // the folder; throws StorageError naming both.
    static void Replace(const std::filesystem::path& staged, const std::filesystem::path& path);
    // Renames a file that could not be used out of the way, to "<name>.corrupt-<seconds since
    // 1970>" (with "-<n>" added when that name is taken: never over an earlier kept file), so that
    // the player's data in it survives the next save. Answers the new path; throws StorageError
    // when the file cannot be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
    // Appends to the file, creating it; throws StorageError when not all of `text` got there,
    // after cutting off the part that did (the file ends as it did before).
    static void Append(const std::filesystem::path& path, const std::string& text);

    // Removes the temporary files that interrupted writes of `path` left beside it
    // ("<name>.tmp-<pid>-<n>" of a process that is no longer running) and no other file. Logs
    // and answers how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
    // Whether a process of that id runs (this one included), so that what it left is its own.
    static bool ProcessRunning(int pid);

    // Hears of every change that reached the data directory (a write, a replacement, an append,
    // a file kept aside): a browser keeps the folder in memory until it is told to store it.
    using ChangeListener = void (*)();
    static void SetChangeListener(ChangeListener listener);

    // For tests: make the next `times` writes (every one, for a negative count) fail at a step,
    // as a full disk or an I/O error would; appends fail at Write. FailAt::Nothing ends it.
    enum class FailAt { Nothing, Write, Sync, Rename };
    static void FailNextWrite(FailAt step, int times = 1);
};

}  // namespace engine
