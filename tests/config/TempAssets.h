#pragma once
// A throw-away resource root for configuration fixtures; the previous root comes back on scope exit.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/Resources.h"

class TempAssets {
public:
    TempAssets() : previous_(engine::Resources::Root()) {
        // Tests run side by side in processes of their own: the folder is made fresh, never shared
        // with (and then removed under) another test that started in the same instant.
        std::string pattern = (std::filesystem::temp_directory_path() / "hd_config_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        dir_ = pattern;
        engine::Resources::SetRoot(dir_);
    }
    ~TempAssets() {
        engine::Resources::SetRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteText(const std::string& resourcePath, const std::string& text) const {
        const auto path = engine::Resources::PathOf(resourcePath, ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void Write(const std::string& resourcePath, const nlohmann::json& data) const {
        WriteText(resourcePath, data.dump(2));
    }
    std::string FileOf(const std::string& resourcePath) const {
        return engine::Resources::PathOf(resourcePath, ".json").string();
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};
