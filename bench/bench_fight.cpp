// A real fight at 1,000 to 100,000 live enemies: the game's own scene and run, the four heroes
// with their configured attack values choosing targets, shooting arrows, sword slashes and
// fireballs with splash, the wizard's icy rain and the other skills used whenever they are ready,
// the healer healing; enemies of the first wave walking in, striking the heroes, taking hits,
// dying, paying and sinking, and as many new ones spawning as died. Timed is one physics step
// plus one frame; reported per live enemy, with the allocations each frame makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "AllocationCounter.h"
#include "config/EnemyConfig.h"
#include "config/GameWavesConfig.h"
#include "core/GamePlayManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "heroes/ArcherScript.h"
#include "heroes/HealerScript.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroesManager.h"
#include "heroes/SwordsmanScript.h"
#include "heroes/WizardScript.h"
#include "scene/BuildMainScene.h"
#include "scene/SceneNames.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {

constexpr float kStep = 0.02f;  // one frame of this length holds exactly one physics step
constexpr float kEnemiesPerSquareUnit = 0.25f;
constexpr float kInner = 5;          // a walking crowd starts just out of its reach of the heroes
constexpr float kStandingInner = 3;  // the nearest of a standing crowd strike the heroes
// The heroes' health, raised so that they stand the whole measurement against any crowd;
// everything else about them is as configured.
constexpr float kHeroHealth = 1e9f;

void Click(engine::Scene& scene, const char* name) {
    engine::SceneObject* object = scene.FindObject(name);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->Click()) std::abort();
}

// The game's scene in a run of its first stage: the first offer skipped, the first wave under
// way, and `count` enemies of that wave spread evenly around the heroes (so that the crowd an
// enemy sees is the same whatever its size). A walking crowd closes in on the heroes and piles
// up around them, the fallen replaced at its edge; a standing one keeps its place, so that the
// fight near the heroes settles, the fallen replaced anywhere in it.
struct Fight {
    Fight(int count_, bool walking_)
        : count(count_),
          walking(walking_),
          inner(walking ? kInner : kStandingInner),
          outer(std::sqrt(count / kEnemiesPerSquareUnit / 3.14159265f + inner * inner)) {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        engine::Random::InitState(static_cast<std::uint64_t>(count));
        BuildMainScene(scene);
        scene.Frame(kStep);
        Click(scene, names::MenuStartButton);
        scene.RunFor(1.5f, kStep);  // the first offer opens a second after the start
        Click(scene, names::SkipButton);
        waves = *WaveManager::Instance;
        group = waves->gameWavesConfig->stages.at(0).waves.at(0)->enemies.at(0);
        if (!walking) group.speed = 0;
        for (const auto& hero : HeroesManager::Instance->GetHeroesList()) {
            hero->GetHeroHealthManager()->UpgradeParameter(StandartChangableParameters::Health, kHeroHealth);
            if (auto* s = dynamic_cast<SwordsmanScript*>(hero.Get())) swordsman = *s;
            if (auto* a = dynamic_cast<ArcherScript*>(hero.Get())) archer = *a;
            if (auto* w = dynamic_cast<WizardScript*>(hero.Get())) wizard = *w;
            if (auto* h = dynamic_cast<HealerScript*>(hero.Get())) healer = *h;
        }
        for (int i = 0; i < count; ++i) Spawn(AnyRadius());
        killed = waves->enemiesKilled;
        // Ten seconds into the fight: every hero has shot, hit and killed, every skill has been
        // used, the crowd nearest the heroes strikes them, and the scene's queues and pools have
        // grown to their working size.
        Frames(500);
    }

    float AnyRadius() const { return std::sqrt(engine::Random::Range(inner * inner, outer * outer)); }
    void Spawn(float r) {
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        engine::Ref<Enemy> enemy = waves->SpawnEnemy(group);
        enemy->transform().SetPosition({r * std::cos(a), 0, r * std::sin(a)});
    }

    // One frame of the fight: the player presses every skill (each one acts only when it is
    // ready), the frame runs, and the fallen are replaced.
    void Frame() {
        if (++frame % 25 == 0) {
            swordsman->SwitchCurStance();
            archer->TurnHighSpeedShoot();
            wizard->TurnIcyRainMode();
            healer->TurnProtectiveCharmnMode();
        }
        scene.Frame(kStep);
        const int died = waves->enemiesKilled - killed;
        killed = waves->enemiesKilled;
        deaths += died;
        for (int i = 0; i < died; ++i) Spawn(walking ? outer : AnyRadius());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    const int count;
    const bool walking;
    const float inner, outer;
    engine::Scene scene;
    engine::Ref<WaveManager> waves;
    EnemyConfig group;
    engine::Ref<SwordsmanScript> swordsman;
    engine::Ref<ArcherScript> archer;
    engine::Ref<WizardScript> wizard;
    engine::Ref<HealerScript> healer;
    int killed = 0;
    long deaths = 0;
    long frame = 0;
};

void BM_FightFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fight fight(count, state.range(1) != 0);
    fight.deaths = 0;
    const std::size_t allocationsBefore = bench::Allocations();
    const engine::ObjectPool& pool = fight.scene.pool();
    const engine::ObjectPool& popups = fight.scene.popupPool();
    const auto made = [&] { return pool.Made() + popups.Made(); };
    const auto taken = [&] { return made() + pool.Reused() + popups.Reused(); };
    const std::size_t madeBefore = made(), takenBefore = taken();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) fight.Frame();
    const double elapsedNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());

    state.counters["ns_per_enemy_frame"] = elapsedNs / (frames * count);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - allocationsBefore) / frames;
    state.counters["deaths_per_frame"] = static_cast<double>(fight.deaths) / frames;
    // Popups, projectiles and effects shown, and how many of them had to be made anew.
    state.counters["pooled_per_frame"] = static_cast<double>(taken() - takenBefore) / frames;
    state.counters["made_per_frame"] = static_cast<double>(made() - madeBefore) / frames;
    state.counters["objects"] = static_cast<double>(fight.scene.ObjectCount());
}

// 300 frames of 0.02 s: six seconds of the fight for every size.
BENCHMARK(BM_FightFrame)
    ->ArgNames({"enemies", "walking"})
    ->ArgsProduct({{1'000, 10'000, 100'000}, {1, 0}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
