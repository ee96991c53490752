// The cost of a wave in full swing: one physics step and one frame with 1,000 to 100,000 live
// enemies walking at the four heroes, some of them already striking. Reported per enemy per
// frame, with the allocations each frame makes (there should be next to none: a hit's damage
// number is the only thing that may allocate).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "config/EnemyConfig.h"
#include "core/GamePlayManager.h"
#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "scene/TemplateFactories.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {
std::size_t gAllocations = 0;  // the game runs on one thread
}  // namespace

// These replace the global allocation functions, so malloc and free pair up here by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kStep = 0.02f;  // one frame of this length holds exactly one physics step
constexpr float kEnemiesPerSquareUnit = 0.25f;

// The battlefield of a run: the game flow, the wave manager, the roster of four heroes around
// the turret and `count` enemies of the wave spread evenly around them, so that the crowd each
// enemy sees is the same whatever the wave's size.
struct Battle {
    explicit Battle(int count) {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        RegisterTemplateFactories();
        engine::Random::InitState(static_cast<std::uint64_t>(count));
        {
            engine::Scene::Construction batch(scene);
            flow = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
            waves = scene.CreateObject("WaveManager").AddComponent<WaveManager>();
            roster = scene.CreateObject("HeroesManager").AddComponent<HeroesManager>();
            waves->pointForEnemiesToReach = scene.CreateObject("Turret").transform();
            const engine::Vector3 places[] = {{0, 0, 1.5f}, {-1.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, -1.5f}};
            for (const engine::Vector3& place : places) {
                engine::SceneObject& o = scene.CreateObject("Hero");
                o.SetTag("Hero");
                o.transform().SetLocalPosition(place);
                HeroScript& hero = o.AddComponent<HeroScript>();
                hero._atack_manager = o.AddComponent<AttackManagerBase>();
                hero._health_manager = o.AddComponent<HeroHealthManagerBase>();
                o.AddComponent<engine::Collider>().SetRadius(0.6f);
                roster->heroes.emplace_back(hero);
            }
        }
        for (const auto& hero : roster->heroes) {
            hero->GetHeroHealthManager()->Initialize(1e12f, 0, 0, *hero);
            hero->OnGameStart();
        }
        flow->isGameStarted = true;

        EnemyConfig group;
        group._enemy_type = EnemyType::Easy;
        group.health = 30;
        group.attack = 5;
        group.speed = 1;
        const float outer = std::sqrt(static_cast<float>(count) / kEnemiesPerSquareUnit / 3.14159265f + 16);
        for (int i = 0; i < count; ++i) {
            // Uniform over the ring between 4 and `outer` around the turret.
            const float r = std::sqrt(engine::Random::Range(16.0f, outer * outer));
            const float a = engine::Random::Range(0.0f, 6.2831853f);
            waves->SpawnEnemy(group)->transform().SetPosition({r * std::cos(a), 0, r * std::sin(a)});
        }
        // Two seconds into the wave: every attack cycle has started and the scene's queues have
        // grown to their working size.
        for (int i = 0; i < 100; ++i) scene.Frame(kStep);
    }

    engine::Scene scene;
    engine::Ref<GamePlayManager> flow;
    engine::Ref<WaveManager> waves;
    engine::Ref<HeroesManager> roster;
};

void BM_WaveFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count);
    const std::size_t allocationsBefore = gAllocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) battle.scene.Frame(kStep);
    const double elapsedNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    const double enemyFrames = frames * count;

    int alive = 0, walking = 0;
    for (const Enemy* e : battle.scene.FindAll<Enemy>()) {
        alive += e->IsAlive ? 1 : 0;
        walking += e->isWalking ? 1 : 0;
    }
    state.counters["ns_per_enemy_frame"] = elapsedNs / enemyFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - allocationsBefore) / frames;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
    state.counters["alive"] = alive;
    state.counters["walking_share"] = static_cast<double>(walking) / count;
}

// 300 frames of 0.02 s: six seconds of a wave for every size, so that each measures the same
// stretch of the fight.
BENCHMARK(BM_WaveFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
