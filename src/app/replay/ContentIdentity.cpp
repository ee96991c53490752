/*
 * Collects the names of the regular files first, sorts them, then feeds the files one after
 * another into a single FNV-1a hash, so the order in which the file system lists them does not
 * matter.
 */
#include "app/replay/ContentIdentity.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Fnv1a.h"
#include "engine/Storage.h"

std::string ContentIdentity::Of(const std::filesystem::path& assets) {
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), assets).generic_string());
    // An error partway also ends the loop above; without this check the hash would cover only the
    // files listed so far.
    if (ec) throw std::runtime_error("cannot list the assets folder " + assets.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    engine::Fnv1a hash;
    for (const std::string& name : files) {
        const std::string bytes = engine::Storage::ReadAll(assets / name);
        // The sizes keep one file's end from reading as the next one's name.
        hash.Add(name).Add(std::string_view("\0", 1)).Add(std::to_string(bytes.size())).Add(":").Add(bytes);
    }
    return hash.Hex();
}
