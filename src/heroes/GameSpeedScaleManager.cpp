/*
 * Loads the game-speed setting from the preferences and flips it, saving each flip at once.
 */
#include "heroes/GameSpeedScaleManager.h"

#include "engine/Prefs.h"

void GameSpeedScaleManager::LoadSpeed() {
    const float stored = engine::Prefs::GetFloat(kSpeedKey, kNormalSpeed);
    // Exact comparison works because 1.5 has an exact float form.
    cur_gameplay_speed = stored == kFastSpeed ? kFastSpeed : kNormalSpeed;
}

void GameSpeedScaleManager::ToggleGameSpeed() {
    cur_gameplay_speed = cur_gameplay_speed == kFastSpeed ? kNormalSpeed : kFastSpeed;
    engine::Prefs::SetFloat(kSpeedKey, cur_gameplay_speed);
    engine::Prefs::Save();
}
