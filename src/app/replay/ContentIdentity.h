#pragma once
// What identifies the game's content: a hash over every file of the assets folder (its path
// relative to the folder, its size and its bytes, in path order). A run recorded with one content
// plays differently with another, so a replay compares this first.
#include <filesystem>
#include <string>

class ContentIdentity {
public:
    // Sixteen hex digits; throws std::runtime_error naming a file that cannot be read.
    static std::string Of(const std::filesystem::path& assets);
};
