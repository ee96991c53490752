#pragma once
// A folder of the program's own under the temporary folder, made so that no other user can have
// made it first (mkdtemp), and removed whole when it goes.
#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // `purpose` names it ("herodefence-<purpose>-XXXXXX") and the error when it cannot be made;
    // throws std::runtime_error then.
    explicit ScratchFolder(const std::string& purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
