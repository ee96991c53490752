/*
 * Holds application-wide state as plain static members, readable and writable from anywhere.
 */
#pragma once
#include <filesystem>

namespace engine {

class Application {
public:
    static int targetFrameRate;
    static bool isQuitting;
    // While this is empty, AnalyticsSdk writes no events.
    static std::filesystem::path persistentDataPath;
};

}  // namespace engine
