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
    static float time() { return static_cast<float>(Current().time); }
    static double timeAsDouble() { return Current().time; }
    static float deltaTime() { return Current().deltaTime; }
    static float unscaledDeltaTime() { return Current().unscaledDeltaTime; }
    static float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(Current().realTime); }
    static std::uint64_t frameCount() { return Current().frameCount; }
    static float timeScale() { return Current().timeScale; }

private:
    friend class Scene;
    // Read inline: a crowd's members ask for the clocks every frame, each of them.
    static const TimeState& Current() { return current_ ? *current_ : kNone; }
    static constexpr TimeState kNone{};
    // The clocks of the scene most recently made and still alive, kept by the scenes.
    static const TimeState* current_;
};
constinit inline const TimeState* Time::current_ = nullptr;

}  // namespace engine
