/*
 * Keeps an initialised flag, an activation count and an unavailable switch in file-wide state.
 * Init sets the flag to the opposite of the switch, then calls back either way; Reset clears all
 * three.
 */
#include "engine/SocialSdk.h"

namespace engine {
namespace {
bool gInitialized = false;
int gActivations = 0;
bool gUnavailable = false;
}  // namespace

bool SocialSdk::IsInitialized() { return gInitialized; }
void SocialSdk::Init(const std::function<void()>& onInitialized) {
    gInitialized = !gUnavailable;
    if (onInitialized) onInitialized();
}
void SocialSdk::ActivateApp() { ++gActivations; }
int SocialSdk::ActivationCount() { return gActivations; }
void SocialSdk::Reset() {
    gInitialized = false;
    gActivations = 0;
    gUnavailable = false;
}
void SocialSdk::SetUnavailable(bool unavailable) { gUnavailable = unavailable; }

}  // namespace engine
