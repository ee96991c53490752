/*
 * Forwards debug requests for gold, diamonds and experience to the manager that holds each of
 * them. A request made while that manager has no registered instance is dropped without a message.
 */
#include "core/CustomSRDebugOptions.h"

#include "core/SilverGoldManager.h"
#include "progression/TalentsManager.h"

CustomSRDebugOptions& CustomSRDebugOptions::Instance() {
    static CustomSRDebugOptions instance;
    return instance;
}

void CustomSRDebugOptions::AddGold(float amount) {
    if (SilverGoldManager::Instance) SilverGoldManager::Instance->AddGold(amount);
}

void CustomSRDebugOptions::AddDiamonds(float amount) {
    if (TalentsManager::Instance) TalentsManager::Instance->AddDiamonds(amount);
}

void CustomSRDebugOptions::AddExperience(float amount) {
    if (TalentsManager::Instance) TalentsManager::Instance->AddExperience(amount);
}
