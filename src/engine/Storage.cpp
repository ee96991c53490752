/*
 * Reads whole files under a size cap and changes files so that a failure reaches the caller as a
 * StorageError. Descriptors sit in a FileHandle, so a throw still closes them. WriteAtomic names
 * its temporary file after the process and a counter, and TemporaryOwner parses that same pattern
 * for RemoveStaleTemporaries, so the two must change together. Writes, replacements, appends and
 * files kept aside call Changed only once they have succeeded. Failures injected for tests share
 * one step and one count, which Take uses up.
 */
#include "engine/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {
Storage::FailAt gFailAt = Storage::FailAt::Nothing;
// Failures still to come: 0 for none, negative for no end, since Take counts down only positive
// values.
int gFailTimes = 0;
Storage::ChangeListener gChangeListener = nullptr;

void Changed() {
    if (gChangeListener) gChangeListener();
}

std::string ErrorText(int err) { return std::strerror(err); }

// Answers whether this step must fail now and uses up one failure. With a count of 2, the first
// call leaves 1 and the second reaches 0 and clears the step, so the third answers false.
bool Take(Storage::FailAt step) {
    if (gFailAt != step || gFailTimes == 0) return false;
    if (gFailTimes > 0 && --gFailTimes == 0) gFailAt = Storage::FailAt::Nothing;
    return true;
}

// Makes a rename in the folder last through a crash, as syncing the file alone does not cover its
// directory entry. Errors are ignored: by then the rename has already happened.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Closes the descriptor on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    // Closes now and answers the errno of a failed close, else 0.
    int Close() {
        // The member becomes -1 before the result is known, so the destructor cannot close the
        // same number again after it may have gone to another file.
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all of `text`; answers 0 or the errno of the failure.
int WriteFully(int fd, const std::string& text) {
    // One write may take only part of the text, so the loop goes on from the count reached. The
    // injected failure is asked for on each pass, which means an empty text never meets it.
    std::size_t written = 0;
    while (written < text.size()) {
        if (Take(Storage::FailAt::Write)) return ENOSPC;
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// "prefs.json.tmp-1234-7": the process id of a temporary file of `name`, or 0.
pid_t TemporaryOwner(const std::string& fileName, const std::string& name) {
    const std::string prefix = name + ".tmp-";
    if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* begin = fileName.data() + prefix.size();
    const char* end = fileName.data() + fileName.size();
    long long pid = 0;
    // The number is read as signed, so "prefs.json.tmp--5-1" parses as -5 and is turned down by
    // the check for a positive id.
    auto [afterPid, ec] = std::from_chars(begin, end, pid);
    if (ec != std::errc() || afterPid == begin || afterPid == end || *afterPid != '-' || pid <= 0) return 0;
    unsigned long long counter = 0;
    const char* counterStart = afterPid + 1;
    auto [afterCounter, ec2] = std::from_chars(counterStart, end, counter);
    // The counter must run to the end of the name: "prefs.json.tmp-1234-7x" is not taken for a
    // temporary file.
    if (ec2 != std::errc() || afterCounter == counterStart || afterCounter != end) return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

void Storage::SetChangeListener(ChangeListener listener) { gChangeListener = listener; }

// Signal 0 delivers nothing and only checks that the process exists; EPERM means it does but
// belongs to someone else. Ids of 0 and below must be answered before kill, which would take them
// for process groups.
bool Storage::ProcessRunning(int pid) {
    // No id is taken as a running one: only what a known process left is ever removed.
    return pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

void Storage::FailNextWrite(FailAt step, int times) {
    gFailAt = step;
    gFailTimes = step == FailAt::Nothing ? 0 : times;
}

std::filesystem::path Storage::DefaultDataDirectory() {
    // A variable set to an empty string counts as unset, and the next choice is tried.
    if (const char* env = std::getenv("HERODEFENCE_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "herodefence";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "herodefence";
    return {};
}

std::filesystem::path Storage::ResolveDataDirectory(const std::string& fromOption) {
    const std::filesystem::path dir = fromOption.empty() ? DefaultDataDirectory() : std::filesystem::path(fromOption);
    if (dir.empty()) throw StorageError("no data directory: give --data-dir or set HERODEFENCE_DATA_DIR");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code decides, not the return value, which is also false when the folder was
    // already there.
    if (ec) throw StorageError("cannot create data directory " + dir.string() + ": " + ec.message(), ec.value());
    return dir;
}

std::optional<std::string> Storage::ReadIfExists(const std::filesystem::path& path, std::size_t most) {
    const auto fail = [&](const std::string& why, int err) -> StorageError {
        return StorageError("cannot read " + path.string() + ": " + why, err);
    };
    const auto tooLarge = [&] {
        return fail("it holds more than " + SizeText(most) + ", more than a file of its kind ever holds", EFBIG);
    };
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw fail(ErrorText(errno), errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) throw fail(ErrorText(errno), errno);
    // Opening a folder for reading can succeed, so it is told apart here, before any read.
    if (S_ISDIR(info.st_mode)) throw fail("it is a folder, not a file", EISDIR);
    std::string text;
    if (S_ISREG(info.st_mode)) {
        // A regular file that is too large is refused before memory is reserved for it. The loop
        // below still checks, as the file may grow meanwhile.
        if (static_cast<std::uintmax_t>(info.st_size) > most) throw tooLarge();
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    // A device or a pipe says nothing of its size: it is read up to one byte past the limit.
    char buffer[65536];
    for (;;) {
        // The text never exceeds the limit here, so the subtraction cannot wrap. With a limit of
        // 100 and 100 bytes held, room is 1: a read of 0 ends the file, a read of 1 proves it too
        // large.
        const std::size_t room = most - text.size() + 1;
        const ssize_t n = ::read(file.get(), buffer, std::min(sizeof buffer, room));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fail(ErrorText(errno), errno);
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > most) throw tooLarge();
    }
    return text;
}

std::string Storage::SizeText(std::size_t bytes) {
    // Only exact multiples use the larger unit, so nothing is rounded: 1049600 bytes gives "1025
    // KiB" and 1536 gives "1536 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::filesystem::path Storage::KeepAside(const std::filesystem::path& path) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path.string() + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::path kept = base;
    // A rename would silently replace an existing file, so a free name is looked for first: with
    // the base and "-1" taken, the file becomes "-2".
    for (int n = 1; std::filesystem::exists(kept, ec); ++n) kept = base + "-" + std::to_string(n);
    std::filesystem::rename(path, kept, ec);
    if (ec) throw StorageError("cannot move " + path.string() + " aside: " + ec.message(), ec.value());
    Changed();
    return kept;
}

std::string Storage::ReadAll(const std::filesystem::path& path, std::size_t most) {
    auto text = ReadIfExists(path, most);
    if (!text) throw StorageError("cannot read " + path.string() + ": " + ErrorText(ENOENT), ENOENT);
    return std::move(*text);
}

void Storage::WriteAtomic(const std::filesystem::path& path, const std::string& contents) {
    // Keeps apart the temporary names of several writes within one process; the process id keeps
    // apart those of different processes.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.parent_path();
    const std::filesystem::path temp =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Drops the temporary file before throwing. The errno comes in by value, so the unlink cannot
    // change what is reported.
    const auto fail = [&](const std::string& what, int err) {
        ::unlink(temp.c_str());
        throw StorageError("cannot write " + path.string() + ": " + what + (err ? ": " + ErrorText(err) : ""), err);
    };

    // The player may have made the file private (or shared): a save keeps that.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;

    FileHandle file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.get() < 0) fail("cannot create a temporary file in " + (folder.empty() ? "." : folder.string()), errno);
    // The mode given to open is narrowed by the umask, so the old one is set explicitly. The mask
    // drops the file type bits: 0100600 becomes 0600.
    if (replacing && ::fchmod(file.get(), old.st_mode & 07777) != 0) fail("cannot keep the file's permissions", errno);
    if (const int err = WriteFully(file.get(), contents)) fail("write failed", err);
    errno = 0;
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // an incomplete file. An injected failure skips the real call and reports EIO.
    if (Take(FailAt::Sync) ? (errno = EIO, true) : ::fsync(file.get()) != 0) fail("sync failed", errno ? errno : EIO);
    if (const int err = file.Close()) fail("close failed", err);
    errno = 0;
    if (Take(FailAt::Rename) ? (errno = EIO, true) : ::rename(temp.c_str(), path.c_str()) != 0)
        fail("rename failed", errno ? errno : EIO);
    SyncFolder(folder);
    Changed();
}

void Storage::Replace(const std::filesystem::path& staged, const std::filesystem::path& path) {
    // On failure the staged file is left where it is. Its contents are not synced here, only the
    // folder after the rename.
    if (Take(FailAt::Rename) ? (errno = EIO, true) : ::rename(staged.c_str(), path.c_str()) != 0) {
        const int err = errno ? errno : EIO;
        throw StorageError("cannot move " + staged.string() + " to " + path.string() + ": " + ErrorText(err), err);
    }
    SyncFolder(path.parent_path());
    Changed();
}

void Storage::Append(const std::filesystem::path& path, const std::string& text) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (file.get() < 0) throw StorageError("cannot open " + path.string() + ": " + ErrorText(errno), errno);
    struct stat before {};
    // The size before the write is the point to cut back to: if 30 of 50 bytes reach a file of
    // 100, it returns to 100. Pipes and devices have no such end, so they are left alone.
    const bool regular = ::fstat(file.get(), &before) == 0 && S_ISREG(before.st_mode);
    if (const int err = WriteFully(file.get(), text)) {
        // A part of the text left at the end would be the middle of the file once the next
        // append comes: it is cut back to where the file ended.
        std::string cut;
        if (regular && ::ftruncate(file.get(), before.st_size) != 0)
            cut = "; the part written could not be taken back: " + ErrorText(errno);
        throw StorageError("cannot write " + path.string() + ": " + ErrorText(err) + cut, err);
    }
    if (const int err = file.Close()) throw StorageError("cannot write " + path.string() + ": " + ErrorText(err), err);
    Changed();
}

int Storage::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string name = path.filename().string();
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened or read on sets the error code and ends the loop quietly,
    // with the count so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = TemporaryOwner(it->path().filename().string(), name);
        // An owner of 0 means the name does not fit the pattern; a running owner may still be
        // writing its file.
        if (owner == 0 || ProcessRunning(owner)) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored) && std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    if (removed)
        Log::Info("Removed {0} temporary file(s) left beside {1} by an interrupted save", removed, path.string());
    return removed;
}

}  // namespace engine
