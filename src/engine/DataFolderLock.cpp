#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kRetrySpacing{50};

using Key = std::pair<unsigned long long, unsigned long long>;

// The locks this process holds, by lock file: a second lock of the same folder in the same
// process shares the first (two descriptors of one file would shut each other out).
struct Held {
    int fd = -1;
    int users = 0;
};
std::mutex gHeldMutex;
std::map<Key, Held> gHeld;

// The lock file itself is never removed: a program that opened it just before would then lock a
// file nobody else sees. O_NOFOLLOW: a link put in its place is not followed to some other file.
int OpenLockFile(const std::filesystem::path& path, int& err) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A file another user made, or a folder the player may only read: a read-only descriptor
    // locks as well.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    err = fd < 0 ? errno : 0;
    return fd;
}

bool TryLock(int fd, int& err) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        err = errno;
        return false;
    }
}

// "<pid> <what the program is doing>\n", written over whatever an earlier holder left.
void WriteHolder(int fd, const std::string& program) {
    const std::string text = std::to_string(::getpid()) + " " + program + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    if (::pwrite(fd, text.data(), text.size(), 0) < 0) {
        // A read-only descriptor: the folder is locked all the same, only unnamed.
    }
}

void WarnUnlocked(const std::filesystem::path& folder, int err) {
    Log::Warning(
        "The data folder {0} cannot be locked ({1}: {2}); another herodefence using it at the same time would not "
        "be noticed",
        folder.string(), (folder / DataFolderLock::kFileName).string(), std::string(std::strerror(err)));
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, const std::string& program,
                               std::chrono::milliseconds patience)
    : folder_(folder) {
    int err = 0;
    int fd = OpenLockFile(folder / kFileName, err);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) != 0) {
        err = errno;
        ::close(std::exchange(fd, -1));
    }
    if (fd < 0) {
        WarnUnlocked(folder, err);
        return;
    }
    key_ = {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};

    const std::lock_guard<std::mutex> guard(gHeldMutex);
    if (const auto it = gHeld.find(key_); it != gHeld.end()) {
        ::close(fd);
        ++it->second.users;
        held_ = true;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool waited = false;
    while (!TryLock(fd, err)) {
        if (err != EWOULDBLOCK) {
            ::close(fd);
            WarnUnlocked(folder, err);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw DataFolderBusy("the data folder " + folder.string() + " is in use by " + HolderOf(folder) +
                                 "; one program at a time uses a data folder: try again once it has ended, or "
                                 "give another --data-dir");
        }
        if (!waited)
            Log::Info("The data folder {0} is in use by {1}; waiting for it", folder.string(), HolderOf(folder));
        waited = true;
        std::this_thread::sleep_for(kRetrySpacing);
    }
    WriteHolder(fd, program);
    gHeld[key_] = Held{fd, 1};
    held_ = true;
}

DataFolderLock::~DataFolderLock() {
    if (!held_) return;
    const std::lock_guard<std::mutex> guard(gHeldMutex);
    const auto it = gHeld.find(key_);
    if (it == gHeld.end() || --it->second.users > 0) return;
    // Emptied while still held: a program that reads it after this finds no stale name.
    if (::ftruncate(it->second.fd, 0) != 0) {
        // Only the name goes stale; the lock ends with the close all the same.
    }
    ::close(it->second.fd);
    gHeld.erase(it);
}

std::string DataFolderLock::HolderOf(const std::filesystem::path& folder) {
    constexpr const char* kUnnamed = "another herodefence program";
    const int fd = ::open((folder / kFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return kUnnamed;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return kUnnamed;
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    long long pid = 0;
    const auto [afterPid, ec] = std::from_chars(text.data(), text.data() + text.size(), pid);
    const std::size_t space = static_cast<std::size_t>(afterPid - text.data());
    const std::size_t end = text.find('\n');
    if (ec != std::errc() || pid <= 0 || space >= text.size() || text[space] != ' ' || end == std::string_view::npos ||
        end <= space + 1)
        return kUnnamed;
    return "another herodefence: " + std::string(text.substr(space + 1, end - space - 1)) + " (process " +
           std::to_string(pid) + ")";
}

}  // namespace engine
