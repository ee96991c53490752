#pragma once
// A throw-away resource root for configuration fixtures; the previous root comes back on scope exit.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"

class TempAssets {
public:
    TempAssets() : previous_(engine::Resources::Root()) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = std::filesystem::temp_directory_path() / ("hd_config_" + std::to_string(stamp));
        std::filesystem::create_directories(dir_);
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
