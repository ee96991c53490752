// Costs of the host layer's hot paths: sphere queries on the grid against a scan of every
// collider, rebuilding the grid, one physics step's contact detection, and resuming waiting
// sequences.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using engine::Collider;
using engine::Random;
using engine::Vector3;
using Clock = std::chrono::steady_clock;

// A scene of `count` colliders scattered over a square plane.
struct World {
    World(int count, float side, float triggerShare) {
        Random::InitState(static_cast<std::uint64_t>(count));
        colliders.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto& o = scene.CreateObject("c");
            o.transform().SetPosition({Random::Range(0.0f, side), 0, Random::Range(0.0f, side)});
            auto& c = o.AddComponent<Collider>();
            c.SetRadius(Random::Range(0.3f, 0.7f));
            c.SetTrigger(Random::Value() < triggerShare);
            colliders.push_back(&c);
        }
        scene.physics().SyncTransforms();
    }
    engine::Scene scene;
    std::vector<Collider*> colliders;
};

// One world at a time: 100,000 colliders are not small.
World& WorldOf(int count, float side, float triggerShare = 0.0f) {
    static std::unique_ptr<World> world;
    static int builtCount = -1;
    static float builtSide = -1, builtShare = -1;
    if (!world || builtCount != count || builtSide != side || builtShare != triggerShare) {
        world.reset();
        world = std::make_unique<World>(count, side, triggerShare);
        builtCount = count;
        builtSide = side;
        builtShare = triggerShare;
    }
    return *world;
}

std::vector<Vector3> QueryPoints(int count, float side) {
    Random::InitState(77);
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) points.push_back({Random::Range(0.0f, side), 0, Random::Range(0.0f, side)});
    return points;
}

template <class Query>
double NanosPerQuery(const std::vector<Vector3>& points, int rounds, Query&& query) {
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const Vector3& p : points) query(p);
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(points.size() * static_cast<std::size_t>(rounds));
}

constexpr float kPlane = 100.0f;

// Queries on the grid; the speed-up counter compares the same points against the scan.
void BM_OverlapSphereGrid(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float radius = static_cast<float>(state.range(1));
    World& world = WorldOf(count, kPlane);
    engine::Physics& physics = world.scene.physics();
    const std::vector<Vector3> points = QueryPoints(1024, kPlane);
    std::vector<Collider*> out;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        physics.OverlapSphere(points[i++ & 1023], radius, out);
        found += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    const int bruteRounds = count >= 100000 ? 1 : 4;
    const double brute = NanosPerQuery(points, bruteRounds, [&](const Vector3& p) {
        physics.OverlapSphereBruteForce(p, radius, out);
        benchmark::DoNotOptimize(out.data());
    });
    const double grid = NanosPerQuery(points, 16, [&](const Vector3& p) {
        physics.OverlapSphere(p, radius, out);
        benchmark::DoNotOptimize(out.data());
    });
    state.counters["grid_ns"] = grid;
    state.counters["brute_ns"] = brute;
    state.counters["speedup"] = brute / grid;
    state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereGrid)->ArgsProduct({{1000, 10000, 100000}, {3, 10}})->ArgNames({"colliders", "radius"});

void BM_OverlapSphereBruteForce(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float radius = static_cast<float>(state.range(1));
    World& world = WorldOf(count, kPlane);
    const std::vector<Vector3> points = QueryPoints(1024, kPlane);
    std::vector<Collider*> out;
    std::size_t i = 0;
    for (auto _ : state) {
        world.scene.physics().OverlapSphereBruteForce(points[i++ & 1023], radius, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OverlapSphereBruteForce)->ArgsProduct({{1000, 10000, 100000}, {3, 10}})->ArgNames({"colliders", "radius"});

// Cell sizes to choose the default from (10,000 colliders, radius 3).
void BM_OverlapSphereCellSize(benchmark::State& state) {
    World& world = WorldOf(10000, kPlane);
    engine::Physics& physics = world.scene.physics();
    const float previous = physics.CellSize();
    physics.SetCellSize(static_cast<float>(state.range(0)) / 2.0f);
    physics.SyncTransforms();
    const std::vector<Vector3> points = QueryPoints(1024, kPlane);
    std::vector<Collider*> out;
    std::size_t i = 0;
    for (auto _ : state) {
        physics.OverlapSphere(points[i++ & 1023], 3.0f, out);
        benchmark::DoNotOptimize(out.data());
    }
    physics.SetCellSize(previous);
    physics.SyncTransforms();
}
BENCHMARK(BM_OverlapSphereCellSize)->DenseRange(2, 16, 2)->ArgName("cell_x2");

// Taking every collider's new position before a physics step; only the sync is timed. Still:
// nobody moved. Walking: each collider walks its own way at 2 m/s (0.04 per 0.02 s step),
// turning back at the edge of the plane, so the grid re-sorts every dozen steps or so.
// Jumping: everyone moves far every step, so every sync is a whole rebuild.
enum Motion { kStill, kWalking, kJumping };

void BM_SyncTransforms(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto motion = static_cast<Motion>(state.range(1));
    World& world = WorldOf(count, kPlane);
    std::vector<Vector3> velocity;
    Random::InitState(5);
    for (int i = 0; i < count; ++i) {
        const float heading = Random::Range(0.0f, 6.2831853f);
        velocity.push_back({std::cos(heading) * 0.04f, 0, std::sin(heading) * 0.04f});
    }
    const auto walk = [&] {
        for (std::size_t i = 0; i < world.colliders.size(); ++i) {
            Vector3& p = world.colliders[i]->transform().localPosition();
            Vector3& v = velocity[i];
            p += v;
            if (p.x < 0 || p.x > kPlane) v.x = -v.x;
            if (p.z < 0 || p.z > kPlane) v.z = -v.z;
        }
    };
    // Jumpers trade places: far moves, but the crowd keeps its extent.
    std::vector<Vector3> places;
    for (const Collider* c : world.colliders) places.push_back(c->transform().localPosition());
    std::size_t turn = 0;
    const auto leap = [&] {
        turn += 7919;
        for (std::size_t i = 0; i < world.colliders.size(); ++i)
            world.colliders[i]->transform().SetLocalPosition(places[(i + turn) % places.size()]);
    };
    double spent = 0;
    for (auto _ : state) {
        if (motion == kWalking) walk();
        if (motion == kJumping) leap();
        const auto start = Clock::now();
        world.scene.physics().SyncTransforms();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        spent += seconds;
    }
    state.counters["ns_per_collider"] = spent * 1e9 / (static_cast<double>(count) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SyncTransforms)
    ->ArgsProduct({{1000, 10000, 100000}, {kStill, kWalking, kJumping}})
    ->ArgNames({"colliders", "motion"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One physics step's contact detection, about one collider in ten a trigger, at the density of
// 10,000 colliders on 100 x 100.
void BM_DetectContacts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float side = kPlane * std::sqrt(static_cast<float>(count) / 10000.0f);
    World& world = WorldOf(count, side, 0.1f);
    engine::Physics& physics = world.scene.physics();
    physics.DetectContacts();  // the standing contacts are known; steps after that find none new
    const auto start = Clock::now();
    for (auto _ : state) physics.DetectContacts();
    const double spent = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.counters["ns_per_collider"] = spent / (static_cast<double>(count) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DetectContacts)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("colliders")->Unit(benchmark::kMicrosecond);

// 10,000 suspended sequences; each one resumed waits again for a while.
std::uint64_t gResumes = 0;

engine::Sequence WaitAgainAndAgain() {
    for (;;) {
        co_await engine::WaitForSeconds(Random::Range(0.1f, 2.0f));
        ++gResumes;
    }
}

void BM_ResumeSequence(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Random::InitState(3);
    engine::Scheduler scheduler;
    for (int i = 0; i < count; ++i) scheduler.Start(WaitAgainAndAgain(), nullptr);
    double now = 0;
    gResumes = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        now += 1.0 / 60.0;
        scheduler.BeginFrame(now, now);
        scheduler.ResumeFrameWaiters(now, now);
    }
    const double spent = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.counters["resumes_per_frame"] = static_cast<double>(gResumes) / static_cast<double>(state.iterations());
    state.counters["ns_per_resume"] = spent / static_cast<double>(gResumes);
}
BENCHMARK(BM_ResumeSequence)->Arg(10000)->ArgName("sequences")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
