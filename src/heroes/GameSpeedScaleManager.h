#pragma once
#include "engine/Component.h"

// The game-speed setting: 1 or 1.5, kept as "gameplay_speed". It divides the waits between
// spawns and attacks; the engine's time scale is never touched.
class GameSpeedScaleManager final : public engine::Component {
public:
    static constexpr const char* kSpeedKey = "gameplay_speed";
    static constexpr float kNormalSpeed = 1.0f;
    static constexpr float kFastSpeed = 1.5f;

    static inline float cur_gameplay_speed = kNormalSpeed;

    // Reads the stored speed; anything but 1 or 1.5 reads as 1.
    static void LoadSpeed();
    // Switches between 1 and 1.5 and stores the choice (the speed button).
    void ToggleGameSpeed();

    void OnCreated() override { LoadSpeed(); }
    void Inspect(engine::Inspector& in) const override { in.Field("cur_gameplay_speed", cur_gameplay_speed); }
};
