#include "app/saves/SaveArchive.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/OutputPath.h"
#include "app/RunHistory.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/DataFolderLock.h"
#include "engine/Fnv1a.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Storage.h"
#include "progression/IdleChestAwayEarnings.h"
#include "upgrades/ConstantUpgradeManager.h"
#include "upgrades/SaveFileError.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFormat = "herodefence save";
constexpr int kVersion = 1;
constexpr const char* kPreferencesName = engine::PreferenceStore::kFileName;
// Beside the staged files: written once every check has passed and the backup is on disk.
constexpr const char* kPlanName = "plan.json";
// Inside the staging folder: the backup while it is being written.
constexpr const char* kBackupBuildingName = "save-backup";
// A plan names a folder and up to four files.
constexpr std::size_t kMostPlanBytes = 4096;

// A member as the save holds it: its bytes, or nothing when the data directory had no such file.
using Members = std::map<std::string, std::optional<std::string>>;

std::string Quoted(const std::string& text) { return "'" + engine::JsonText::ShownName(text) + "'"; }

std::string KnownNames() {
    std::string names;
    for (const std::string& name : SaveArchive::MemberNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Removes a folder and what is in it on every way out, unless kept.
class FolderGuard {
public:
    explicit FolderGuard(fs::path folder) : folder_(std::move(folder)) {}
    ~FolderGuard() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;
    void Keep() { folder_.clear(); }

private:
    fs::path folder_;
};

// "save-backup-20261230-095000", with "-2", "-3", ... when an earlier import took that name.
fs::path FreeBackupFolder(const fs::path& dataDir) {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = dataDir / (std::string(SaveArchive::kBackupPrefix) + stamp);
    fs::path folder = base;
    std::error_code ec;
    for (int n = 2; fs::exists(folder, ec) || ec; ++n) folder = base.string() + "-" + std::to_string(n);
    return folder;
}

class Reader {
public:
    explicit Reader(const fs::path& file) : file_(file.string()) {}

    Members Read() {
        std::string text;
        try {
            text = engine::Storage::ReadAll(file_, SaveArchive::MostBytes());
        } catch (const engine::StorageError& e) {
            Refuse(e.what());
        }
        Json doc;
        try {
            // Only the game writes a save: a name given twice is damage, or a forgery that
            // counts on one copy being checked and the other one used.
            doc = engine::JsonText::ParseOrdered(text, {.refuseRepeatedNames = true});
        } catch (const engine::JsonText::Error& e) {
            Refuse(std::string("it cannot be read as JSON (a torn or damaged file?): ") + e.what());
        }
        if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
            Refuse(std::string("it is not a herodefence save (the field \"format\" is not \"") + kFormat + "\")");
        if (!doc.contains("version") || !doc["version"].is_number_integer())
            Refuse("the field \"version\" is missing or not a whole number");
        if (doc["version"] != kVersion)
            Refuse("it is a save of version " + doc["version"].dump() + "; this game reads version " +
                   std::to_string(kVersion));
        if (!doc.contains("files") || !doc["files"].is_object())
            Refuse("the field \"files\" is missing or not an object");
        const Json& files = doc["files"];
        for (const auto& [name, entry] : files.items()) {
            const auto& known = SaveArchive::MemberNames();
            if (std::find(known.begin(), known.end(), name) == known.end())
                Refuse("files: " + Quoted(name) + " is not a file the game keeps (it keeps " + KnownNames() + ")");
        }
        Members members;
        for (const std::string& name : SaveArchive::MemberNames()) {
            if (!files.contains(name)) Refuse("files: there is no entry for " + name + " (a partial save)");
            members[name] = Member(name, files[name]);
        }
        return members;
    }

    [[noreturn]] void Refuse(const std::string& why) const {
        throw SaveArchive::Refused("the save " + file_ + " is refused, nothing was changed: " + why);
    }

private:
    std::optional<std::string> Member(const std::string& name, const Json& entry) const {
        if (entry.is_null()) return std::nullopt;
        const std::string field = "files." + name;
        if (!entry.is_object()) Refuse(field + ": expected an object or null");
        for (const char* part : {"size", "fnv1a64", "base64"})
            if (!entry.contains(part)) Refuse(field + "." + part + " is missing");
        if (!entry["size"].is_number_unsigned()) Refuse(field + ".size is not a whole number");
        if (const std::size_t most = SaveArchive::MostBytesOf(name); entry["size"].get<std::uint64_t>() > most)
            Refuse(field + ".size is " + entry["size"].dump() + " bytes, more than the game reads from its " + name +
                   " (" + engine::Storage::SizeText(most) + ")");
        if (!entry["fnv1a64"].is_string()) Refuse(field + ".fnv1a64 is not a text");
        if (!entry["base64"].is_string()) Refuse(field + ".base64 is not a text");
        std::optional<std::string> bytes = engine::Base64::Decode(entry["base64"].get<std::string>());
        if (!bytes) Refuse(field + ".base64 is not base64 (damaged)");
        if (entry["size"].get<std::uint64_t>() != bytes->size())
            Refuse(field + " holds " + std::to_string(bytes->size()) + " bytes where its size says " +
                   entry["size"].dump() + " (damaged or cut short)");
        if (engine::Fnv1a::HexOf(*bytes) != entry["fnv1a64"].get<std::string>())
            Refuse(field + ": the bytes do not match the checksum fnv1a64 (damaged)");
        return bytes;
    }

    std::string file_;
};

// The game reads its preferences through the store: what it would keep aside is refused here.
void CheckPreferences(const Reader& reader, const std::string& bytes) {
    try {
        engine::PreferenceStore::ReadDocument(bytes);
    } catch (const std::exception& e) {
        reader.Refuse(std::string(kPreferencesName) + " is not a preference file: " + e.what());
    }
}

void CheckUpgradeLevels(const Reader& reader, const std::string& bytes) {
    CurrencyLevelMap currency;
    HeroesStandartLevelMap standart;
    HeroesSpecialLevelMap special;
    try {
        ConstantUpgradeManager::ReadSaveText(bytes, ConstantUpgradeManager::SaveFileName, currency, standart, special);
    } catch (const SaveFileError& e) {
        reader.Refuse(std::string("the upgrade levels cannot be read: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        reader.Refuse(std::string("the upgrade levels cannot be read: ") + ConstantUpgradeManager::SaveFileName + ": " +
                      e.what());
    }
}

// The game's own reader of the history leaves out a line it cannot read (torn by a run cut off
// while its line was written, or damaged) and reports it, keeping the others: the import does the
// same, so that a history the game plays with is never the reason a save is refused.
void CheckRunHistory(const Reader& reader, const fs::path& staged) {
    RunHistory::Loaded loaded;
    try {
        loaded = RunHistory::Read(staged);
    } catch (const std::exception& e) {
        reader.Refuse(std::string(kRunHistoryFileName) + " cannot be read: " + e.what());
    }
    // The loader names the staged copy; the player knows the member by its name.
    const std::string where = staged.string();
    for (const std::string& problem : loaded.problems)
        engine::Log::Warning("The save's run history: {0}",
                             std::string(kRunHistoryFileName) +
                                 (problem.rfind(where, 0) == 0 ? problem.substr(where.size()) : ": " + problem));
}

// After a failed replacement: every file goes back to what it was.
void PutBack(const fs::path& dataDir, const std::vector<std::pair<std::string, std::string>>& current) {
    for (const std::string& name : SaveArchive::MemberNames()) {
        const auto it =
            std::find_if(current.begin(), current.end(), [&](const auto& kept) { return kept.first == name; });
        std::error_code ignored;
        try {
            if (it != current.end())
                engine::Storage::WriteAtomic(dataDir / name, it->second);
            else
                fs::remove(dataDir / name, ignored);
        } catch (const engine::StorageError& e) {
            engine::Log::Error("{0} could not be put back: {1}", name, std::string(e.what()));
        }
    }
}

}  // namespace

const std::vector<std::string>& SaveArchive::MemberNames() {
    static const std::vector<std::string> names{kPreferencesName, ConstantUpgradeManager::SaveFileName,
                                                kRunHistoryFileName, IdleChestAwayEarnings::kLastSeenFileName};
    return names;
}

std::size_t SaveArchive::MostBytesOf(const std::string& member) {
    if (member == kPreferencesName) return engine::PreferenceStore::kMostFileBytes;
    if (member == ConstantUpgradeManager::SaveFileName) return ConstantUpgradeManager::kMostSaveBytes;
    if (member == kRunHistoryFileName) return RunHistory::kMostFileBytes;
    if (member == IdleChestAwayEarnings::kLastSeenFileName) return IdleChestAwayEarnings::kMostLastSeenBytes;
    return 0;
}

std::size_t SaveArchive::MostBytes() {
    // Each member in base64 (4 bytes for 3), and room for the names, checksums and the date.
    std::size_t most = std::size_t{1} << 20;
    for (const std::string& name : MemberNames()) most += (MostBytesOf(name) + 2) / 3 * 4;
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    return (most + kMiB - 1) / kMiB * kMiB;  // a round figure for the message
}

void SaveArchive::Export(const fs::path& dataDir, const fs::path& file) {
    // Read while no game changes them: the files of one moment, not of two.
    const engine::DataFolderLock owner(dataDir, "an export to " + file.string());
    try {
        OutputPath::Check("the save", file, dataDir);
    } catch (const OutputPath::Refused& e) {
        throw Refused(std::string("no save was written: ") + e.what());
    }
    Json files = Json::object();
    for (const std::string& name : MemberNames()) {
        std::optional<std::string> bytes;
        try {
            // What the game would not read is not carried either: the import would refuse it.
            bytes = engine::Storage::ReadIfExists(dataDir / name, MostBytesOf(name));
        } catch (const engine::StorageError& e) {
            throw Refused(std::string("no save was written: ") + e.what());
        }
        if (!bytes) {
            files[name] = nullptr;
            continue;
        }
        files[name] = {{"size", bytes->size()},
                       {"fnv1a64", engine::Fnv1a::HexOf(*bytes)},
                       {"base64", engine::Base64::Encode(*bytes)}};
    }
    const Json doc = {{"format", kFormat},
                      {"version", kVersion},
                      {"exported", engine::Clock::ToLocalString(engine::Clock::Now())},
                      {"files", files}};
    try {
        engine::Storage::WriteAtomic(file, doc.dump(2) + "\n");
    } catch (const engine::StorageError& e) {
        throw Refused(std::string("no save was written: ") + e.what());
    }
}

SaveArchive::ImportResult SaveArchive::Import(const fs::path& file, const fs::path& dataDir,
                                              void (*beforeReplacing)(const std::string& member)) {
    const engine::DataFolderLock owner(dataDir, "an import of " + file.string());
    Reader reader(file);
    const Members members = reader.Read();

    // Staged beside the files they replace, so that each replacement is one rename.
    const fs::path staging = dataDir / (SaveArchive::kStagingPrefix + std::to_string(::getpid()));
    const FolderGuard removeStaging(staging);
    std::error_code ec;
    fs::remove_all(staging, ec);
    fs::create_directory(staging, ec);
    if (ec) reader.Refuse("cannot make the folder " + staging.string() + ": " + ec.message());
    try {
        for (const auto& [name, bytes] : members)
            if (bytes) engine::Storage::WriteAtomic(staging / name, *bytes);
    } catch (const engine::StorageError& e) {
        reader.Refuse(e.what());
    }
    if (const auto& prefs = members.at(kPreferencesName)) CheckPreferences(reader, *prefs);
    if (const auto& levels = members.at(ConstantUpgradeManager::SaveFileName)) CheckUpgradeLevels(reader, *levels);
    if (members.at(kRunHistoryFileName)) CheckRunHistory(reader, staging / kRunHistoryFileName);
    if (const auto& seen = members.at(IdleChestAwayEarnings::kLastSeenFileName);
        seen && !IdleChestAwayEarnings::ParseLastSeen(*seen))
        reader.Refuse(std::string(IdleChestAwayEarnings::kLastSeenFileName) +
                      " is not of the shape {\"lastSeen\": seconds}");

    ImportResult result;
    // Refused before any file was replaced: the backup made so far is not needed.
    const auto RefuseWithoutBackup = [&](const std::string& why) {
        std::error_code ignored;
        if (!result.backup.empty()) fs::remove_all(result.backup, ignored);
        reader.Refuse(why);
    };
    // Every file about to be replaced or removed is copied first: until the copies are on disk,
    // nothing is touched.
    std::vector<std::pair<std::string, std::string>> current;
    try {
        for (const std::string& name : MemberNames())
            if (auto bytes = engine::Storage::ReadIfExists(dataDir / name))
                current.emplace_back(name, std::move(*bytes));
        if (!current.empty()) {
            // Made whole among the staged files, then put in its place in one rename: every
            // save-backup folder is complete, and one cut short goes with the staged files at
            // the next start.
            const fs::path building = staging / kBackupBuildingName;
            fs::create_directory(building, ec);
            if (ec) reader.Refuse("cannot make the backup folder " + building.string() + ": " + ec.message());
            for (const auto& [name, bytes] : current) engine::Storage::WriteAtomic(building / name, bytes);
            const fs::path backup = FreeBackupFolder(dataDir);
            engine::Storage::Replace(building, backup);
            result.backup = backup;
        }
    } catch (const engine::StorageError& e) {
        RefuseWithoutBackup(std::string("the files it would replace cannot be kept: ") + e.what());
    }

    // From here on the import is finished even if the program stops: the plan says which files
    // go, the staged files are what comes.
    Json plan = {{"backup", result.backup.filename().string()}, {"remove", Json::array()}};
    for (const std::string& name : MemberNames())
        if (!members.at(name)) plan["remove"].push_back(name);
    try {
        engine::Storage::WriteAtomic(staging / kPlanName, plan.dump() + "\n");
    } catch (const engine::StorageError& e) {
        RefuseWithoutBackup(e.what());
    }

    try {
        for (const std::string& name : MemberNames()) {
            if (beforeReplacing) beforeReplacing(name);
            if (members.at(name)) {
                engine::Storage::Replace(staging / name, dataDir / name);
                result.written.push_back(name);
            } else if (fs::remove(dataDir / name, ec)) {
                result.removed.push_back(name);
            }
        }
    } catch (const engine::StorageError& e) {
        PutBack(dataDir, current);
        throw Refused("the save " + file.string() + " could not be put in place (" + e.what() +
                      "); the files as they were are back in place, and a copy of them is in " +
                      result.backup.string());
    }
    return result;
}

void SaveArchive::FinishInterruptedImports(const fs::path& dataDir) {
    // Every import holds the folder while it runs: once this one holds it, the import of each
    // staging folder found has ended, and its folder is this one's to finish or remove.
    const engine::DataFolderLock owner(dataDir, "the recovery of an interrupted import");
    std::error_code ec;
    std::vector<fs::path> stagings;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(SaveArchive::kStagingPrefix, 0) == 0 && it->is_directory(ec))
            stagings.push_back(it->path());
    std::sort(stagings.begin(), stagings.end());
    for (const fs::path& staging : stagings) {
        FolderGuard removeStaging(staging);
        std::optional<std::string> planText;
        try {
            planText = engine::Storage::ReadIfExists(staging / kPlanName, kMostPlanBytes);
        } catch (const engine::StorageError& e) {
            engine::Log::Error("{0}: {1}; the folder is left as it is", (staging / kPlanName).string(),
                               std::string(e.what()));
            removeStaging.Keep();
            continue;
        }
        if (!planText) {
            engine::Log::Info("{0}: an import stopped before it changed anything; its staged files are removed",
                              staging.string());
            continue;
        }
        Json plan;
        try {
            plan = engine::JsonText::ParseOrdered(*planText, {});
        } catch (const engine::JsonText::Error&) {
            // Not a plan this game wrote: handled below as any other.
        }
        const Json* remove = plan.is_object() && plan.contains("remove") ? &plan["remove"] : nullptr;
        // The folder the replaced files went to, as the plan names it (only ever shown).
        const std::string backup = plan.is_object() && plan.contains("backup") && plan["backup"].is_string()
                                       ? plan["backup"].get<std::string>()
                                       : "";
        if (!remove || !remove->is_array()) {
            // The plan is written whole or not at all, so this is not ours: leave the folder be.
            engine::Log::Error("{0}: not an import plan; the folder is left as it is", (staging / kPlanName).string());
            removeStaging.Keep();
            continue;
        }
        // The plan's names are looked up among the game's own, never used as paths.
        try {
            for (const std::string& name : MemberNames()) {
                const bool removed =
                    std::any_of(remove->begin(), remove->end(), [&](const Json& n) { return n == name; });
                if (removed) {
                    fs::remove(dataDir / name, ec);
                } else if (fs::exists(staging / name, ec)) {
                    engine::Storage::Replace(staging / name, dataDir / name);
                }
            }
        } catch (const engine::StorageError& e) {
            engine::Log::Error(
                "{0}: the import that stopped in the middle could not be finished: {1}; its files "
                "stay there, and the files it replaced are in {2}",
                staging.string(), std::string(e.what()),
                backup.empty() ? std::string("no backup (there was nothing to keep)") : backup);
            removeStaging.Keep();
            continue;
        }
        engine::Log::Warning("An import into {0} stopped in the middle; it has now been finished{1}", dataDir.string(),
                             backup.empty() ? std::string() : " (the files it replaced are in " + backup + ")");
    }
}
