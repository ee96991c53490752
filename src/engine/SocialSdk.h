#pragma once
// The social-network SDK, kept local: it only remembers what it was asked.
#include <functional>

namespace engine {

class SocialSdk {
public:
    static bool IsInitialized();
    static void Init(const std::function<void()>& onInitialized);
    static void ActivateApp();
    static int ActivationCount();
    static void Reset();
};

}  // namespace engine
