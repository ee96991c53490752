/*
 * Defines the process-wide application state with its starting values; the data path starts empty.
 */
#include "engine/Application.h"

namespace engine {
int Application::targetFrameRate = -1;
bool Application::isQuitting = false;
std::filesystem::path Application::persistentDataPath;
}  // namespace engine
