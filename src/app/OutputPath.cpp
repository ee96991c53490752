/*
 * Decides whether a path the player gave may be written, and throws with a readable reason when it
 * may not. Check gathers the data folders to guard, and Reason tests the path in turn by its kind,
 * by its resolved place and name, and by the identity of the file itself. The helpers return the
 * reason as text, or nothing when they have no objection, and the first reason found ends the
 * search.
 */
#include "app/OutputPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "analytics/AppMetricaActivator.h"
#include "app/RunHistory.h"
#include "app/saves/SaveArchive.h"
#include "engine/AnalyticsSdk.h"
#include "engine/DataFolderLock.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Storage.h"
#include "progression/IdleChestAwayEarnings.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace fs = std::filesystem;

namespace {

// The name is matched against the path; the description is worded to follow "its" in the message.
struct GameFile {
    const char* name;
    const char* what;
};

// Both the check by name and the check by identity walk this list, so a new file the game keeps in
// its data folder has to be added here to be guarded.
constexpr std::array<GameFile, 8> kGameFiles{{
    {engine::PreferenceStore::kFileName, "preferences: the progress, gold and diamonds"},
    {ConstantUpgradeManager::SaveFileName, "permanent upgrade levels"},
    {kRunHistoryFileName, "run history"},
    {IdleChestAwayEarnings::kLastSeenFileName, "record of when it last ran"},
    {AppMetricaActivator::kSettingsFile, "analytics key"},
    {engine::AnalyticsSdk::kEventsFileName, "analytics events"},
    {engine::FileLogSink::kGameLogFileName, "log"},
    {engine::DataFolderLock::kFileName, "lock on its data folder"},
}};

// Searching backwards from position 0 can match nowhere but at the start, so the rest of the text
// is not scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Why a file of this name in the data folder is the game's, or nothing.
std::optional<std::string> GameFileReason(const std::string& name) {
    for (const GameFile& file : kGameFiles) {
        if (name == file.name) return std::string("it is the game's own ") + file.name + " (its " + file.what + ")";
        // "prefs.json.corrupt-1798600000", "prefs.json.tmp-4242-0": kept aside, or a save under way.
        if (StartsWith(name, std::string(file.name) + "."))
            return std::string("it is a file the game keeps beside its ") + file.name +
                   " (a copy kept aside or a save under way)";
    }
    return std::nullopt;
}

// Expects the result of lstat: stat follows links, and the symbolic link case would then never be
// met.
std::optional<std::string> NotARegularFile(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link (give the file it points to, if that is meant)";
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device";
    if (S_ISFIFO(info.st_mode)) return "it is a FIFO (a named pipe)";
    if (S_ISSOCK(info.st_mode)) return "it is a socket";
    return "it is not a regular file";
}

// Where `folder` lies relative to `dataDir`, both resolved: empty when outside it.
std::optional<fs::path> Inside(const fs::path& folder, const fs::path& dataDir) {
    // Compares whole path components and not characters, so /data/game2 does not count as inside
    // /data/game. The folder itself gives an empty path, which is a different answer from nothing.
    const auto [dataEnd, folderAt] = std::mismatch(dataDir.begin(), dataDir.end(), folder.begin(), folder.end());
    if (dataEnd != dataDir.end()) return std::nullopt;
    fs::path below;
    for (auto it = folderAt; it != folder.end(); ++it) below /= *it;
    return below;
}

std::optional<std::string> InGameFolder(const fs::path& parent, const std::string& name, const fs::path& dataDir) {
    std::error_code ec;
    const fs::path data = fs::canonical(dataDir, ec);
    // A data folder that cannot be resolved, for instance because it does not exist yet, raises no
    // objection here.
    if (ec) return std::nullopt;
    const std::optional<fs::path> below = Inside(parent, data);
    if (!below) return std::nullopt;
    // The names of the game's files matter directly in the data folder; a file of the same name in
    // an ordinary folder below it is not refused by name.
    if (below->empty()) {
        if (auto reason = GameFileReason(name)) return *reason + " in the data folder " + data.string();
        return std::nullopt;
    }
    // The first component decides, so a path at any depth below a backup or staging folder is
    // caught.
    const std::string first = below->begin()->string();
    if (StartsWith(first, SaveArchive::kBackupPrefix))
        return "it lies in " + first + " of the data folder " + data.string() +
               ", the copy of the files an import replaced";
    if (StartsWith(first, SaveArchive::kStagingPrefix))
        return "it lies in " + first + " of the data folder " + data.string() + ", the files of an import under way";
    return std::nullopt;
}

// The same file under another name (a hard link, a bind mount) as one of the game's.
std::optional<std::string> SameFileAsGameFile(const struct stat& info, const fs::path& dataDir) {
    for (const GameFile& file : kGameFiles) {
        struct stat game {};
        const fs::path path = dataDir / file.name;
        // An inode number is unique within one device, so both must agree. A game file that does
        // not exist makes stat fail and matches nothing.
        if (::stat(path.c_str(), &game) == 0 && game.st_dev == info.st_dev && game.st_ino == info.st_ino)
            return std::string("it is the game's own ") + file.name + " (its " + file.what +
                   ") under another name: " + path.string();
    }
    return std::nullopt;
}

std::optional<std::string> Reason(const fs::path& path, const std::vector<fs::path>& dataDirs) {
    struct stat info {};
    // Looks at the path itself without following a link, so that a link is seen as one.
    const bool exists = ::lstat(path.c_str(), &info) == 0;
    // Another failure (no such folder, no permission) is the writer's to report with its cause.
    if (!exists && errno != ENOENT) return std::nullopt;
    if (exists)
        if (auto reason = NotARegularFile(info)) return reason;
    std::error_code ec;
    // The folder is resolved and not the whole path, because the file may not exist yet. A bare
    // name has an empty parent, which stands for the current folder.
    const fs::path parent = fs::canonical(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
    if (!ec)
        for (const fs::path& dataDir : dataDirs)
            if (auto reason = InGameFolder(parent, path.filename().string(), dataDir)) return reason;
    // A new path has no identity to compare, and info is filled in just when lstat succeeded.
    if (exists)
        for (const fs::path& dataDir : dataDirs)
            if (auto reason = SameFileAsGameFile(info, dataDir)) return reason;
    return std::nullopt;
}

}  // namespace

void OutputPath::Check(const std::string& what, const fs::path& path, const fs::path& dataDir) {
    if (path.empty()) throw Refused(what + ": the file name is empty");
    std::vector<fs::path> dataDirs{dataDir};
    // When both are the same folder it is merely looked at twice.
    if (const fs::path usual = engine::Storage::DefaultDataDirectory(); !usual.empty()) dataDirs.push_back(usual);
    if (const std::optional<std::string> reason = Reason(path, dataDirs))
        throw Refused(what + " " + path.string() + " is refused: " + *reason + "; give another file");
}
