/*
 * Turns resource paths into files under one root, parses them as JSON and keeps parsed templates
 * in a cache for the whole program. LoadTemplate goes through LoadJson on a cache miss, and
 * Scene::Instantiate then picks a factory by the template's "kind". The root, cache and factories
 * are process-wide state without locking, so calls must not overlap across threads when one of
 * them changes it.
 */
#include "engine/Resources.h"

#include <cstdlib>

#include "engine/JsonText.h"
#include "engine/Storage.h"

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = Resources::kDefaultRoot;
    return root;
}
std::map<std::string, Resources::Factory>& Factories() {
    static std::map<std::string, Resources::Factory> factories;
    return factories;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    // Cache keys leave out the root, so entries from the old one would answer for the new. This
    // frees every Template, so pointers from LoadTemplate dangle afterwards.
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::FindRoot(const std::string& fromOption, const std::string& fallback) {
    if (!fromOption.empty()) return fromOption;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("HERODEFENCE_ASSETS"); env && *env) return env;
    return fallback;
}

std::filesystem::path Resources::PathOf(const std::string& resourcePath, const std::string& extension) {
    // The extension is appended to the text, not swapped in: "wave1.5" with ".json" gives
    // "wave1.5.json".
    return RootPath() / (resourcePath + extension);
}

bool Resources::Exists(const std::string& resourcePath, const std::string& extension) {
    return std::filesystem::is_regular_file(PathOf(resourcePath, extension));
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath) {
    const auto path = PathOf(resourcePath, ".json");
    std::optional<std::string> text;
    try {
        text = Storage::ReadIfExists(path, kMostJsonBytes);
    } catch (const StorageError& e) {
        throw ResourceError(e.what());
    }
    if (!text) return std::nullopt;
    try {
        return JsonText::Parse(*text);
    } catch (const JsonText::Error& e) {
        // Parse errors, values nested too deep and numbers past the double range ("1e999") alike.
        throw ResourceError(path.string() + ": not valid JSON: " + e.what());
    }
}

std::map<std::string, std::unique_ptr<Template>>& Resources::Cache() {
    static std::map<std::string, std::unique_ptr<Template>> cache;
    return cache;
}

namespace {
std::vector<std::string>* gTemplateRequests = nullptr;
}  // namespace

void Resources::RecordTemplateRequests(std::vector<std::string>* requests) { gTemplateRequests = requests; }

const Template* Resources::LoadTemplate(const std::string& resourcePath) {
    // Recorded before the cache lookup, so repeated and missing paths are listed too.
    if (gTemplateRequests) gTemplateRequests->push_back(resourcePath);
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    auto json = LoadJson(resourcePath);
    // A miss is not cached, so the next request looks at the disk again.
    if (!json) return nullptr;
    if (!json->is_object())
        throw ResourceError(PathOf(resourcePath, ".json").string() + ": the top level is " + json->type_name() +
                            ", not an object");
    auto t = std::make_unique<Template>(Template{resourcePath, std::move(*json)});
    // Taken before the move empties t; the Template itself stays at this address until the cache
    // is cleared.
    const Template* result = t.get();
    cache.emplace(resourcePath, std::move(t));
    return result;
}

void Resources::ClearCache() { Cache().clear(); }

// Registering a kind again replaces its factory.
void Resources::RegisterFactory(const std::string& kind, Factory factory) { Factories()[kind] = std::move(factory); }
void Resources::ClearFactories() { Factories().clear(); }

const Resources::Factory* Resources::FindFactory(const std::string& kind) {
    const auto& f = Factories();
    const auto it = f.find(kind);
    return it == f.end() ? nullptr : &it->second;
}

}  // namespace engine
