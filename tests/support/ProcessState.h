#pragma once
// What the program keeps for the whole process, put back the way a fresh run starts: the
// template factories, the local clock, the random generator (seeded), the console's commands,
// the resource root and cache, the preference store (a fresh in-memory one), the game speed and
// the quitting flag. A fixture that holds one starts from that state and leaves it behind.
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "heroes/GameSpeedScaleManager.h"

namespace test {

class ProcessState {
public:
    static constexpr std::uint64_t kSeed = 12345;

    ProcessState() { Reset(); }
    ~ProcessState() { Reset(); }
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    static void Reset() {
        engine::Resources::ClearFactories();
        engine::Resources::SetRoot(engine::Resources::kDefaultRoot);  // and its cache emptied
        engine::Clock::Reset();
        engine::Random::InitState(kSeed);
        engine::Console::Clear();
        engine::Prefs::UseDefault();
        GameSpeedScaleManager::cur_gameplay_speed = GameSpeedScaleManager::kNormalSpeed;
        engine::Application::isQuitting = false;
    }
};

}  // namespace test
