#pragma once
// Variants of the game's content for a balance sweep. Each `--vary` names a JSON file inside the
// assets folder, a JSON Pointer (RFC 6901) into it and the values to try there:
//   Configs/ConfigurableSettings/OtherConfigurableSettings.json#/SilverOnGameStart=50,60,80
// Several give every combination of their values, the first varying slowest. A variant's content
// is a folder of its own: the varied files written whole, every other entry a link to the
// assets folder's own, so that the assets themselves are never touched.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

class ContentVariants {
public:
    // A --vary that cannot be used; the message names the option and what is wrong.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Vary {
        std::string file;     // relative to the assets folder, as given
        std::string pointer;  // "/SilverOnGameStart"
        std::vector<nlohmann::ordered_json> values;

        // "Configs/.../OtherConfigurableSettings.json#/SilverOnGameStart": the CSV's column.
        std::string Name() const { return file + "#" + pointer; }
    };

    // Reads one --vary against the assets folder: the file must be a JSON file inside it (no
    // absolute path, no "..", no link out of it), the pointer must name a value the file holds
    // and every value must be JSON. Throws Refused.
    static Vary Parse(const std::string& text, const std::filesystem::path& assets);

    // Throws Refused when two name the same value of the same file.
    explicit ContentVariants(std::vector<Vary> varies);

    const std::vector<Vary>& varies() const { return varies_; }
    // 1 without any --vary: the content as it is.
    std::size_t count() const;
    // The value of each --vary in variant `variant`, as JSON text ("60").
    std::vector<std::string> Values(std::size_t variant) const;
    // "SilverOnGameStart=60, GeneratedEndlessWavesMultiplier=1.05"; "the content as it is".
    std::string Describe(std::size_t variant) const;
    // The table's column names: each --vary's short name, its whole name where two would share one.
    std::vector<std::string> ColumnNames() const;
    // The same from the whole names ("FILE#/pointer"), as a sweep's CSV holds them.
    static std::vector<std::string> ColumnNames(const std::vector<std::string>& names);

    // Makes `folder` (new) hold variant `variant` of `assets`. Throws std::runtime_error.
    void WriteFolder(std::size_t variant, const std::filesystem::path& assets,
                     const std::filesystem::path& folder) const;

private:
    std::vector<std::size_t> Choice(std::size_t variant) const;

    std::vector<Vary> varies_;
};
