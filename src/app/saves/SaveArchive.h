#pragma once
// One file holding the game's own files of a data directory (the preferences, the permanent
// upgrade levels, the run history, the moment the game last ran), to carry a player's progress to another machine or
// keep it safe. The file is JSON:
//   {"format": "herodefence save", "version": 1, "exported": "2026-12-30 09:50:00",
//    "files": {"prefs.json": {"size": 120, "fnv1a64": "…16 hex digits…", "base64": "…"},
//              "UpgradeParameters.json": {…}, "runs.jsonl": null, "LastSeen.json": {…}}}
// Every file the game keeps has an entry; null says the data directory had none.
//
// An import checks the whole file before it touches anything: the shape (a name given twice in
// one object is refused), each member's size (at most what the game reads from that file) and
// checksum, and that the game's own loaders read each member. A save file larger than its
// members can be is refused unread. Only then are the data directory's files copied into a
// dated backup folder beside them (written whole among the staged files and moved into place in
// one rename, so a save-backup folder is always complete) and replaced one by one, each by an
// atomic rename, so a crash in the middle leaves every file whole and the backup complete.
// Damaged lines of the run history are reported and imported as they are: the game leaves them
// out when it reads the history, as it does on the machine the save came from.
// Before the first rename the import writes its plan beside the staged files; an import cut off
// after that point is finished at the next start (FinishInterruptedImports), so the data
// directory never stays half old and half new. One cut off before it leaves nothing changed.
// Member names are only ever looked up among the names the game keeps, never used as paths.
// Each of these holds the data directory's lock (engine::DataFolderLock) while it works, so that
// no game or other import changes the files under it; another program that holds it is waited
// for briefly, then engine::DataFolderBusy is thrown.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class SaveArchive {
public:
    // Why a save cannot be written or read; nothing in the data directory has changed.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct ImportResult {
        std::filesystem::path backup;      // empty when the data directory held nothing to keep
        std::vector<std::string> written;  // members now in the data directory
        std::vector<std::string> removed;  // files the save says were not there, now only in the backup
    };

    // The folders an import makes in the data directory: the dated copy of the files it replaced,
    // and the files still to come ("<prefix><process id>").
    static constexpr const char* kBackupPrefix = "save-backup-";
    static constexpr const char* kStagingPrefix = ".import-";

    // The files a save holds, in the order it lists them.
    static const std::vector<std::string>& MemberNames();
    // The most bytes the game reads from a member's file (0 for a name it does not keep), and
    // the most a save file may hold: its members at their largest, with room for the rest.
    static std::size_t MostBytesOf(const std::string& member);
    static std::size_t MostBytes();

    // Writes the save of `dataDir` to `file` (atomically). Throws Refused.
    static void Export(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    // Throws Refused, naming the file and what is wrong, with the data directory unchanged.
    // `beforeReplacing`, when given, is called before each file is put in place (tests stop the
    // program there to show what a crash leaves).
    static ImportResult Import(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                               void (*beforeReplacing)(const std::string& member) = nullptr);
    // Finishes the imports into `dataDir` that were cut off once they had begun replacing files,
    // and removes what those cut off earlier left (they had changed nothing). Each one handled is
    // logged. Call before anything reads the data directory.
    static void FinishInterruptedImports(const std::filesystem::path& dataDir);
};
