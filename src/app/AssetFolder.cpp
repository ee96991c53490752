/*
 * Chooses the default content folder from the running program's location and passes it to FindRoot
 * with the command-line option.
 */
#include "app/AssetFolder.h"

#include "engine/Resources.h"

// For /opt/x/games/herodefence the parent is /opt/x/games, and normalising removes the "..",
// giving /opt/x/share/games/herodefence.
std::filesystem::path AssetFolder::InstalledBeside(const std::filesystem::path& executable) {
    return (executable.parent_path() / ".." / "share" / "games" / "herodefence").lexically_normal();
}

std::filesystem::path AssetFolder::Default(const std::filesystem::path& executable,
                                           const std::filesystem::path& sourceTree) {
    if (executable.empty()) return sourceTree;
    const std::filesystem::path installed = InstalledBeside(executable);
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it counts as not installed.
    if (std::filesystem::is_directory(installed, ec) || sourceTree.empty()) return installed;
    return sourceTree;
}

std::filesystem::path AssetFolder::RunningProgram() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the path is empty, and Default then picks the source tree.
    return ec ? std::filesystem::path() : exe;
}

std::filesystem::path AssetFolder::Find(const std::string& fromOption, const std::filesystem::path& sourceTree) {
    return engine::Resources::FindRoot(fromOption, Default(RunningProgram(), sourceTree).string());
}
