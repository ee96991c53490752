#include "engine/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
Storage::FailAt gFailNext = Storage::FailAt::Nothing;

std::string ErrorText(int err) { return std::strerror(err); }

bool Take(Storage::FailAt step) {
    if (gFailNext != step) return false;
    gFailNext = Storage::FailAt::Nothing;
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

void Storage::FailNextWrite(FailAt step) { gFailNext = step; }

std::filesystem::path Storage::ResolveDataDirectory(const std::string& fromOption) {
    std::filesystem::path dir;
    if (!fromOption.empty()) {
        dir = fromOption;
    } else if (const char* env = std::getenv("HERODEFENCE_DATA_DIR"); env && *env) {
        dir = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::filesystem::path(xdg) / "herodefence";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "herodefence";
    } else {
        throw StorageError("no data directory: give --data-dir or set HERODEFENCE_DATA_DIR");
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw StorageError("cannot create data directory " + dir.string() + ": " + ec.message());
    return dir;
}

std::string Storage::ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StorageError("cannot read " + path.string() + ": " + ErrorText(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw StorageError("cannot read " + path.string());
    return text.str();
}

void Storage::WriteAtomic(const std::filesystem::path& path, const std::string& contents) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.parent_path();
    const std::filesystem::path temp =
        path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const auto fail = [&](const std::string& what, int err) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw StorageError("cannot write " + path.string() + ": " + what + (err ? ": " + ErrorText(err) : ""));
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot create temporary file", errno);
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = Take(FailAt::Write) ? (errno = ENOSPC, -1)
                                              : ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            fail("write failed", err);
        }
        written += static_cast<std::size_t>(n);
    }
    errno = 0;
    if (Take(FailAt::Sync) ? (errno = EIO, true) : ::fsync(fd) != 0) {
        const int err = errno ? errno : EIO;
        ::close(fd);
        fail("sync failed", err);
    }
    if (::close(fd) != 0) fail("close failed", errno);
    errno = 0;
    if (Take(FailAt::Rename) ? (errno = EIO, true) : ::rename(temp.c_str(), path.c_str()) != 0)
        fail("rename failed", errno ? errno : EIO);
    SyncFolder(folder);
}

}  // namespace engine
