#pragma once
// A throw-away resource root for configuration fixtures; the previous root comes back on scope exit.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/ScratchFolder.h"
#include "engine/Resources.h"

class TempAssets {
public:
    // Tests run side by side in processes of their own: the folder is made fresh, never shared
    // with (and then removed under) another test that started in the same instant.
    TempAssets() : previous_(engine::Resources::Root()) { engine::Resources::SetRoot(dir_.path()); }
    ~TempAssets() { engine::Resources::SetRoot(previous_); }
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
    const std::filesystem::path& Dir() const { return dir_.path(); }

private:
    std::filesystem::path previous_;
    ScratchFolder dir_{"config"};
};
