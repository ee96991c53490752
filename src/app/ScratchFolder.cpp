/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

ScratchFolder::ScratchFolder(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("herodefence-" + purpose + "-XXXXXX")).string();
    // mkdtemp fills in the Xs in place, so `pattern` then holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder for the " + purpose + ": " + std::strerror(errno));
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a folder that cannot be removed is left behind instead of throwing from
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
