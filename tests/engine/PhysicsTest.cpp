#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "support/SceneFixture.h"

namespace {

using engine::Collider;
using engine::SceneObject;
using engine::Vector3;

// Notes every trigger contact its object receives.
struct ContactJournal final : engine::Component {
    std::vector<std::string>* journal = nullptr;
    void OnTriggerContact(Collider& other) override {
        journal->push_back(gameObject().name() + " touches " + other.gameObject().name());
    }
};

class PhysicsTest : public test::SceneFixture {
protected:
    Collider& AddSphere(const std::string& name, const Vector3& at, float radius, bool trigger = false) {
        SceneObject& o = Create(name);
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<Collider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* c : found) out.push_back(c->gameObject().name());
        return out;
    }
    static std::vector<std::string> SortedNames(const std::vector<Collider*>& found) {
        std::vector<std::string> out = Names(found);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The grid answers in its own order, the scan in creation order: the same colliders, each once.
    static std::vector<Collider*> AsSet(std::vector<Collider*> found) {
        std::sort(found.begin(), found.end());
        return found;
    }
    engine::Physics& physics() { return scene.physics(); }
};

TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesTheSphereInARepeatableOrder) {
    const auto build = [](engine::Scene& in) {
        const struct {
            const char* name;
            Vector3 at;
            float radius;
        } spheres[] = {
            {"far", {50, 0, 50}, 0.5f},    {"c", {1.5f, 0, 0}, 0.5f},
            {"a", {-1.5f, 0, 0.5f}, 0.5f}, {"edge", {0, 0, 2.5f}, 0.5f},  // exactly touching a query of radius 2
            {"b", {0, 0, 0}, 0.1f},        {"wide", {0, 0, -9}, 7.5f},    // reaches in from beyond the cells
        };
        for (const auto& s : spheres) {
            SceneObject& o = in.CreateObject(s.name);
            o.transform().SetPosition(s.at);
            o.AddComponent<Collider>().SetRadius(s.radius);
        }
    };
    build(scene);
    const std::vector<std::string> found = Names(physics().OverlapSphere({0, 0, 0}, 2.0f));
    EXPECT_EQ(SortedNames(physics().OverlapSphere({0, 0, 0}, 2.0f)),
              (std::vector<std::string>{"a", "b", "c", "edge", "wide"}));
    EXPECT_TRUE(physics().OverlapSphere({20, 0, 20}, 1.0f).empty());

    // The same colliders in the same places answer in the same order, again and in another scene.
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 2.0f)), found);
    engine::Scene again;
    build(again);
    EXPECT_EQ(Names(again.physics().OverlapSphere({0, 0, 0}, 2.0f)), found);
}

TEST_F(PhysicsTest, DisabledAndDestroyedCollidersAreNotFound) {
    Collider& disabled = AddSphere("disabled", {0, 0, 0}, 0.5f);
    Collider& inactive = AddSphere("inactive", {0.5f, 0, 0}, 0.5f);
    Collider& destroyed = AddSphere("destroyed", {-0.5f, 0, 0}, 0.5f);
    AddSphere("kept", {0, 0, 0.5f}, 0.5f);
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    scene.Destroy(destroyed.gameObject());
    scene.Frame(kFrame);
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(physics().ColliderCount(), 1u);

    // Coming back, a collider is found again.
    disabled.SetEnabled(true);
    EXPECT_EQ(SortedNames(physics().OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"disabled", "kept"}));
}

TEST_F(PhysicsTest, GridAgreesWithTheBruteForceScan) {
    engine::Random::InitState(2024);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 1500; ++i) {
        // Mostly small colliders, a few wider than a grid cell.
        const float radius =
            engine::Random::Value() < 0.03f ? engine::Random::Range(3.0f, 25.0f) : engine::Random::Range(0.05f, 1.5f);
        const Vector3 at{engine::Random::Range(-60.0f, 60.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-60.0f, 60.0f)};
        colliders.push_back(&AddSphere("c" + std::to_string(i), at, radius));
    }
    std::vector<Collider*> grid, brute;
    const auto compareMany = [&](const char* phase) {
        for (const float radius : {0.0f, 3.0f, 10.0f, 40.0f}) {
            for (int q = 0; q < 300; ++q) {
                const Vector3 at{engine::Random::Range(-70.0f, 70.0f), engine::Random::Range(-2.0f, 2.0f),
                                 engine::Random::Range(-70.0f, 70.0f)};
                physics().OverlapSphere(at, radius, grid);
                physics().OverlapSphereBruteForce(at, radius, brute);
                ASSERT_EQ(AsSet(grid), AsSet(brute)) << phase << " radius " << radius << " at " << at.x << "," << at.z;
            }
        }
    };
    compareMany("placed");

    for (Collider* c : colliders)
        c->transform().SetPosition(c->transform().position() +
                                   Vector3{engine::Random::Range(-8.0f, 8.0f), 0, engine::Random::Range(-8.0f, 8.0f)});
    physics().SyncTransforms();
    compareMany("moved");

    for (const float cell : {1.0f, 2.5f, 7.0f}) {
        physics().SetCellSize(cell);
        compareMany("other cell size");
    }
}

// Rebuilds reuse the last box of cells while the crowd stays inside it; stepping out of it,
// spreading far apart or gathering again must not lose anyone.
TEST_F(PhysicsTest, GridFollowsCollidersAcrossRebuilds) {
    engine::Random::InitState(7);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 400; ++i)
        colliders.push_back(&AddSphere("c" + std::to_string(i),
                                       {engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-20.0f, 20.0f)},
                                       0.5f));
    const struct {
        const char* phase;
        Vector3 shift;      // every collider
        Vector3 straggler;  // the first collider's new place, or zero to shift it too
        float squeeze;      // every position scaled by this
    } steps[] = {
        {"small step", {0.3f, 0, -0.2f}, {}, 1.0f},
        {"another small step", {0.3f, 0, 0.3f}, {}, 1.0f},
        {"one steps out of the box", {}, {35, 0, -28}, 1.0f},
        {"it comes back", {}, {1, 0, 1}, 1.0f},
        {"the crowd gathers", {}, {}, 0.1f},
        {"one goes far away", {}, {5000, 0, 5000}, 1.0f},
        {"the crowd spreads", {}, {}, 30.0f},
    };
    std::vector<Collider*> grid, brute;
    for (const auto& s : steps) {
        for (Collider* c : colliders) {
            engine::Transform& t = c->transform();
            t.SetLocalPosition((t.localPosition() + s.shift) * s.squeeze);
        }
        if (s.straggler != Vector3{}) colliders[0]->transform().SetLocalPosition(s.straggler);
        physics().SyncTransforms();
        for (const Collider* probe : {colliders[0], colliders[1], colliders[200], colliders[399]}) {
            for (const float radius : {0.5f, 4.0f}) {
                const Vector3 at = probe->WorldCenter();
                physics().OverlapSphere(at, radius, grid);
                physics().OverlapSphereBruteForce(at, radius, brute);
                ASSERT_EQ(AsSet(grid), AsSet(brute)) << s.phase << " radius " << radius;
                ASSERT_FALSE(grid.empty()) << s.phase;
            }
        }
    }
}

// A walking crowd is mostly not re-sorted between steps: positions are taken where they are.
// Whatever changes in the meantime (a few steps adding up past a cell, a collider growing
// wider than a cell and back, a centre offset, a child of a moving parent) must not lose
// anyone.
TEST_F(PhysicsTest, GridStaysExactWhileCollidersWalk) {
    engine::Random::InitState(11);
    std::vector<Collider*> colliders;
    std::vector<Vector3> heading;
    for (int i = 0; i < 300; ++i) {
        // A long, narrow crowd: the grid's rows and columns differ in length.
        colliders.push_back(&AddSphere("c" + std::to_string(i),
                                       {engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-6.0f, 6.0f)},
                                       0.5f));
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        heading.push_back(Vector3{std::cos(angle), 0, std::sin(angle)} * engine::Random::Range(0.02f, 0.15f));
    }
    SceneObject& carrier = Create("carrier");
    SceneObject& rider = Create("rider", &carrier);
    rider.transform().SetLocalPosition({1, 0, 0});
    Collider& riding = rider.AddComponent<Collider>();
    riding.SetRadius(0.5f);
    colliders.push_back(&riding);

    std::vector<Collider*> grid, brute;
    for (int step = 0; step < 40; ++step) {
        for (std::size_t i = 0; i + 1 < colliders.size(); ++i) colliders[i]->transform().localPosition() += heading[i];
        carrier.transform().localPosition() += Vector3{0.1f, 0, 0.05f};
        if (step == 10) colliders[7]->SetRadius(5.0f);
        if (step == 14) colliders[5]->SetCenter({0.8f, 0, -0.6f});
        if (step == 20) colliders[7]->SetRadius(0.5f);
        if (step == 25) colliders[9]->SetRadius(1.5f);
        physics().SyncTransforms();
        for (const Collider* probe : {colliders[5], colliders[7], colliders[9], colliders[150], colliders.back()}) {
            for (const float radius : {0.0f, 0.5f, 3.0f}) {
                const Vector3 at = probe->WorldCenter();
                physics().OverlapSphere(at, radius, grid);
                physics().OverlapSphereBruteForce(at, radius, brute);
                ASSERT_EQ(AsSet(grid), AsSet(brute)) << "step " << step << " radius " << radius;
                ASSERT_FALSE(grid.empty()) << "step " << step;
            }
        }
        for (int q = 0; q < 200; ++q) {
            const Vector3 at{engine::Random::Range(-24.0f, 24.0f), 0, engine::Random::Range(-10.0f, 10.0f)};
            const float radius = engine::Random::Range(0.0f, 1.0f);
            physics().OverlapSphere(at, radius, grid);
            physics().OverlapSphereBruteForce(at, radius, brute);
            ASSERT_EQ(AsSet(grid), AsSet(brute))
                << "step " << step << " radius " << radius << " at " << at.x << "," << at.z;
        }
    }
}

// A crowd of enemies, heroes and scenery on three layers, some enemies dead, many of them at
// equal distances from the query points (a lattice, and pairs stacked on one spot). Filtered
// queries must find what the scan of every collider finds, and Nearest must answer exactly what
// taking OverlapSphere's answer in order and keeping the first of the smallest distances does,
// whether the grid is freshly sorted, walked on without a re-sort, laid out in other cell sizes
// or hashed for a sparse crowd.
TEST_F(PhysicsTest, FilteredQueriesAndNearestAgreeWithTheOracle) {
    engine::Random::InitState(99);
    const char* const tags[] = {"Enemy", "Hero", "Untagged"};
    std::vector<Collider*> colliders;
    std::set<const Collider*> dead;
    for (int i = 0; i < 900; ++i) {
        const bool onLattice = i % 3 != 0;
        Vector3 at = onLattice ? Vector3{static_cast<float>(engine::Random::Range(-15, 16)), 0,
                                         static_cast<float>(engine::Random::Range(-15, 16))}
                               : Vector3{engine::Random::Range(-16.0f, 16.0f), 0, engine::Random::Range(-16.0f, 16.0f)};
        if (i % 50 == 49) at = colliders.back()->transform().position();  // stacked on the previous one
        const float radius = i % 97 == 0 ? 4.0f : engine::Random::Range(0.2f, 0.8f);
        Collider& c = AddSphere("c" + std::to_string(i), at, radius);
        c.gameObject().SetTag(tags[engine::Random::Range(0, 3)]);
        c.SetLayer(engine::Random::Range(0, 3));
        if (c.gameObject().CompareTag("Enemy") && engine::Random::Value() < 0.3f) dead.insert(&c);
        colliders.push_back(&c);
    }
    const auto alive = [&](const Collider& c) { return !dead.contains(&c); };
    const engine::QueryFilter filters[] = {
        engine::QueryFilter{},
        engine::QueryFilter::Tagged("Enemy"),
        engine::QueryFilter::Tagged("Nobody"),
        engine::QueryFilter::OnLayer(1),
        engine::QueryFilter::OnLayers(engine::QueryFilter::LayerBit(0) | engine::QueryFilter::LayerBit(2)),
        engine::QueryFilter{engine::QueryFilter::LayerBit(2), "Hero"},
        engine::QueryFilter::OnLayers(0),
    };
    std::vector<Collider*> grid, brute;
    const auto oracle = [&](const Vector3& at, float radius, const engine::QueryFilter& filter, bool onlyAlive) {
        physics().OverlapSphere(at, radius, filter, grid);
        Collider* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (Collider* c : grid) {
            const float d = Vector3::Distance(c->WorldCenter(), at);
            if ((!onlyAlive || alive(*c)) && d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        return best;
    };
    int nearestFound = 0, tiesSeen = 0;
    const auto compareMany = [&](const char* phase) {
        for (const float radius : {0.0f, 1.0f, 3.0f, 7.5f, 40.0f}) {
            for (int q = 0; q < 60; ++q) {
                // Lattice points and half-way points make equal distances; some points lie outside the crowd.
                const Vector3 at =
                    q % 2 == 0
                        ? Vector3{engine::Random::Range(-18, 19) * 0.5f, 0, engine::Random::Range(-18, 19) * 0.5f}
                        : Vector3{engine::Random::Range(-25.0f, 25.0f), 0, engine::Random::Range(-25.0f, 25.0f)};
                for (const engine::QueryFilter& filter : filters) {
                    physics().OverlapSphere(at, radius, filter, grid);
                    physics().OverlapSphereBruteForce(at, radius, filter, brute);
                    ASSERT_EQ(AsSet(grid), AsSet(brute))
                        << phase << " radius " << radius << " at " << at.x << "," << at.z;

                    Collider* expectedAlive = oracle(at, radius, filter, true);
                    ASSERT_EQ(physics().Nearest(at, radius, filter, alive), expectedAlive)
                        << phase << " radius " << radius << " at " << at.x << "," << at.z;
                    Collider* expectedAny = oracle(at, radius, filter, false);
                    ASSERT_EQ(physics().Nearest(at, radius, filter), expectedAny) << phase << " radius " << radius;
                    nearestFound += expectedAlive != nullptr;
                    if (expectedAny)
                        for (Collider* c : grid)
                            tiesSeen += c != expectedAny && Vector3::Distance(c->WorldCenter(), at) ==
                                                                Vector3::Distance(expectedAny->WorldCenter(), at);
                }
            }
        }
    };
    compareMany("placed");

    // A few small steps: the grid keeps its sort and reaches further.
    for (int step = 0; step < 3; ++step) {
        for (Collider* c : colliders)
            c->transform().localPosition() +=
                Vector3{engine::Random::Range(-0.15f, 0.15f), 0, engine::Random::Range(-0.15f, 0.15f)};
        physics().SyncTransforms();
        compareMany("walked");
    }
    for (const float cell : {0.7f, 3.0f}) {
        physics().SetCellSize(cell);
        compareMany("other cell size");
    }
    physics().SetCellSize(2.0f);
    // Spread thinly: the cells are hashed.
    for (Collider* c : colliders) c->transform().SetLocalPosition(c->transform().localPosition() * 400.0f);
    physics().SyncTransforms();
    compareMany("sparse");
    for (Collider* c : colliders) c->transform().SetLocalPosition(c->transform().localPosition() * (1.0f / 400.0f));
    // Some die, some come back to life.
    for (std::size_t i = 0; i < colliders.size(); i += 7) {
        if (dead.contains(colliders[i]))
            dead.erase(colliders[i]);
        else
            dead.insert(colliders[i]);
    }
    physics().SyncTransforms();
    compareMany("deaths");
    EXPECT_GT(nearestFound, 1000);
    EXPECT_GT(tiesSeen, 100);  // the tie rule was put to the test
}

// A layer or tag given after the collider joined the physics is what the next query filters by.
TEST_F(PhysicsTest, LayerAndTagChangedLaterAreHonoured) {
    Collider& c = AddSphere("c", {0, 0, 0}, 0.5f);
    std::vector<Collider*> out;
    const auto finds = [&](const engine::QueryFilter& filter) {
        physics().OverlapSphere({0, 0, 0}, 1.0f, filter, out);
        return out.size() == 1 && physics().Nearest({0, 0, 0}, 1.0f, filter) == &c;
    };
    EXPECT_TRUE(finds(engine::QueryFilter::OnLayer(0)));
    EXPECT_FALSE(finds(engine::QueryFilter::Tagged("Enemy")));
    c.SetLayer(5);
    c.gameObject().SetTag("Enemy");
    EXPECT_FALSE(finds(engine::QueryFilter::OnLayer(0)));
    EXPECT_TRUE(finds(engine::QueryFilter::OnLayer(5)));
    EXPECT_TRUE(finds(engine::QueryFilter{engine::QueryFilter::LayerBit(5), "Enemy"}));
    EXPECT_FALSE(finds(engine::QueryFilter{engine::QueryFilter::LayerBit(5), "Untagged"}));
    EXPECT_THROW(c.SetLayer(32), std::invalid_argument);
    EXPECT_THROW(c.SetLayer(-1), std::invalid_argument);
    EXPECT_EQ(c.layer(), 5);
}

// The snapshot value changes with everything a query could answer otherwise, and with nothing
// else: queries in between, however many, leave it alone.
TEST_F(PhysicsTest, TheSnapshotChangesExactlyWhenAQueryCouldAnswerOtherwise) {
    Collider& a = AddSphere("a", {0, 0, 0}, 0.5f);
    Collider& b = AddSphere("b", {3, 0, 0}, 0.5f);
    std::vector<Collider*> out;
    const auto query = [&] {
        physics().OverlapSphere({0, 0, 0}, 5, out);
        physics().Nearest({1, 0, 0}, 5, engine::QueryFilter::Tagged("Enemy"));
    };
    query();
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"positions taken again", [&] { physics().SyncTransforms(); }},
        {"a collider added",
         [&] {
             AddSphere("c", {1, 0, 0}, 0.5f);
         }},
        {"a collider disabled", [&] { b.SetEnabled(false); }},
        {"a collider enabled again", [&] { b.SetEnabled(true); }},
        {"a tag given", [&] { a.gameObject().SetTag("Enemy"); }},
        {"a layer given", [&] { a.SetLayer(3); }},
        {"an object destroyed",
         [&] {
             scene.Destroy(b.gameObject());
             scene.Frame(0);
         }},
        {"the cells resized", [&] { physics().SetCellSize(3); }},
    };
    for (const auto& c : changes) {
        const std::uint64_t before = physics().Snapshot();
        query();
        query();
        EXPECT_EQ(physics().Snapshot(), before) << "queries alone, before: " << c.what;
        c.change();
        EXPECT_NE(physics().Snapshot(), before) << c.what;
        query();  // takes positions again where the change asks for it: never the old value back
        EXPECT_NE(physics().Snapshot(), before) << "after a query: " << c.what;
    }
}

// Contacts are reported only between layers that report them, and a trigger on a layer that
// reports nothing is not tested at all.
TEST_F(PhysicsTest, ContactsOnlyBetweenLayersThatReportThem) {
    enum { kEnemies = 1, kShots = 2, kHeroes = 3 };
    const struct {
        const char* setting;
        bool enemiesWithEnemies, shotsWithEnemies, heroesWithEnemies;
        std::vector<std::string> expected;
    } cases[] = {
        {"everything reports",
         true,
         true,
         true,
         {"enemy1 touches enemy2", "enemy1 touches hero", "enemy1 touches shot", "enemy2 touches enemy1",
          "enemy2 touches hero", "enemy2 touches shot", "hero touches enemy1", "hero touches enemy2",
          "shot touches enemy1", "shot touches enemy2"}},
        {"enemies ignore each other",
         false,
         true,
         true,
         {"enemy1 touches hero", "enemy1 touches shot", "enemy2 touches hero", "enemy2 touches shot",
          "hero touches enemy1", "hero touches enemy2", "shot touches enemy1", "shot touches enemy2"}},
        {"only shots hit enemies",
         false,
         true,
         false,
         {"enemy1 touches shot", "enemy2 touches shot", "shot touches enemy1", "shot touches enemy2"}},
        {"nothing reports", false, false, false, {}},
    };
    for (const auto& k : cases) {
        engine::Scene local;
        std::vector<std::string> journal;
        const auto add = [&](const char* name, const Vector3& at, int layer) {
            SceneObject& o = local.CreateObject(name);
            o.transform().SetPosition(at);
            auto& c = o.AddComponent<Collider>();
            c.SetTrigger(true);
            c.SetLayer(layer);
            o.AddComponent<ContactJournal>().journal = &journal;
        };
        add("enemy1", {0, 0, 0}, kEnemies);
        add("enemy2", {0.5f, 0, 0}, kEnemies);
        add("shot", {0, 0, 0.5f}, kShots);
        add("hero", {0.5f, 0, 0.5f}, kHeroes);
        engine::Physics& p = local.physics();
        // Shots and heroes never report among themselves here.
        p.SetContactsBetween(kShots, kHeroes, false);
        p.SetContactsBetween(kShots, kShots, false);
        p.SetContactsBetween(kHeroes, kHeroes, false);
        p.SetContactsBetween(kEnemies, kEnemies, k.enemiesWithEnemies);
        p.SetContactsBetween(kShots, kEnemies, k.shotsWithEnemies);
        p.SetContactsBetween(kHeroes, kEnemies, k.heroesWithEnemies);
        EXPECT_EQ(p.ReportsContactsBetween(kEnemies, kShots), k.shotsWithEnemies);
        local.Frame(0.02f);
        std::sort(journal.begin(), journal.end());
        EXPECT_EQ(journal, k.expected) << k.setting;
    }
}

// A collider made a trigger (or no longer one) after it was enabled is seen as such from the
// next physics step.
TEST_F(PhysicsTest, TriggerFlagChangedLaterIsHonoured) {
    std::vector<std::string> journal;
    Collider& a = AddSphere("a", {0, 0, 0}, 1.0f);
    Collider& b = AddSphere("b", {0.5f, 0, 0}, 1.0f);
    for (Collider* c : {&a, &b}) c->gameObject().AddComponent<ContactJournal>().journal = &journal;
    scene.Frame(0.02f);
    EXPECT_TRUE(journal.empty());

    b.SetTrigger(true);
    scene.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a touches b", "b touches a"}));

    // Parted and met again after b stopped being a trigger and a became one.
    journal.clear();
    b.SetTrigger(false);
    b.transform().SetPosition({5, 0, 0});
    scene.Frame(0.02f);
    a.SetTrigger(true);
    b.transform().SetPosition({0.5f, 0, 0});
    scene.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a touches b", "b touches a"}));

    // No trigger left: no contact, however close.
    journal.clear();
    a.SetTrigger(false);
    b.transform().SetPosition({5, 0, 0});
    scene.Frame(0.02f);
    b.transform().SetPosition({0.2f, 0, 0});
    scene.Frame(0.02f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, TriggerContactBeginsOncePerPairUntilTheyPartAndMeetAgain) {
    std::vector<std::string> journal;
    Collider& trigger = AddSphere("trigger", {0, 0, 0}, 1.0f, true);
    Collider& body = AddSphere("body", {5, 0, 0}, 1.0f);
    for (Collider* c : {&trigger, &body}) c->gameObject().AddComponent<ContactJournal>().journal = &journal;

    const struct {
        float bodyX;
        std::vector<std::string> expected;
    } steps[] = {
        {5.0f, {}},
        {1.5f, {"trigger touches body", "body touches trigger"}},  // contact begins
        {1.0f, {}},                                                // still touching
        {0.0f, {}},
        {4.0f, {}},                                                // apart
        {1.9f, {"trigger touches body", "body touches trigger"}},  // again
    };
    for (const auto& s : steps) {
        journal.clear();
        body.transform().SetPosition({s.bodyX, 0, 0});
        scene.Frame(0.02f);  // one physics step
        EXPECT_EQ(journal, s.expected) << "body at " << s.bodyX;
    }
}

TEST_F(PhysicsTest, PairOfTriggersIsReportedOnceAndBodiesAloneNever) {
    std::vector<std::string> journal;
    for (const char* name : {"t1", "t2"}) AddSphere(name, {0, 0, 0}, 1.0f, true);
    for (const char* name : {"b1", "b2"}) AddSphere(name, {0, 0, 0.5f}, 1.0f);
    for (Collider* c : scene.FindAll<Collider>()) c->gameObject().AddComponent<ContactJournal>().journal = &journal;
    scene.Frame(0.02f);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"b1 touches t1", "b1 touches t2", "b2 touches t1", "b2 touches t2",
                                                 "t1 touches b1", "t1 touches b2", "t1 touches t2", "t2 touches b1",
                                                 "t2 touches b2", "t2 touches t1"}));
}

TEST_F(PhysicsTest, ContactWithADisabledColliderDoesNotBegin) {
    std::vector<std::string> journal;
    AddSphere("trigger", {0, 0, 0}, 1.0f, true).gameObject().AddComponent<ContactJournal>().journal = &journal;
    AddSphere("body", {0.5f, 0, 0}, 1.0f).SetEnabled(false);
    scene.Frame(0.02f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
