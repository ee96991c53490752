#pragma once
// Resources live under the assets directory: "<path>.json" for configuration assets and
// templates. Missing resources load as nothing; the caller decides what that means.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

// A template to make copies of: the JSON describing it; its "kind" names the factory.
struct Template {
    std::string path;
    nlohmann::json data;
};

// A resource that exists but cannot be read: names the file and what is wrong.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // Where resources are looked for until SetRoot says otherwise: beside the program.
    static constexpr const char* kDefaultRoot = "assets";
    // The largest configuration file is tens of kilobytes.
    static constexpr std::size_t kMostJsonBytes = std::size_t{16} << 20;
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The first of: --assets, HERODEFENCE_ASSETS, the given fallback.
    static std::filesystem::path FindRoot(const std::string& fromOption, const std::string& fallback);

    static std::filesystem::path PathOf(const std::string& resourcePath, const std::string& extension);
    static bool Exists(const std::string& resourcePath, const std::string& extension = ".json");
    // The parsed JSON, or nothing when the file is missing; throws ResourceError naming the file
    // and the cause when it is there but cannot be read (permissions, a folder) or is not JSON.
    static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);
    // Cached for the whole program; nullptr when missing. A template is a JSON object: any other
    // top level throws ResourceError.
    static const Template* LoadTemplate(const std::string& resourcePath);
    static void ClearCache();
    // While set, the path of every template asked for (found or not) is added to `requests`, so
    // that whoever builds a scene can check everything it names; nullptr stops it.
    static void RecordTemplateRequests(std::vector<std::string>* requests);

    using Factory = std::function<SceneObject&(Scene&, const Template&)>;
    static void RegisterFactory(const std::string& kind, Factory factory);
    static const Factory* FindFactory(const std::string& kind);
    static void ClearFactories();

private:
    static std::map<std::string, std::unique_ptr<Template>>& Cache();
};

}  // namespace engine
