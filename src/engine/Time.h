#pragma once
#include <cstdint>

namespace engine {

// The clocks of the current scene. Game time is what timed waits, physics steps and tweens run
// on; real time keeps going whatever the game does.
struct TimeState {
    double time = 0;         // game seconds since the scene began
    double realTime = 0;     // real seconds since the scene began
    double physicsTime = 0;  // game time up to which physics steps have run
    float deltaTime = 0;     // game seconds of the current frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // the game never changes it
    std::uint64_t frameCount = 0;
    static constexpr float kFixedDeltaTime = 0.02f;
};

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();
    static float timeScale();
};

}  // namespace engine
