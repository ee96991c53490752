#pragma once
// One program at a time owns a data folder: two that read and replace the same files at once
// (the game saving while an import puts its files in place, two imports) leave a folder of both.
// The owner holds an advisory flock on "herodefence.lock" in the folder for as long as it runs;
// the kernel lets go of it when the process ends however it ends, so a killed program never
// leaves the folder locked. The holder writes its process id and what it is doing into the file,
// so that the program that has to wait can say who holds the folder.
//
// Within one process the lock nests: the program takes the folder for its whole run, and the
// parts that must never run without it (an import, the recovery of one) take it again for
// themselves at no cost, so that they are safe however they are called.
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// Another program holds the folder; the text names it.
class DataFolderBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* kFileName = "herodefence.lock";
    // How long a second program waits for the first to end before it gives up: an import or an
    // export takes well under this, a game session far longer.
    static constexpr std::chrono::milliseconds kPatience{2000};

    // Takes the folder for `program` ("the game", "an import of save.json"). While another holds
    // it, waits up to `patience`, then throws DataFolderBusy naming the holder and its process id.
    // Where the lock file cannot be made or locked at all (a read-only folder, a file system
    // without locks) it warns and goes on without the lock.
    DataFolderLock(const std::filesystem::path& folder, const std::string& program,
                   std::chrono::milliseconds patience = kPatience);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // False when the folder could not be locked (see above).
    bool held() const { return held_; }

    // Who holds the folder by what its lock file says: "an import of save.json (process 4242)",
    // or a plain description when the file says nothing (its holder is just starting).
    static std::string HolderOf(const std::filesystem::path& folder);

private:
    std::filesystem::path folder_;
    // The lock file as the process-wide table of held locks knows it (device, inode).
    std::pair<unsigned long long, unsigned long long> key_{};
    bool held_ = false;
};

}  // namespace engine
