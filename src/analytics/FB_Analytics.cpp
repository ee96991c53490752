/*
 * Activates at once when the SDK is ready; otherwise Init runs first and its callback tests again,
 * because initialisation can fail.
 */
#include "analytics/FB_Analytics.h"

#include "engine/Log.h"
#include "engine/SocialSdk.h"

void FB_Analytics::ActivateApp() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        return;
    }
    engine::SocialSdk::Init([] {
        if (engine::SocialSdk::IsInitialized())
            engine::SocialSdk::ActivateApp();
        else
            engine::Log::Info("Failed to Initialize the Facebook SDK");
    });
}
