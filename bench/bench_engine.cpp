// Costs of the host layer's hot paths: sphere queries on the grid against a plain scan of every
// position and against a plain uniform grid of the same positions, the nearest query against
// collecting and scanning, rebuilding the grid, one physics step's contact detection, and
// resuming waiting sequences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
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

// The colliders' places and radii, side by side in creation order.
struct Ball {
    float x, y, z, r;
};
std::vector<Ball> BallsOf(const std::vector<Collider*>& colliders) {
    std::vector<Ball> balls;
    for (const Collider* c : colliders) {
        const Vector3 p = c->WorldCenter();
        balls.push_back({p.x, p.y, p.z, c->radius()});
    }
    return balls;
}

// The honest baseline: one pass over contiguous positions, writing the indices of those that
// touch into `out` (room for every ball); answers how many.
std::size_t ScanBalls(const std::vector<Ball>& balls, const Vector3& center, float radius,
                      std::vector<std::uint32_t>& out) {
    out.resize(balls.size());
    std::uint32_t* w = out.data();
    for (std::uint32_t i = 0; i < balls.size(); ++i) {
        const Ball& b = balls[i];
        const float dx = b.x - center.x, dy = b.y - center.y, dz = b.z - center.z, reach = radius + b.r;
        *w = i;
        w += dx * dx + dy * dy + dz * dz <= reach * reach;
    }
    return static_cast<std::size_t>(w - out.data());
}

// What the engine's grid is measured against: the plainest fast uniform grid there is, made once
// for still positions. Cells of `cell` row by row over the crowd's box, the balls counting-sorted
// into them, and a query reading one run of balls per row of its box (widened by the largest
// radius, without which a ball whose centre lies in the next cell would be missed), testing the
// distance on the ground (every ball and query lies on it) and writing each touching ball's place
// in the grid's own order, not its index.
class UniformGrid {
public:
    UniformGrid(const std::vector<Ball>& balls, float cell) : cell_(cell), invCell_(1.0f / cell) {
        float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
        for (const Ball& b : balls) {
            minX = std::min(minX, b.x), maxX = std::max(maxX, b.x);
            minZ = std::min(minZ, b.z), maxZ = std::max(maxZ, b.z);
            maxRadius_ = std::max(maxRadius_, b.r);
        }
        x0_ = Floor(minX * invCell_), z0_ = Floor(minZ * invCell_);
        width_ = Floor(maxX * invCell_) - x0_ + 1;
        depth_ = Floor(maxZ * invCell_) - z0_ + 1;
        start_.assign(static_cast<std::size_t>(width_ * depth_) + 1, 0);
        std::vector<std::uint32_t> cellOf;
        for (const Ball& b : balls) cellOf.push_back(static_cast<std::uint32_t>(Row(b.z) * width_ + Column(b.x)));
        for (const std::uint32_t c : cellOf) ++start_[c + 1];
        for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
        balls_.resize(balls.size());
        for (std::uint32_t i = 0; i < balls.size(); ++i) {
            const Ball& b = balls[i];
            balls_[fill[cellOf[i]]++] = {b.x, b.z, b.r};
        }
    }
    // With `tight`, each row reads only the cells the circle of the query's reach crosses in
    // that row (a square root per row buys fewer balls looked at).
    std::size_t Query(const Vector3& center, float radius, std::vector<std::uint32_t>& out, bool tight = false) const {
        out.resize(balls_.size());
        std::uint32_t* w = out.data();
        const float reach = radius + maxRadius_;
        const int za = std::max(0, Row(center.z - reach)), zb = std::min(depth_ - 1, Row(center.z + reach));
        int xa = std::max(0, Column(center.x - reach)), xb = std::min(width_ - 1, Column(center.x + reach));
        for (int z = za; z <= zb; ++z) {
            if (tight) {
                // The row's nearest edge to the centre, less a little for the rounding of cells.
                const float low = static_cast<float>(z + z0_) * cell_, high = low + cell_;
                const float dz = std::max(0.0f, std::max(low - center.z, center.z - high) - 1.0e-4f);
                const float half = std::sqrt(std::max(0.0f, reach * reach - dz * dz)) + 1.0e-4f;
                xa = std::max(0, Column(center.x - half)), xb = std::min(width_ - 1, Column(center.x + half));
            }
            const std::uint32_t end = start_[static_cast<std::size_t>(z * width_ + xb) + 1];
            for (std::uint32_t s = start_[static_cast<std::size_t>(z * width_ + xa)]; s < end; ++s) {
                const Flat& b = balls_[s];
                const float dx = b.x - center.x, dz = b.z - center.z, touch = radius + b.r;
                *w = s;
                w += dx * dx + dz * dz <= touch * touch;
            }
        }
        return static_cast<std::size_t>(w - out.data());
    }

private:
    struct Flat {
        float x, z, r;
    };
    static int Floor(float v) {
        const int i = static_cast<int>(v);
        return i - (static_cast<float>(i) > v);
    }
    int Column(float x) const { return Floor(x * invCell_) - x0_; }
    int Row(float z) const { return Floor(z * invCell_) - z0_; }
    float cell_, invCell_;
    float maxRadius_ = 0;
    int x0_ = 0, z0_ = 0, width_ = 0, depth_ = 0;
    std::vector<std::uint32_t> start_;
    std::vector<Flat> balls_;
};

// The plain grid at its best for these balls and queries: the fastest of a few cell sizes around
// the query's radius, each read as whole boxes and row by row along the circle, each timed over
// the same points.
struct GridChoice {
    float cell = 2;
    bool tight = false;
};
GridChoice BestGrid(const std::vector<Ball>& balls, const std::vector<Vector3>& points, float radius);

template <class Query>
double NanosPerQuery(const std::vector<Vector3>& points, int rounds, Query&& query) {
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const Vector3& p : points) query(p);
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(points.size() * static_cast<std::size_t>(rounds));
}

GridChoice BestGrid(const std::vector<Ball>& balls, const std::vector<Vector3>& points, float radius) {
    std::vector<std::uint32_t> out;
    GridChoice best;
    double bestNanos = std::numeric_limits<double>::max();
    for (const float cell : {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f}) {
        const UniformGrid grid(balls, cell);
        for (const bool tight : {false, true}) {
            double nanos = std::numeric_limits<double>::max();
            for (int round = 0; round < 5; ++round)
                nanos = std::min(nanos, NanosPerQuery(points, 1, [&](const Vector3& p) {
                                     benchmark::DoNotOptimize(grid.Query(p, radius, out, tight));
                                 }));
            if (nanos < bestNanos) {
                bestNanos = nanos;
                best = {cell, tight};
            }
        }
    }
    return best;
}

// Times the queries over the points round after round, each in turn, so that a busy spell of
// the machine falls on all of them alike; answers the median ns per query of each and the
// median of each one's ratio to the first.
struct SideBySide {
    std::vector<double> nanos, ratios;
};
template <class... Query>
SideBySide TimeSideBySide(const std::vector<Vector3>& points, const std::vector<std::size_t>& counts,
                          Query&&... query) {
    constexpr std::size_t kQueries = sizeof...(Query);
    constexpr int kRounds = 15;
    std::vector<std::vector<double>> times(kQueries);
    std::vector<std::vector<double>> ratios(kQueries);
    for (int r = 0; r < kRounds; ++r) {
        std::size_t k = 0;
        std::vector<double> round;
        (round.push_back(NanosPerQuery(
             std::vector<Vector3>(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(counts[k++])), 1,
             query)),
         ...);
        for (std::size_t q = 0; q < kQueries; ++q) {
            times[q].push_back(round[q]);
            ratios[q].push_back(round[q] / round[0]);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    SideBySide out;
    for (std::size_t q = 0; q < kQueries; ++q) {
        out.nanos.push_back(median(times[q]));
        out.ratios.push_back(median(ratios[q]));
    }
    return out;
}

constexpr float kPlane = 100.0f;

// Queries on the grid. Timed side by side on the same points: the plain scan of contiguous
// positions (speedup = scan / grid) and the plain uniform grid (vs_uniform = grid / uniform).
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
    const std::vector<Ball> balls = BallsOf(world.colliders);
    const GridChoice best = BestGrid(balls, points, radius);
    const UniformGrid uniform(balls, best.cell);
    std::vector<std::uint32_t> indices;
    // The plain grid answers what the engine's does.
    for (std::size_t k = 0; k < 64; ++k) {
        physics.OverlapSphere(points[k], radius, out);
        if (uniform.Query(points[k], radius, indices, best.tight) != out.size()) {
            state.SkipWithError("the plain grid does not find what OverlapSphere finds");
            return;
        }
    }
    const std::size_t scanPoints = count >= 100000 ? 32 : count >= 10000 ? 256 : 1024;
    const SideBySide t = TimeSideBySide(
        points, {1024, 1024, scanPoints},
        [&](const Vector3& p) {
            physics.OverlapSphere(p, radius, out);
            benchmark::DoNotOptimize(out.data());
        },
        [&](const Vector3& p) { benchmark::DoNotOptimize(uniform.Query(p, radius, indices, best.tight)); },
        [&](const Vector3& p) { benchmark::DoNotOptimize(ScanBalls(balls, p, radius, indices)); });
    state.counters["grid_ns"] = t.nanos[0];
    state.counters["uniform_ns"] = t.nanos[1];
    state.counters["scan_ns"] = t.nanos[2];
    state.counters["vs_uniform"] = 1.0 / t.ratios[1];
    state.counters["uniform_cell"] = best.cell;
    state.counters["uniform_tight"] = best.tight;
    state.counters["speedup"] = t.ratios[2];
    state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereGrid)->ArgsProduct({{1000, 10000, 100000}, {3, 10}})->ArgNames({"colliders", "radius"});

// The plain scan of contiguous positions on its own.
void BM_OverlapSphereScan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float radius = static_cast<float>(state.range(1));
    const std::vector<Ball> balls = BallsOf(WorldOf(count, kPlane).colliders);
    const std::vector<Vector3> points = QueryPoints(1024, kPlane);
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanBalls(balls, points[i++ & 1023], radius, out));
    }
}
BENCHMARK(BM_OverlapSphereScan)->ArgsProduct({{1000, 10000, 100000}, {3, 10}})->ArgNames({"colliders", "radius"});

// A hero's target search over a crowd: `enemies` enemies in a dozen tight clusters on the plane
// among a tenth as many other colliders, a tenth of the enemies dead, queries of the given radius
// from random points. The plane stays the same size, so a bigger crowd is a denser one, as a wave
// that piles up around the heroes is. Nearest against collecting the enemies in the sphere and
// scanning them, and against the plain scan of every enemy's position stored side by side.
struct Crowd {
    explicit Crowd(int enemies) {
        Random::InitState(404);
        std::vector<Vector3> centres;
        for (int k = 0; k < 12; ++k) centres.push_back({Random::Range(10.0f, 90.0f), 0, Random::Range(10.0f, 90.0f)});
        const int all = enemies + enemies / 10;
        for (int i = 0; i < all; ++i) {
            const bool enemy = i % 11 != 0;
            auto& o = scene.CreateObject(enemy ? "enemy" : "stone");
            if (enemy) o.SetTag("Enemy");
            // A rough normal spread of about 4 m around the cluster's centre.
            const Vector3& at = centres[static_cast<std::size_t>(Random::Range(0, 12))];
            const auto spread = [] { return (Random::Value() + Random::Value() + Random::Value() - 1.5f) * 8.0f; };
            o.transform().SetPosition(enemy ? at + Vector3{spread(), 0, spread()}
                                            : Vector3{Random::Range(0.0f, kPlane), 0, Random::Range(0.0f, kPlane)});
            auto& c = o.AddComponent<Collider>();
            c.SetRadius(0.5f);
            const bool dead = enemy && Random::Value() < 0.1f;
            deadOf[&c] = dead;
            if (enemy) {
                const Vector3 p = c.WorldCenter();
                plain.push_back({p.x, p.y, p.z, dead ? -1.0f : c.radius()});
                plainColliders.push_back(&c);
            }
        }
        scene.physics().SyncTransforms();
    }
    // The brute force: every enemy once, in creation order (a dead one's radius is negative),
    // the nearest living one touching the sphere, the first of equals.
    const Collider* ScanNearest(const Vector3& p, float radius) const {
        std::size_t best = plain.size();
        float bestSquared = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const Ball& b = plain[i];
            const float dx = b.x - p.x, dy = b.y - p.y, dz = b.z - p.z, reach = radius + b.r;
            const float squared = dx * dx + dy * dy + dz * dz;
            if (b.r >= 0 && squared <= reach * reach && squared < bestSquared) best = i, bestSquared = squared;
        }
        return best < plain.size() ? plainColliders[best] : nullptr;
    }
    engine::Scene scene;
    std::unordered_map<const Collider*, bool> deadOf;
    std::vector<Ball> plain;
    std::vector<const Collider*> plainColliders;
};

Crowd& CrowdOf(int enemies) {
    static std::unique_ptr<Crowd> crowd;
    static int built = -1;
    if (built != enemies) {
        crowd.reset();
        crowd = std::make_unique<Crowd>(enemies);
        built = enemies;
    }
    return *crowd;
}

void BM_NearestEnemy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd& crowd = CrowdOf(count);
    const float radius = static_cast<float>(state.range(1));
    engine::Physics& physics = crowd.scene.physics();
    const auto alive = [&](const Collider& c) { return !crowd.deadOf.find(&c)->second; };
    const engine::QueryFilter enemies = engine::QueryFilter::Tagged("Enemy");
    const std::vector<Vector3> points = QueryPoints(1024, kPlane);
    std::vector<Collider*> found;
    const auto collectThenScan = [&](const Vector3& p) {
        physics.OverlapSphere(p, radius, enemies, found);
        Collider* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (Collider* c : found) {
            const float d = Vector3::Distance(c->WorldCenter(), p);
            if (d < bestDistance && alive(*c)) best = c, bestDistance = d;
        }
        return best;
    };
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(physics.Nearest(points[i++ & 1023], radius, enemies, alive));
    // The brute force is only a baseline if it gives the same answers.
    double agree = 0;
    for (const Vector3& p : points) agree += physics.Nearest(p, radius, enemies, alive) == crowd.ScanNearest(p, radius);
    std::size_t hits = 0, looked = 0;
    const std::size_t scanPoints = count >= 100000 ? 64 : count >= 10000 ? 256 : 1024;
    const SideBySide t = TimeSideBySide(
        points, {1024, 1024, scanPoints},
        [&](const Vector3& p) { benchmark::DoNotOptimize(physics.Nearest(p, radius, enemies, alive)); },
        [&](const Vector3& p) {
            benchmark::DoNotOptimize(collectThenScan(p));
            hits += found.size();
            ++looked;
        },
        [&](const Vector3& p) { benchmark::DoNotOptimize(crowd.ScanNearest(p, radius)); });
    state.counters["nearest_ns"] = t.nanos[0];
    state.counters["collect_scan_ns"] = t.nanos[1];
    state.counters["plain_scan_ns"] = t.nanos[2];
    state.counters["vs_collect"] = t.ratios[1];
    state.counters["vs_plain_scan"] = t.ratios[2];
    state.counters["enemies_in_sphere"] = static_cast<double>(hits) / static_cast<double>(looked);
    state.counters["same_answers"] = agree / static_cast<double>(points.size());
}
BENCHMARK(BM_NearestEnemy)->ArgsProduct({{1000, 10000, 100000}, {3, 6, 12}})->ArgNames({"enemies", "radius"});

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
    state.counters["ns_per_collider"] =
        spent * 1e9 / (static_cast<double>(count) * static_cast<double>(state.iterations()));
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
