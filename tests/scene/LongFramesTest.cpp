// The whole game played in long frames (a low frame rate, a stalled or dragged window): it plays
// as it does in short frames, shots reach their aims instead of piling up in flight, and the work
// done follows the game time played, not the frames' length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/Resources.h"
#include "engine/RunErrors.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "heroes/Bullet.h"
#include "heroes/HeroesManager.h"
#include "scene/BuildMainScene.h"
#include "support/ProcessState.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {

// The lengths a front end's frames come in: steady at a frame rate, or the window's, anything
// from a microsecond up to its cap for a stall, spread evenly over the orders of magnitude.
struct FrameLengths {
    const char* what;
    std::function<float(std::mt19937&)> next;
};

FrameLengths AtFps(int fps) {
    return {nullptr, [dt = 1.0f / static_cast<float>(fps)](std::mt19937&) { return dt; }};
}

const FrameLengths kWindow{"window frames from 1 us to the 0.25 s cap", [](std::mt19937& random) {
                               std::uniform_real_distribution<float> exponent(-6.0f, std::log10(0.25f));
                               return std::min(0.25f, std::pow(10.0f, exponent(random)));
                           }};

struct Case {
    std::string name;
    FrameLengths lengths;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const int fps : {2, 4, 7, 10}) cases.push_back({std::to_string(fps) + " fps", AtFps(fps)});
    cases.push_back({kWindow.what, kWindow});
    return cases;
}

class LongFramesTest : public ::testing::Test {
protected:
    void SetUp() override { NewScene(); }
    // The game as it starts, in the menu with its fight going.
    void NewScene() {
        scene.reset();
        test::ProcessState::Reset();
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        scene = std::make_unique<engine::Scene>();
        BuildMainScene(*scene);
        scene->Frame(1.0f / 60);
        errorsBefore = engine::RunErrors::Count();
    }
    // Plays `seconds` of game time in frames of the given lengths; answers the most shots that
    // were in flight at once, looked at after every frame.
    std::size_t Play(double seconds, const FrameLengths& lengths) {
        std::size_t most = 0;
        const double end = scene->time().time + seconds;
        played = 0;
        while (scene->time().time < end) {
            scene->Play(lengths.next(random));
            ++played;
            most = std::max(most, scene->FindAll<Bullet>().size());
        }
        return most;
    }

    test::ProcessState processState;  // before the scene: it is put back after the scene is gone
    std::unique_ptr<engine::Scene> scene;
    std::mt19937 random{7};
    std::uint64_t played = 0;  // the front end's frames in the last Play
    int errorsBefore = 0;
};

// The fight behind the menu goes on for minutes: the heroes keep striking the few enemies down,
// no shot is left flying, and the frames played in parts cost no more than 30 fps frames would.
TEST_F(LongFramesTest, TheMenuFightPlaysOnInLongFrames) {
    constexpr double kSeconds = 120;
    const std::size_t inShortFrames = Play(kSeconds, AtFps(60));
    ASSERT_GT(inShortFrames, 0u) << "the heroes shoot in the menu's fight";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::uint64_t frames = scene->time().frameCount;
        const int killed = WaveManager::Instance->enemiesKilled;
        const std::size_t inLongFrames = Play(kSeconds, c.lengths);
        EXPECT_LE(inLongFrames, inShortFrames + 4) << "shots pile up in flight";
        EXPECT_GT(WaveManager::Instance->enemiesKilled, killed + 10);
        // A frame is played in no more parts than it needs: at most one more than 30 a second.
        EXPECT_LE(scene->time().frameCount - frames, played + static_cast<std::uint64_t>(kSeconds * 30) + 1);
        EXPECT_LE(scene->FindAll<Enemy>().size(), 6u);
        for (const auto& hero : HeroesManager::Instance->GetHeroesList()) EXPECT_TRUE(hero->isHeroAlive);
    }
    EXPECT_EQ(engine::RunErrors::Count(), errorsBefore) << engine::RunErrors::Last();
}

// The first wave of a run, played in long frames: it is struck down and the next one comes,
// as in short frames.
TEST_F(LongFramesTest, TheFirstWaveIsStruckDownInLongFrames) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        NewScene();
        engine::SceneObject* start = scene->FindObject("MenuStartButton");
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->GetComponent<engine::ui::Button>()->Click());
        scene->RunFor(2.0f);
        WaveManager::Instance->ChangeWaveInProgressStatus(true);
        const std::size_t most = Play(WaveManager::Instance->curWaveConfig->waveDuration + 10.0, c.lengths);
        EXPECT_EQ(WaveManager::Instance->CurWaveNumber(), 2);
        EXPECT_LE(most, 12u) << "shots pile up in flight";
        for (const auto& hero : HeroesManager::Instance->GetHeroesList()) EXPECT_TRUE(hero->isHeroAlive);
        EXPECT_EQ(engine::RunErrors::Count(), errorsBefore) << engine::RunErrors::Last();
    }
}

}  // namespace
