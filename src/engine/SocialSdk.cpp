#include "engine/SocialSdk.h"

namespace engine {
namespace {
bool gInitialized = false;
int gActivations = 0;
}  // namespace

bool SocialSdk::IsInitialized() { return gInitialized; }
void SocialSdk::Init(const std::function<void()>& onInitialized) {
    gInitialized = true;
    if (onInitialized) onInitialized();
}
void SocialSdk::ActivateApp() { ++gActivations; }
int SocialSdk::ActivationCount() { return gActivations; }
void SocialSdk::Reset() {
    gInitialized = false;
    gActivations = 0;
}

}  // namespace engine
