#pragma once
// Where the game's content is. An installed program finds it beside its own prefix
// (<prefix>/games/herodefence reads <prefix>/share/games/herodefence), so a package unpacked into
// any folder runs from there; a program built from source falls back to the source tree.
#include <filesystem>
#include <string>

class AssetFolder {
public:
    // The content folder of a program installed at `executable`.
    static std::filesystem::path InstalledBeside(const std::filesystem::path& executable);
    // The installed folder when it is there, else `sourceTree` (empty: a build that has none),
    // else the installed folder again, so that the error names where an installed game looks.
    static std::filesystem::path Default(const std::filesystem::path& executable,
                                         const std::filesystem::path& sourceTree);
    // The running program's own file (symbolic links resolved), empty when it cannot be told.
    static std::filesystem::path RunningProgram();
    // The first of: --assets, HERODEFENCE_ASSETS, Default for the running program.
    static std::filesystem::path Find(const std::string& fromOption, const std::filesystem::path& sourceTree);
};
