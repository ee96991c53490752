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
    // While set, Init calls back without initialising, as when the network is out of reach.
    static void SetUnavailable(bool unavailable);
};

}  // namespace engine
