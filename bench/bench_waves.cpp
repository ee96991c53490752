// The cost of a wave at 1,000 to 100,000 live enemies: a frame in full swing (every enemy walking
// at the four heroes, some of them already striking), the frame in which the whole crowd dies at
// once, and a steady fight in which enemies are hit, die and are replaced at a steady rate.
// Reported per enemy, with the allocations each frame makes and the memory each enemy holds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include "config/EnemyConfig.h"
#include "core/GamePlayManager.h"
#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Slab.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "scene/TemplateFactories.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {
std::size_t gAllocations = 0;  // the game runs on one thread
std::size_t gLiveBytes = 0;    // what the heap holds for the program, as malloc counts it

// Everything the program holds: the heap and the slab's chunks. A chunk counts as an allocation
// when it is made: the slab's recycled slots do not.
std::size_t HeldBytes() { return gLiveBytes + engine::Slab::HeldBytes(); }
std::size_t Allocations() { return gAllocations + engine::Slab::ChunksMade(); }

// The memory the process has in RAM, as the system sees it: what the allocator keeps after a
// free counts too. Its own pages, not those of files (the program's code, paged in as it first
// runs, is no enemy's). Only the first crowd of a process shows its own growth; later ones reuse what
// the ones before gave back to the allocator.
double ResidentBytes() {
    long pages = 0, resident = 0, shared = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld %ld", &pages, &resident, &shared) != 3) resident = shared = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident - shared) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
}  // namespace

// These replace the global allocation functions, so malloc and free pair up here by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        gLiveBytes += malloc_usable_size(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (p) gLiveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kStep = 0.02f;  // one frame of this length holds exactly one physics step
constexpr float kEnemiesPerSquareUnit = 0.25f;

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The time this thread has run, in nanoseconds: on a shared machine the wall clock also counts
// the turns of other programs on the same core.
double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The battlefield of a run: the game flow, the wave manager, the roster of four heroes around
// the turret and `count` enemies of the wave spread evenly around them, so that the crowd each
// enemy sees is the same whatever the wave's size.
struct Battle {
    explicit Battle(int count)
        : outer(std::sqrt(static_cast<float>(count) / kEnemiesPerSquareUnit / 3.14159265f + 16)) {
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

        group._enemy_type = EnemyType::Easy;
        group.health = 30;
        group.attack = 5;
        group.speed = 1;
        group.rewardSilver = 1;
        // The benchmark's own lists are not what the game holds for an enemy: made, and their
        // pages touched, before either count starts.
        enemies.resize(static_cast<std::size_t>(count));
        enemies.clear();
        spawnedAt.resize(static_cast<std::size_t>(count));
        spawnedAt.clear();
        const std::size_t bytesBefore = HeldBytes();
        residentBefore = ResidentBytes();
        for (int i = 0; i < count; ++i) Spawn();
        for (const auto& e : enemies) spawnedAt.push_back(e->transform().position());
        // Two seconds into the wave: every attack cycle has started and the scene's queues have
        // grown to their working size.
        Frames(100);
        bytesPerEnemy = (static_cast<double>(HeldBytes()) - static_cast<double>(bytesBefore)) / count;
        residentPerEnemy = (ResidentBytes() - residentBefore) / count;
    }

    // One more enemy of the wave, somewhere on the ring between 4 and `outer` around the turret.
    void Spawn() {
        const float r = std::sqrt(engine::Random::Range(16.0f, outer * outer));
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        engine::Ref<Enemy> enemy = waves->SpawnEnemy(group);
        enemy->transform().SetPosition({r * std::cos(a), 0, r * std::sin(a)});
        enemies.push_back(enemy);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }
    int Existing() const {
        int existing = 0;
        for (const auto& e : enemies) existing += e ? 1 : 0;
        return existing;
    }
    int Alive() const {
        int alive = 0;
        for (const auto& e : enemies) alive += e && e->IsAlive ? 1 : 0;
        return alive;
    }

    const float outer;
    engine::Scene scene;
    engine::Ref<GamePlayManager> flow;
    engine::Ref<WaveManager> waves;
    engine::Ref<HeroesManager> roster;
    EnemyConfig group;
    std::vector<engine::Ref<Enemy>> enemies;
    // Where the wave's first crowd was put, in the order spawned (the benchmark's own record).
    std::vector<engine::Vector3> spawnedAt;
    double bytesPerEnemy = 0;
    double residentBefore = 0, residentPerEnemy = 0;
};

void BM_WaveFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count);
    const std::size_t allocationsBefore = Allocations();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuNs();
    for (auto _ : state) battle.scene.Frame(kStep);
    const double cpuNs = ThreadCpuNs() - cpuStart;
    const double elapsedNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    const double enemyFrames = frames * count;

    int walking = 0;
    for (const auto& e : battle.enemies) walking += e && e->isWalking ? 1 : 0;
    state.counters["ns_per_enemy_frame"] = elapsedNs / enemyFrames;
    state.counters["cpu_ns_per_enemy_frame"] = cpuNs / enemyFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(Allocations() - allocationsBefore) / frames;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
    state.counters["alive"] = battle.Alive();
    state.counters["walking_share"] = static_cast<double>(walking) / count;
    state.counters["bytes_per_enemy"] = battle.bytesPerEnemy;
    state.counters["resident_bytes_per_enemy"] = battle.residentPerEnemy;
}

// 300 frames of 0.02 s: six seconds of a wave for every size, so that each measures the same
// stretch of the fight.
BENCHMARK(BM_WaveFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(300)->Unit(benchmark::kMillisecond);

// The least the wave frame could cost: the same crowd doing the same work, as a plain loop over
// enemies stored side by side. Each frame every enemy finds the nearest of the heroes, steps
// speed x dt towards it while out of reach (facing where it goes, as the walking agents turn),
// moves to its new grid cell when it crosses into one, eases its health bar, and every tenth of
// a second looks for a hero in reach: one in reach takes a hit, and the enemy rests 1.5 s, 1.5 s
// and a tenth before it looks again. Nothing an enemy does here moves another, so one pass
// does all of it, in the order the scene's frame does it for each.
class PlainCrowd {
public:
    struct Hero {
        engine::Vector3 position;
        float colliderRadius = 0;
        bool alive = true;
        int hitsTaken = 0;
        float damageTaken = 0;
    };

    PlainCrowd(const std::vector<engine::Vector3>& places, std::vector<Hero> heroes, float attackRadius, float speed,
               float attack, float health, float outer)
        : heroes_(std::move(heroes)), attack_(attack) {
        cellsAcross_ = 2 * static_cast<int>(std::ceil(outer / kCell)) + 2;
        cellCounts_.assign(static_cast<std::size_t>(cellsAcross_) * static_cast<std::size_t>(cellsAcross_), 0);
        walkers_.reserve(places.size());
        for (const engine::Vector3& at : places) {
            Walker w;
            w.position = at;
            w.speed = speed;
            w.attackRadius = attackRadius;
            w.health = w.barAmount = health;
            w.cell = CellOf(at);
            ++cellCounts_[w.cell];
            walkers_.push_back(w);
        }
    }

    void Frame(float dt) {
        time_ += static_cast<double>(dt);
        const double due = time_ + 1e-6;  // the scheduler's slack for summed frame steps
        for (Walker& w : walkers_) {
            const Hero* nearest = NearestLivingHero(w.position);
            const float distance =
                nearest ? std::sqrt(engine::Vector3::SqrDistance(nearest->position, w.position)) : 100000.0f;
            // Out of reach it walks this frame, even when a hit in reach stops its walk cycle.
            const bool walks = nearest && distance >= w.attackRadius + 0.5f;
            w.walking = walks;
            if (w.health < w.barAmount) w.barAmount -= w.barAmount * 0.06f;
            if (w.wake <= due) Attack(w);
            if (walks) Walk(w, nearest->position, dt);
        }
    }

    const std::vector<Hero>& heroes() const { return heroes_; }
    std::size_t size() const { return walkers_.size(); }
    const engine::Vector3& PositionOf(std::size_t i) const { return walkers_[i].position; }
    bool WalkingAt(std::size_t i) const { return walkers_[i].walking; }

private:
    static constexpr float kCell = 2;
    struct Walker {
        engine::Vector3 position;
        engine::Quaternion facing;
        float speed = 0, attackRadius = 0, health = 0, barAmount = 0;
        double wake = 0;
        std::uint32_t cell = 0;
        std::uint8_t rest = 0;  // how many of the rests after a hit are over
        bool walking = false;
    };

    std::uint32_t CellOf(const engine::Vector3& p) const {
        const int half = cellsAcross_ / 2;
        const int cx = std::clamp(static_cast<int>(std::floor(p.x / kCell)) + half, 0, cellsAcross_ - 1);
        const int cz = std::clamp(static_cast<int>(std::floor(p.z / kCell)) + half, 0, cellsAcross_ - 1);
        return static_cast<std::uint32_t>(cz * cellsAcross_ + cx);
    }
    const Hero* NearestLivingHero(const engine::Vector3& here) const {
        float best = 1e10f;
        const Hero* nearest = nullptr;
        for (const Hero& h : heroes_) {
            const float d = engine::Vector3::SqrDistance(h.position, here);
            if (h.alive && d < best) {
                best = d;
                nearest = &h;
            }
        }
        return nearest;
    }
    void Attack(Walker& w) {
        if (w.rest == 1 || w.rest == 2) {
            w.wake = time_ + (w.rest == 1 ? 1.5 : static_cast<double>(0.1f));
            w.rest = w.rest == 1 ? 2 : 0;
            return;
        }
        float best = 1e10f;
        Hero* target = nullptr;
        for (Hero& h : heroes_) {
            const float reach = w.attackRadius + h.colliderRadius;
            const float d = engine::Vector3::SqrDistance(h.position, w.position);
            if (h.alive && d <= reach * reach && d < best) {
                best = d;
                target = &h;
            }
        }
        if (!target) {
            w.wake = time_ + static_cast<double>(0.1f);
            return;
        }
        ++target->hitsTaken;
        target->damageTaken += attack_;
        w.walking = false;
        w.rest = 1;
        w.wake = time_ + 1.5;
    }
    void Walk(Walker& w, const engine::Vector3& to, float dt) {
        const engine::Vector3 target{to.x, w.position.y, to.z};
        const engine::Vector3 next = engine::Vector3::MoveTowards(w.position, target, w.speed * dt);
        const engine::Vector3 step = next - w.position;
        if (step.SqrMagnitude() > 1e-10f) w.facing = engine::Quaternion::FacingAlong(step);
        w.position = next;
        if (const std::uint32_t cell = CellOf(next); cell != w.cell) {
            --cellCounts_[w.cell];
            ++cellCounts_[cell];
            w.cell = cell;
        }
    }

    std::vector<Walker> walkers_;
    std::vector<Hero> heroes_;
    std::vector<std::uint32_t> cellCounts_;
    int cellsAcross_ = 0;
    float attack_ = 0;
    double time_ = 0;
};

PlainCrowd PlainCrowdOf(const Battle& battle) {
    std::vector<PlainCrowd::Hero> heroes;
    for (const auto& hero : battle.roster->heroes) {
        PlainCrowd::Hero h;
        h.position = hero->transform().position();
        h.colliderRadius = hero->GetComponent<engine::Collider>()->radius();
        heroes.push_back(h);
    }
    const Enemy& first = *battle.enemies.front();
    return PlainCrowd(battle.spawnedAt, std::move(heroes), first.AttackRadius, battle.group.speed, battle.group.attack,
                      battle.group.health, battle.outer);
}

// The wave frame and the plain loop on the same crowd, frame for frame in turns on this thread,
// each after the same 100 frames of warm-up; both are then checked to have every enemy in the
// same place, walking or not alike.
void BM_WaveFrameAgainstPlainLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count);
    PlainCrowd plain = PlainCrowdOf(battle);
    for (int i = 0; i < 100; ++i) plain.Frame(kStep);
    std::vector<double> waveNs, plainNs;
    waveNs.reserve(state.max_iterations);
    plainNs.reserve(state.max_iterations);
    for (auto _ : state) {
        const double t0 = ThreadCpuNs();
        battle.scene.Frame(kStep);
        const double t1 = ThreadCpuNs();
        plain.Frame(kStep);
        const double t2 = ThreadCpuNs();
        waveNs.push_back(t1 - t0);
        plainNs.push_back(t2 - t1);
        benchmark::ClobberMemory();
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const Enemy& e = *battle.enemies[i];
        const engine::Vector3 p = e.transform().position();
        if (!(p == plain.PositionOf(i)) || e.isWalking != plain.WalkingAt(i)) {
            state.SkipWithError("the plain loop's crowd is not where the wave's is");
            return;
        }
    }
    int hits = 0;
    for (const auto& h : plain.heroes()) hits += h.hitsTaken;
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double sumWave = std::accumulate(waveNs.begin(), waveNs.end(), 0.0);
    const double sumPlain = std::accumulate(plainNs.begin(), plainNs.end(), 0.0);
    const double enemyFrames = static_cast<double>(waveNs.size()) * count;
    state.counters["wave_ns_per_enemy"] = sumWave / enemyFrames;
    state.counters["plain_ns_per_enemy"] = sumPlain / enemyFrames;
    state.counters["ratio"] = sumWave / sumPlain;
    state.counters["median_ratio"] = median(waveNs) / median(plainNs);
    state.counters["plain_hits_per_frame"] = hits / static_cast<double>(waveNs.size() + 100);
}
BENCHMARK(BM_WaveFrameAgainstPlainLoop)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// What an enemy that has been hit holds: the whole crowd takes a hit it survives, shows its health
// bar and a damage popup, and two seconds later the popups have gone back to their pool. Counted
// as the walking crowd is (from before the spawn), and as the process's resident set; then again
// once the scene's trims have passed (half a minute on), which give back the popups' copies that
// stayed idle from one trim to the next and then the memory they left empty.
void BM_HitCrowdMemory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double held = 0, resident = 0, heldTrimmed = 0, residentTrimmed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(count);
        const std::size_t heldSpawned = HeldBytes();
        const auto perEnemy = [&](double heldNow) {
            return battle.bytesPerEnemy + (heldNow - static_cast<double>(heldSpawned)) / count;
        };
        for (const auto& e : battle.enemies) e->TakeDamage(1);
        battle.Frames(100);
        held = perEnemy(static_cast<double>(HeldBytes()));
        resident = (ResidentBytes() - battle.residentBefore) / count;
        int showing = 0;
        for (const auto& e : battle.enemies) showing += e->HealthBarShown() ? 1 : 0;
        if (showing != count) state.SkipWithError("not every hit enemy shows its health bar");
        while (battle.scene.time().realTime < 32) battle.Frames(1);
        heldTrimmed = perEnemy(static_cast<double>(HeldBytes()));
        residentTrimmed = (ResidentBytes() - battle.residentBefore) / count;
        showing = 0;
        for (const auto& e : battle.enemies) showing += e->HealthBarShown() ? 1 : 0;
        if (showing != count) state.SkipWithError("a hit enemy's bar went while it was not run down");
        state.ResumeTiming();
    }
    state.counters["bytes_per_hit_enemy"] = held;
    state.counters["resident_bytes_per_hit_enemy"] = resident;
    state.counters["bytes_trimmed"] = heldTrimmed;
    state.counters["resident_trimmed"] = residentTrimmed;
}
BENCHMARK(BM_HitCrowdMemory)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole crowd takes a killing hit, and the frame after it every enemy dies: pays, counts,
// leaves the wave's list and starts sinking. Timed is that frame alone; the frame in which the
// sunk crowd is removed from the scene, four seconds later, is reported beside it.
void BM_KillFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double removalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(count);
        for (const auto& e : battle->enemies) e->TakeDamage(1e6f);
        const int killedBefore = battle->waves->enemiesKilled;
        state.ResumeTiming();

        battle->scene.Frame(kStep);

        state.PauseTiming();
        if (battle->waves->enemiesKilled - killedBefore != count || battle->Alive() != 0)
            state.SkipWithError("not every enemy died in the frame after the hit");
        // The sunk crowd goes in one frame, four seconds on; the slowest frame of those ahead is it.
        for (int i = 0; i < 400 && battle->Existing() > 0; ++i) {
            const auto start = std::chrono::steady_clock::now();
            battle->scene.Frame(kStep);
            removalMs = std::max(removalMs, Milliseconds(std::chrono::steady_clock::now() - start));
        }
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_death"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["removal_frame_ms"] = removalMs;
}
BENCHMARK(BM_KillFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

// A fight that goes on: every frame one enemy in a hundred takes a hit of a third of its health,
// so that one in three hundred dies, and as many new ones spawn as died the frame before. The
// crowd stays the same size; hits, deaths, popups, sinking and removal all happen every frame.
void BM_SteadyFight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count);
    const int hitsPerFrame = std::max(1, count / 100);
    std::size_t next = 0;
    int hits = 0;
    std::vector<std::size_t> dying;  // places in the roster whose enemy took its killing hit
    const auto frame = [&] {
        for (int h = 0; h < hitsPerFrame; ++h) {
            next = (next + 1) % battle.enemies.size();
            Enemy& e = *battle.enemies[next];
            if (!e.IsAlive || e.health <= 0) continue;
            e.TakeDamage(10);
            ++hits;
            if (e.health <= 0) dying.push_back(next);
        }
        battle.scene.Frame(kStep);
        // The dead enemies' places are taken by new ones.
        for (const std::size_t place : dying) {
            battle.Spawn();
            battle.enemies[place] = battle.enemies.back();
            battle.enemies.pop_back();
        }
        dying.clear();
    };
    // Long enough for the first dead to sink and go (each enemy is hit every 100 frames, dies at
    // its third hit and goes 210 frames later): from then on every kind of work is there.
    for (int i = 0; i < 600; ++i) frame();
    hits = 0;
    const int killedBefore = battle.waves->enemiesKilled;
    const std::size_t allocationsBefore = Allocations();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuNs();
    for (auto _ : state) frame();
    const double cpuNs = ThreadCpuNs() - cpuStart;
    const double elapsedNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_enemy_frame"] = elapsedNs / (frames * count);
    state.counters["cpu_ns_per_enemy_frame"] = cpuNs / (frames * count);
    state.counters["bytes_per_enemy"] = battle.bytesPerEnemy;
    state.counters["hits_per_frame"] = hits / frames;
    state.counters["deaths_per_frame"] = (battle.waves->enemiesKilled - killedBefore) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(Allocations() - allocationsBefore) / frames;
    state.counters["alive"] = battle.Alive();
}
BENCHMARK(BM_SteadyFight)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
