/*
 * Turns `--vary` options into numbered combinations of content and writes any one of them out as a
 * folder. Parse checks one option against the assets and answers a Vary; the constructor takes
 * them all, refusing overlaps and too many combinations. A variant's number is then enough: Choice
 * splits it into one value index for each Vary, and Values, Describe and WriteFolder all go
 * through Choice, so labels and written files agree. Parse's checks matter later, since
 * WriteFolder opens the files and sets the pointers without repeating them.
 */
#include "app/autoplay/ContentVariants.h"

#include <algorithm>
#include <map>

#include "engine/JsonText.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// More variants than any sweep is worth playing: a typo in a list should not fill the disk.
constexpr std::size_t kMostVariants = 10000;

// Text of blanks alone comes back empty, which Parse then refuses as an empty value.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The values between the commas that stand outside brackets and strings: "1,[2,3],\"a,b\"".
std::vector<std::string> TopLevelItems(const std::string& text) {
    // Starting with one empty item means empty text gives one empty item rather than none, and
    // "1,,2" gives an empty one in the middle, so Parse sees and refuses both.
    std::vector<std::string> items(1);
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\' && i + 1 < text.size())
                items.back() += text[i++];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth never falls below 0: a stray "]" is kept as plain text, so "1],2" still
            // splits into "1]" and "2" and the first is left for the JSON parser to judge.
            --depth;
        } else if (c == ',' && depth == 0) {
            items.emplace_back();
            continue;
        }
        items.back() += c;
    }
    return items;
}

// Both kinds of failure, unreadable and not JSON, come out as Refused, so callers have one type to
// catch. The ordered parse keeps the file's keys in their order when WriteFolder dumps it again.
Json ReadJson(const fs::path& file) {
    try {
        return engine::JsonText::ParseOrdered(engine::Storage::ReadAll(file, engine::Resources::kMostJsonBytes), {});
    } catch (const engine::JsonText::Error& e) {
        throw ContentVariants::Refused(file.string() + " is not valid JSON: " + e.what());
    } catch (const engine::StorageError& e) {
        throw ContentVariants::Refused(e.what());
    }
}

// The last token of the pointer after the '#', its escapes undone ("~1" is "/", "~0" is "~").
std::string ShortName(const std::string& name) {
    // Without any '/' rfind gives npos, and npos + 1 is 0, so the whole name is taken.
    const std::string last = name.substr(name.rfind('/') + 1);
    std::string text;
    for (std::size_t i = 0; i < last.size(); ++i) {
        if (last[i] == '~' && i + 1 < last.size()) {
            text += last[i + 1] == '1' ? '/' : '~';
            // Skipping the escape's second character keeps the result from being unescaped twice:
            // "~01" becomes "~1", not "/".
            ++i;
        } else {
            text += last[i];
        }
    }
    return text.empty() ? name : text;
}

// The added "/" makes the match end at a whole token: "/A/B" is within "/A", but "/AB" is not.
bool Within(const std::string& pointer, const std::string& outer) {
    return pointer == outer || pointer.rfind(outer + "/", 0) == 0;
}

}  // namespace

ContentVariants::Vary ContentVariants::Parse(const std::string& text, const fs::path& assets) {
    const auto refuse = [&text](const std::string& why) -> Refused { return Refused("--vary '" + text + "': " + why); };
    const std::size_t hash = text.find('#');
    // The '=' is looked for only after the '#', so a file name may hold one. The first after the
    // '#' ends the pointer, and later ones belong to the values.
    const std::size_t equals = hash == std::string::npos ? std::string::npos : text.find('=', hash);
    if (equals == std::string::npos) throw refuse("expected FILE#/json/pointer=V1,V2,...");
    Vary vary;
    const fs::path given = text.substr(0, hash);
    vary.pointer = text.substr(hash + 1, equals - hash - 1);

    if (given.empty()) throw refuse("no file is named before the '#'");
    if (given.is_absolute()) throw refuse("name the file by its path inside the assets folder, not an absolute path");
    // This must look at the path as typed: lexically_normal below would fold "A/../B.json" into
    // "B.json" and hide the "..".
    for (const fs::path& part : given)
        if (part == "..") throw refuse("'..' would lead out of the assets folder");
    // Normalising gives "./Configs//A.json" and "Configs/A.json" the same text, which the
    // constructor needs, as it compares files as strings.
    const fs::path relative = given.lexically_normal();
    std::error_code ec;
    const fs::path root = fs::canonical(assets, ec);
    if (ec) throw refuse("the assets folder " + assets.string() + " cannot be read: " + ec.message());
    const fs::path real = fs::canonical(root / relative, ec);
    if (ec) throw refuse("the assets folder " + assets.string() + " holds no file " + relative.string());
    // Both paths have their links resolved, so a file reached through a link that leaves the
    // assets shows up here as a path beginning with "..".
    const fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") throw refuse("the file is a link out of the assets folder");
    // Links that stay inside the assets are refused too. Otherwise one file could be varied under
    // two names, and the constructor would not see the overlap.
    if (inside != relative) throw refuse("the path goes through a link; name the file it leads to, " + inside.string());
    if (!fs::is_regular_file(real, ec)) throw refuse(relative.string() + " is not a regular file");
    if (relative.extension() != ".json") throw refuse(relative.string() + " is not a JSON file");
    vary.file = relative.string();

    Json document;
    try {
        document = ReadJson(real);
    } catch (const Refused& e) {
        throw refuse(e.what());
    }
    if (vary.pointer.empty() || vary.pointer[0] != '/')
        throw refuse("the JSON Pointer after the '#' must begin with '/', as in #/SilverOnGameStart");
    // The value must exist already because WriteFolder sets it with operator[], which can add a
    // missing key instead of failing. The Refused thrown in here is not a Json::exception, so it
    // passes the catch below unchanged.
    try {
        if (!document.contains(Json::json_pointer(vary.pointer)))
            throw refuse(vary.file + " holds nothing at " + vary.pointer);
    } catch (const Json::exception& e) {
        throw refuse("the JSON Pointer " + vary.pointer + " cannot be read: " + e.what());
    }

    for (const std::string& item : TopLevelItems(text.substr(equals + 1))) {
        const std::string value = Trimmed(item);
        if (value.empty()) throw refuse("an empty value in the list after the '='");
        try {
            // Each value is parsed on its own, so 60, "fast", [1,2] and null are all possible,
            // while a bare word is refused.
            vary.values.push_back(engine::JsonText::ParseOrdered(value, {}));
        } catch (const engine::JsonText::Error&) {
            throw refuse(value + " is not a JSON value (a text goes in double quotes: \"name\")");
        }
    }
    return vary;
}

// Each Vary is compared with the ones before it, in both directions, since either pointer may hold
// the other. With "/A" and "/A/B" both varied, writing "/A" could wipe out the value chosen for
// "/A/B".
ContentVariants::ContentVariants(std::vector<Vary> varies) : varies_(std::move(varies)) {
    std::size_t product = 1;
    for (std::size_t i = 0; i < varies_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (varies_[i].file == varies_[j].file &&
                (Within(varies_[i].pointer, varies_[j].pointer) || Within(varies_[j].pointer, varies_[i].pointer)))
                throw Refused("--vary: " + varies_[j].Name() + " and " + varies_[i].Name() +
                              " vary the same value of the content");
        // Choice divides by the number of values, so a Vary without any must not get past here.
        if (varies_[i].values.empty()) throw Refused("--vary '" + varies_[i].Name() + "': no values");
        // The limit is checked after every factor, so the product is cut off long before it could
        // overflow: 100 * 100 = 10000 still passes, and a third list of 2 makes 20000 and is
        // refused.
        product *= varies_[i].values.size();
        if (product > kMostVariants)
            throw Refused("--vary: more than " + std::to_string(kMostVariants) + " variants of the content");
    }
}

std::size_t ContentVariants::count() const {
    std::size_t product = 1;
    for (const Vary& vary : varies_) product *= vary.values.size();
    return product;
}

// Reads the variant's number as digits, one for each Vary, the last changing fastest. With lists
// of 3 and 2 values, variant 3 gives 3 % 2 = 1 for the last, leaves 3 / 2 = 1, and 1 % 3 = 1 for
// the first. The number is not checked against count(): 6 would wrap round to the choice of
// variant 0.
std::vector<std::size_t> ContentVariants::Choice(std::size_t variant) const {
    std::vector<std::size_t> choice(varies_.size());
    for (std::size_t i = varies_.size(); i-- > 0;) {
        choice[i] = variant % varies_[i].values.size();
        variant /= varies_[i].values.size();
    }
    return choice;
}

std::vector<std::string> ContentVariants::Values(std::size_t variant) const {
    std::vector<std::string> values;
    const std::vector<std::size_t> choice = Choice(variant);
    // dump gives JSON text, so a string value keeps its double quotes.
    for (std::size_t i = 0; i < varies_.size(); ++i) values.push_back(varies_[i].values[choice[i]].dump());
    return values;
}

std::vector<std::string> ContentVariants::ColumnNames() const {
    std::vector<std::string> names;
    for (const Vary& vary : varies_) names.push_back(vary.Name());
    return ColumnNames(names);
}

std::vector<std::string> ContentVariants::ColumnNames(const std::vector<std::string>& names) {
    std::vector<std::string> columns;
    for (const std::string& name : names) {
        const std::string shortName = ShortName(name);
        const auto same = [&](const std::string& other) { return ShortName(other) == shortName; };
        // The count includes the name itself, so more than 1 means another shares the short name;
        // then all that share it show their whole names.
        columns.push_back(std::count_if(names.begin(), names.end(), same) > 1 ? name : shortName);
    }
    return columns;
}

std::string ContentVariants::Describe(std::size_t variant) const {
    if (varies_.empty()) return "the content as it is";
    const std::vector<std::string> names = ColumnNames();
    const std::vector<std::string> values = Values(variant);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i] + "=" + values[i];
    return text;
}

namespace {

// `folder` made to hold what `source` holds: the entries named in `written` as those bytes,
// folders on their way recreated, every other entry a link to the source's own.
void Mirror(const fs::path& source, const fs::path& folder, const fs::path& at,
            const std::map<fs::path, std::string>& written) {
    // create_directory makes only the last folder of the path, so its parent must exist already.
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path name = entry.path().filename();
        const fs::path relative = at.empty() ? name : at / name;
        if (const auto it = written.find(relative); it != written.end()) {
            engine::Storage::WriteAtomic(folder / name, it->second);
            continue;
        }
        bool onTheWay = false;
        for (const auto& [file, bytes] : written) {
            // For the written file "Configs/A.json", the entry "Configs" leaves "A.json" and is on
            // its way; "Textures" leaves "../Configs/A.json" and is not.
            const fs::path rest = file.lexically_relative(relative);
            onTheWay = onTheWay || (!rest.empty() && *rest.begin() != "..");
        }
        // Only folders that lead to a written file are walked; any other folder becomes a single
        // link. The source comes from a canonical, absolute root, so the links hold wherever the
        // new folder lies.
        if (onTheWay)
            Mirror(entry.path(), folder / name, relative, written);
        else
            fs::create_symlink(entry.path(), folder / name);
    }
}

}  // namespace

void ContentVariants::WriteFolder(std::size_t variant, const fs::path& assets, const fs::path& folder) const {
    // Mirror's create_directory accepts a folder that exists, so without this check the variant
    // could be mixed with what was there.
    if (std::error_code ec; fs::exists(folder, ec))
        throw std::runtime_error("cannot make the content folder " + folder.string() + ": it is there already");
    const fs::path root = fs::canonical(assets);
    std::map<fs::path, Json> documents;
    const std::vector<std::size_t> choice = Choice(variant);
    for (std::size_t i = 0; i < varies_.size(); ++i) {
        // Documents are kept by file, so two options on one file change the same parsed copy.
        // Reading it afresh for the second would lose the first one's value.
        auto [it, added] = documents.try_emplace(varies_[i].file);
        if (added) it->second = ReadJson(root / varies_[i].file);
        it->second[Json::json_pointer(varies_[i].pointer)] = varies_[i].values[choice[i]];
    }
    std::map<fs::path, std::string> written;
    // Every document is read, changed and turned to text before Mirror makes anything, so a file
    // that cannot be read leaves no half-made folder.
    for (const auto& [file, document] : documents) written[file] = document.dump(2) + "\n";
    try {
        Mirror(root, folder, {}, written);
    } catch (const fs::filesystem_error& e) {
        throw std::runtime_error("cannot make the content folder " + folder.string() + ": " + e.what());
    } catch (const engine::StorageError& e) {
        throw std::runtime_error("cannot make the content folder " + folder.string() + ": " + e.what());
    }
}
