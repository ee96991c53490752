/*
 * Checks what a scene promises about the order of hooks and the lifetime of objects, components
 * and scenes. Small test components write their hook calls into a journal or into lists of
 * numbers; a test makes its change, runs frames by hand with chosen lengths, and compares the
 * record with what it expects. Physics steps can be counted exactly because the frame lengths are
 * given. Where a journal is cleared decides which calls a check covers, so moving a clear past a
 * change or a frame changes what the test proves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/NavAgent.h"
#include "engine/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::SceneObject;
using Journal = std::vector<std::string>;

// Runs a callback from one hook, for changing the scene in the middle of a frame.
struct HookAction final : Component {
    // Either may stay empty: the hooks test before calling, since calling an empty std::function
    // throws. A callback that should act once sets its own member to nullptr.
    std::function<void()> onFrame, onPhysicsStep;
    void OnFrame() override {
        if (onFrame) onFrame();
    }
    void OnPhysicsStep() override {
        if (onPhysicsStep) onPhysicsStep();
    }
};

// Keeps the entries that start with the prefix, in journal order. From {"a.OnFrame", "b.OnFrame"}
// the prefix "a." leaves {"a.OnFrame"}. The dot matters: plain "a" would also match
// "added.OnFrame".
std::vector<std::string> Only(const Journal& journal, const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match at the very start of the string and nowhere
    // else, so a prefix found later in the text does not count.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                 [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    return out;
}

class SceneTest : public test::SceneFixture {
protected:
    // googletest builds a new fixture for each test, so this starts empty. Within a test, hooks
    // keep appending until it is cleared.
    Journal journal;
};

// The order is by phase, then by object: both objects finish one hook before either gets the next,
// and inside a phase the one made first goes first.
TEST_F(SceneTest, FirstFrameRunsHooksInTheFrameOrder) {
    auto& a = Create("a");
    test::AddJournal(a, journal, "a");
    test::AddJournal(Create("b"), journal, "b");
    // No frame has run yet, so these four calls came from adding the components. Here the order is
    // by component, each created and enabled before the next is added.
    EXPECT_EQ(journal, (Journal{"a.OnCreated", "a.OnEnabled", "b.OnCreated", "b.OnEnabled"}));

    journal.clear();
    scene.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(journal, (Journal{"a.OnBeforeFirstFrame", "b.OnBeforeFirstFrame", "a.OnPhysicsStep", "b.OnPhysicsStep",
                                "a.OnFrame", "b.OnFrame", "a.OnLateFrame", "b.OnLateFrame"}));

    journal.clear();
    scene.Frame(0.01f);  // not enough game time for a physics step
    // The missing OnBeforeFirstFrame matters as much as the missing physics step: it ran in the
    // first frame and must not come again.
    EXPECT_EQ(journal, (Journal{"a.OnFrame", "b.OnFrame", "a.OnLateFrame", "b.OnLateFrame"}));
}

TEST_F(SceneTest, PhysicsStepsFollowGameTime) {
    test::AddJournal(Create("a"), journal, "a");
    // A step is 0.02 s, and time left over carries into the next case. Three frames of 0.05 s make
    // 0.15 s, which is 7.5 steps, so 7 run. The half step left joins the following 1 s, giving
    // 50.5, so 50 run and half a step is again left.
    const struct {
        float dt;
        int frames;
        int steps;
    } cases[] = {{1.0f / 60.0f, 60, 50}, {0.1f, 10, 50}, {0.05f, 3, 7}, {0.5f, 2, 50}};
    for (const auto& c : cases) {
        journal.clear();
        const double before = scene.time().physicsTime;
        Frames(c.frames, c.dt);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnPhysicsStep"), c.steps) << "dt " << c.dt;
        // Physics may lag behind game time but not run ahead of it; the margin absorbs rounding in
        // the sums.
        EXPECT_LE(scene.time().physicsTime, scene.time().time + 1e-6);
        EXPECT_GT(scene.time().physicsTime, before);
    }
}

TEST_F(SceneTest, ObjectCreatedDuringAFrameIsCreatedAtOnceAndStartsNextFrame) {
    auto& spawner = Create("spawner").AddComponent<HookAction>();
    // Lets the spawner get through its own first frame before the callback is set, so the creation
    // happens in an ordinary frame.
    Frames(1);
    spawner.onFrame = [&] {
        test::AddJournal(Create("late"), journal, "late");
        // A marker for the moment AddJournal returns. Finding it after the two hooks shows that
        // they ran inside that call and were not queued.
        journal.push_back("created");
        // Without this the next frame would create a second "late", and the count of one OnFrame
        // below would no longer speak for a single object.
        spawner.onFrame = nullptr;
    };
    scene.Frame(kFrame);
    // Comparing the whole journal also proves that the newcomer gets neither OnFrame nor
    // OnLateFrame in the frame that made it.
    EXPECT_EQ(journal, (Journal{"late.OnCreated", "late.OnEnabled", "created"}));
    journal.clear();
    scene.Frame(kFrame);
    EXPECT_EQ(Only(journal, "late.").front(), "late.OnBeforeFirstFrame");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.OnFrame"), 1);
}

TEST_F(SceneTest, ConstructionDefersOnCreatedUntilTheLastBatchEnds) {
    {
        engine::Scene::Construction outer(scene);
        auto& o = Create("o");
        test::AddJournal(o, journal, "x");
        {
            // The end of this inner batch must release nothing, because the outer one is still
            // open; the empty journal after the block checks that.
            engine::Scene::Construction inner(scene);
            test::AddJournal(o, journal, "y");
        }
        EXPECT_TRUE(journal.empty());
        journal.push_back("batch ends");
    }
    // A batch changes the order too: both components get OnCreated before either gets OnEnabled.
    // Outside a batch, x would be enabled before y was created.
    EXPECT_EQ(journal, (Journal{"batch ends", "x.OnCreated", "y.OnCreated", "x.OnEnabled", "y.OnEnabled"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    // Made before the killer, so its OnFrame has already run when the killer acts. OnLateFrame is
    // therefore the hook that shows it living on after Destroy.
    auto& victim = Create("victim");
    test::AddJournal(victim, journal, "v");
    auto& killer = Create("killer").AddComponent<HookAction>();
    // Follows the object without keeping it alive, and tests false once the object has been
    // removed.
    const engine::Ref<SceneObject> ref(victim);
    Frames(1);
    killer.onFrame = [&] {
        scene.Destroy(victim);
        killer.onFrame = nullptr;
    };
    journal.clear();
    scene.Frame(kFrame);
    // Still there for the rest of the frame: its own late hook runs, then it goes.
    EXPECT_EQ(journal, (Journal{"v.OnPhysicsStep", "v.OnFrame", "v.OnLateFrame", "v.OnDisabled", "v.OnDestroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.FindObject("victim"), nullptr);
    journal.clear();
    scene.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, DestroyTakesTheChildrenAlong) {
    auto& parent = Create("parent");
    auto& child = Create("child", &parent);
    test::AddJournal(child, journal, "child");
    const engine::Ref<SceneObject> childRef(child);
    // Called between frames, it still waits: the removal comes with the next frame. The child is
    // not named here and must go through its parent alone.
    scene.Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Only(journal, "child.").back(), "child.OnDestroyed");
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject) {
    auto& o = Create("o");
    auto& a = test::AddJournal(o, journal, "a");
    test::AddJournal(o, journal, "b");
    const engine::Ref<Component> aRef(a);
    Frames(1);
    scene.Destroy(a);
    journal.clear();
    Frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(o.components().size(), 1u);
    // The frame may run ordinary hooks on the component before the removal pass, so just the last
    // two entries are compared. Stepping back two from the end needs at least two entries in the
    // list.
    const Journal aHooks = Only(journal, "a.");
    EXPECT_EQ(Journal(aHooks.end() - 2, aHooks.end()), (Journal{"a.OnDisabled", "a.OnDestroyed"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(Only(journal, "a.").empty());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnFrame"), 1);
}

// Both requests are pending when the removal pass runs, so the pass meets the same component
// twice: once by itself and once through its object.
TEST_F(SceneTest, AComponentDestroyedAloneAndWithItsObjectInOneFrameIsReleasedOnce) {
    auto& o = Create("o");
    auto& a = test::AddJournal(o, journal, "a");
    Frames(1);
    scene.Destroy(a);
    scene.Destroy(o);
    // Cleared after both Destroy calls, so the hooks counted below must come from the frame. Had
    // Destroy run them at once, the counts would be 0.
    journal.clear();
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDisabled"), 1);
}

// What OnDestroyed may do to the scene in the removal pass: make objects and add components
// elsewhere (kept and started like any new ones), but not add to an object that is going or
// make a child under it (those go with it, with an error naming them).
TEST_F(SceneTest, WhatOnDestroyedAddsIsKeptOrRemovedWithoutTouchingFreedMemory) {
    // Calls its action with no check for an empty one, so the action has to be set before the
    // object is destroyed.
    struct OnGoing final : Component {
        std::function<void()> action;
        void OnDestroyed() override { action(); }
    };
    const struct {
        const char* what;
        std::function<void(SceneObject& dying, SceneObject& bystander)> add;
        bool kept;
        const char* error;  // expected in the log, or nullptr
    } cases[] = {
        {"a component on the dying object",
         [this](SceneObject& dying, SceneObject&) {
             // Enough of them that the object's list of components grows while it is walked.
             for (int i = 0; i < 16; ++i) test::AddJournal(dying, journal, "added");
         },
         false, "added to \"dying\" while it is being removed"},
        {"a child under the dying object",
         [this](SceneObject& dying, SceneObject&) { test::AddJournal(Create("added", &dying), journal, "added"); },
         false, "\"added\" made under \"dying\" while it is being removed"},
        {"a component on another object",
         [this](SceneObject&, SceneObject& bystander) { test::AddJournal(bystander, journal, "added"); }, true,
         nullptr},
        {"a new object of its own",
         [this](SceneObject&, SceneObject&) { test::AddJournal(Create("added"), journal, "added"); }, true, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        journal.clear();
        log.Clear();
        auto& dying = Create("dying");
        auto& bystander = Create("bystander");
        // The callback holds references to this turn's locals. That works because the object is
        // destroyed and its OnDestroyed has run before the turn ends.
        dying.AddComponent<OnGoing>().action = [&] { k.add(dying, bystander); };
        // These stand behind OnGoing in the component list, so the removal still has to reach them
        // after the action has made that list grow. The check on the last "resident." entry shows
        // that it does.
        for (int i = 0; i < 3; ++i) test::AddJournal(dying, journal, "resident");
        Frames(1);
        scene.Destroy(dying);
        // The first frame ends with the removal, and with it the action. What the action added can
        // start in the next frame at the earliest, so the later frames give it time to do so.
        Frames(3);
        const Journal added = Only(journal, "added.");
        const bool started = std::count(added.begin(), added.end(), "added.OnBeforeFirstFrame") > 0;
        EXPECT_EQ(started, k.kept);
        EXPECT_EQ(std::count(added.begin(), added.end(), "added.OnFrame") > 0, k.kept);
        if (!k.kept) {
            // Never started, or started and gone with the object; nothing runs on it afterwards.
            EXPECT_TRUE(added.empty() || added.back() == "added.OnDestroyed") << added.back();
            EXPECT_EQ(scene.FindObject("added"), nullptr);
        }
        EXPECT_EQ(Only(journal, "resident.").back(), "resident.OnDestroyed");
        EXPECT_EQ(scene.FindObject("dying"), nullptr);
        // Both error texts share the words "being removed", so looking for that phrase in the
        // other cases rules out either of them.
        if (k.error)
            EXPECT_TRUE(log.ContainsSubstring(k.error)) << ::testing::PrintToString(log.Texts());
        else
            EXPECT_FALSE(log.ContainsSubstring("being removed"));
        // Clears up for the next case, which uses the same names. A leftover "added" or
        // "bystander" could be found by name, or write into the journal, in its place.
        scene.Destroy(bystander);
        if (SceneObject* leftOver = scene.FindObject("added")) scene.Destroy(*leftOver);
        Frames(1);
    }
}

// The current scene is the newest one alive, whichever order scenes go in.
TEST_F(SceneTest, CurrentSceneIsTheNewestAliveWhateverOrderScenesGoIn) {
    // All six orders in which three scenes can go. With {2, 0, 1}, scene 1 is current after 2 goes
    // and stays current after 0 goes; once 1 goes, the fixture's own scene is current again.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        std::vector<std::unique_ptr<engine::Scene>> scenes;
        for (int i = 0; i < 3; ++i) scenes.push_back(std::make_unique<engine::Scene>());
        std::vector<int> alive = {0, 1, 2};
        for (const int gone : order) {
            // Resetting leaves an empty slot instead of shortening the vector, so the numbers in
            // the order keep pointing at the right scenes.
            scenes[static_cast<std::size_t>(gone)].reset();
            std::erase(alive, gone);
            // Erasing keeps the numbers ascending, so the last one alive is the newest. The
            // fixture's scene is older than these three and is expected when none of them is left.
            engine::Scene* expected = alive.empty() ? &scene : scenes[static_cast<std::size_t>(alive.back())].get();
            ASSERT_EQ(engine::Scene::Current(), expected)
                << "after scene " << gone << " of order " << order[0] << order[1] << order[2];
        }
    }
}

TEST_F(SceneTest, SetActiveFalseOnAParentDisablesTheChildrensComponents) {
    auto& parent = Create("parent");
    auto& child = Create("child", &parent);
    auto& grandchild = Create("grandchild", &child);
    test::AddJournal(child, journal, "c");
    auto& g = test::AddJournal(grandchild, journal, "g");
    Frames(1);

    journal.clear();
    // Takes effect inside the call, with no frame needed, and goes down from child to grandchild.
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"c.OnDisabled", "g.OnDisabled"}));
    // Being active in the hierarchy depends on the ancestors, while activeSelf is the object's own
    // switch. Turning the parent off changes the first and leaves the second alone.
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeSelf());
    EXPECT_FALSE(g.isActiveAndEnabled());

    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty());

    // The child is already inactive through its parent, so switching it off itself runs no hook.
    // It does decide what happens when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);  // the child stays inactive by itself
    EXPECT_TRUE(journal.empty());
    child.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnEnabled", "g.OnEnabled"}));
}

TEST_F(SceneTest, SetParentUnderAnInactiveParentDisablesAndMovingOutEnablesAgain) {
    auto& hidden = Create("hidden");
    auto& shown = Create("shown");
    auto& mover = Create("mover");
    auto& child = Create("child", &mover);
    test::AddJournal(mover, journal, "m");
    auto& c = test::AddJournal(child, journal, "c");
    hidden.SetActive(false);
    Frames(1);

    // The rows build on each other: each starts where the one before left the mover, so they
    // cannot be reordered freely. A null parent means the top level. Hooks are expected just when
    // the active state in the hierarchy changes, as in going from the top level to "shown", which
    // runs none.
    const struct {
        SceneObject* parent;
        bool activeAfter;
        Journal expected;
    } moves[] = {
        {&hidden, false, {"m.OnDisabled", "c.OnDisabled"}}, {&hidden, false, {}},  // already there
        {nullptr, true, {"m.OnEnabled", "c.OnEnabled"}},    {&shown, true, {}},    // active to active
        {&hidden, false, {"m.OnDisabled", "c.OnDisabled"}}, {&shown, true, {"m.OnEnabled", "c.OnEnabled"}},
    };
    for (const auto& move : moves) {
        journal.clear();
        mover.transform().SetParent(move.parent ? &move.parent->transform() : nullptr);
        EXPECT_EQ(journal, move.expected) << "under " << (move.parent ? move.parent->name() : "nothing");
        EXPECT_EQ(child.activeInHierarchy(), move.activeAfter);
        EXPECT_EQ(c.isActiveAndEnabled(), move.activeAfter);
        // Moving under an inactive parent must not touch the mover's own switch, or it would not
        // wake again on moving out.
        EXPECT_TRUE(mover.activeSelf());
    }

    // A mover that is inactive by itself stays quiet wherever it goes.
    mover.SetActive(false);
    // Drops the OnDisabled calls from switching the mover off; it was active under "shown" until
    // then.
    journal.clear();
    mover.transform().SetParent(&hidden.transform());
    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(journal.empty());
}

// When a scene goes, an object under an inactive parent is not woken on the way out.
TEST_F(SceneTest, SceneGoingAwayWakesNothingUnderAnInactiveParent) {
    {
        engine::Scene doomed;
        auto& hidden = doomed.CreateObject("hidden");
        auto& child = doomed.CreateObject("child", &hidden.transform());
        test::AddJournal(child, journal, "c");
        hidden.SetActive(false);
        // The child was active when its component was added, so the journal already holds an
        // OnEnabled. Without this clear, the check after the block would find that one.
        journal.clear();
    }
    // The scene is destroyed at the closing brace above. The filter names one hook in full, so
    // other hooks that run on the way out do not fail the test.
    EXPECT_EQ(Only(journal, "c.OnEnabled"), Journal{});
}

TEST_F(SceneTest, ComponentOnAnInactiveObjectStartsWhenItBecomesActive) {
    auto& o = Create("o");
    // Has to come before the component is added: the component then gets OnCreated but neither
    // OnEnabled nor a start, however many frames pass here.
    o.SetActive(false);
    test::AddJournal(o, journal, "a");
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a.OnCreated"}));
    journal.clear();
    o.SetActive(true);
    scene.Frame(kFrame);
    EXPECT_EQ(Only(journal, "a.").at(0), "a.OnEnabled");
    EXPECT_EQ(Only(journal, "a.").at(1), "a.OnBeforeFirstFrame");
}

TEST_F(SceneTest, RunForAdvancesGameAndRealTime) {
    scene.RunFor(2.0f);
    EXPECT_NEAR(scene.time().time, 2.0, 1e-5);
    EXPECT_NEAR(scene.time().realTime, 2.0, 1e-5);
    // With no step length given, 2 s are played as 120 frames, which is 1/60 s each.
    EXPECT_EQ(scene.time().frameCount, 120u);
}

// A front end's frame of any length from a microsecond to the window's longest plays as frames
// no longer than the game is made for, of equal length, that add up to it; the hooks see each
// one's length and every physics step its time allows runs in them.
TEST_F(SceneTest, PlayRunsALongFrameAsEqualShortFramesThatAddUpToIt) {
    std::vector<float> lengths;
    int steps = 0;
    auto& probe = Create("probe").AddComponent<HookAction>();
    probe.onFrame = [&] { lengths.push_back(engine::Time::deltaTime()); };
    probe.onPhysicsStep = [&] { ++steps; };
    // The counts fit a limit of 1/30 s, rounded up: 0.25 s is 7.5 such frames and plays as 8, and
    // 0.034 s is just over one and plays as 2.
    const struct {
        float dt;
        std::size_t frames;
    } cases[] = {
        {1e-6f, 1}, {1.0f / 1000, 1}, {1.0f / 60, 1}, {1.0f / 30, 1}, {0.034f, 2},
        {0.1f, 3},  {0.25f, 8},       {0.5f, 15},     {1.0f, 30},     {2.5f, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        lengths.clear();
        steps = 0;
        // The cases share one scene, so its clocks keep running. The checks use differences from
        // these values, and a part of a physics step left by one case counts towards the next.
        const double time = scene.time().time, real = scene.time().realTime, physics = scene.time().physicsTime;
        scene.Play(c.dt);
        ASSERT_EQ(lengths.size(), c.frames);
        for (const float length : lengths) {
            EXPECT_LE(length, engine::Scene::kLongestGameFrame);
            EXPECT_FLOAT_EQ(length, lengths.front());
        }
        EXPECT_NEAR(scene.time().time - time, c.dt, 1e-6);
        EXPECT_NEAR(scene.time().realTime - real, c.dt, 1e-6);
        // Every step due by the frame's end has run, whatever its parts.
        EXPECT_EQ(steps, std::lround((scene.time().physicsTime - physics) / 0.02));
        EXPECT_LE(scene.time().physicsTime, scene.time().time + 1e-6);
        // Together with the check before it, this bounds the lag: physics time is behind game time
        // by less than one step of 0.02 s, give or take rounding.
        EXPECT_GT(scene.time().physicsTime + 0.02 + 1e-6, scene.time().time);
    }
}

TEST_F(SceneTest, FindSkipsInactiveUnlessAsked) {
    auto& o = Create("o");
    auto& c = o.AddComponent<HookAction>();
    o.SetActive(false);
    // The component itself was not switched off; its object being inactive is enough to hide it
    // from a plain search.
    EXPECT_EQ(scene.FindFirst<HookAction>(), nullptr);
    EXPECT_EQ(scene.FindFirst<HookAction>(true), &c);
}

// Notes its number in the frame's record for every hook it gets, the walking agent's steps
// included.
struct Numbered final : Component {
    int number = 0;
    // The three lists belong to the test and are shared by the whole crowd. The hooks use them
    // unchecked, so they must be set before the first frame.
    std::vector<int>* physics = nullptr;
    std::vector<int>* frames = nullptr;
    std::vector<int>* late = nullptr;
    void OnPhysicsStep() override { physics->push_back(number); }
    void OnFrame() override { frames->push_back(number); }
    void OnLateFrame() override { late->push_back(number); }
};

TEST_F(SceneTest, DestroyingManyInAnyOrderLeavesTheRestInCreationOrder) {
    // A fixed seed gives the same rolls on every run, so a failing round can be repeated.
    std::mt19937 random(3);
    std::vector<int> physics, frames, late;
    struct Entry {
        engine::Ref<SceneObject> object;
        engine::Ref<engine::NavAgent> agent;
        std::string name;
    };
    std::vector<Entry> made;
    // Entries are never taken out of "made", so an object's number is also its index there, even
    // after others have gone. The expected lists rely on this.
    const auto make = [&] {
        const int number = static_cast<int>(made.size());
        SceneObject& o = Create("n" + std::to_string(number));
        auto& c = o.AddComponent<Numbered>();
        c.number = number;
        c.physics = &physics;
        c.frames = &frames;
        c.late = &late;
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.speed = 1;
        agent.SetDestination({100, 0, 0});
        made.push_back({o, agent, o.name()});
    };
    for (int i = 0; i < 300; ++i) make();
    for (int round = 0; round < 40; ++round) {
        // Some go, a few newcomers come, some agents stop and start walking again.
        for (Entry& e : made) {
            if (!e.object || e.object->IsBeingDestroyed()) continue;
            // Out of 16 rolls, 0 removes the object, 1 removes just its agent and 2 switches the
            // agent on or off; the other 13 leave it alone.
            const unsigned roll = random() % 16;
            if (roll == 0) scene.Destroy(*e.object.Get());
            if (roll == 1 && e.agent) scene.Destroy(*e.agent.Get());
            if (roll == 2 && e.agent) e.agent->SetEnabled(!e.agent->enabled());
        }
        // Adds 0 to 7 newcomers while this round's removals are still pending, so the lists grow
        // and shrink in the same frame.
        for (int i = static_cast<int>(random() % 8); i > 0; --i) make();
        scene.Frame(0.02f);  // the removal pass: the next frame sees the survivors only
        // Now and then past one of the scene's trims, which closes every hole the lists have.
        if (round % 4 == 3) scene.RunFor(10.0f, 0.5f);

        // Living entries in index order, which is creation order. "before" is filled in the same
        // pass and so has one position for each living entry, in the same order.
        std::vector<int> expected;
        std::vector<engine::Vector3> before;
        std::size_t objects = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (!made[i].object) continue;
            expected.push_back(static_cast<int>(i));
            before.push_back(made[i].object->transform().position());
            ++objects;
            EXPECT_EQ(scene.FindObject(made[i].name), made[i].object.Get());
        }
        physics.clear();
        frames.clear();
        late.clear();
        // Exactly one physics step fits in this frame, so each survivor should appear once in each
        // list. A longer frame would repeat numbers in "physics" and break the comparison.
        scene.Frame(0.02f);
        ASSERT_EQ(physics, expected) << "round " << round;
        ASSERT_EQ(frames, expected);
        ASSERT_EQ(late, expected);
        EXPECT_EQ(scene.ObjectCount(), objects);
        std::size_t k = 0;
        for (const Entry& e : made) {
            if (!e.object) continue;
            // An object can outlive its agent, or keep one that is switched off; in both cases it
            // must stand still.
            const bool walks = e.agent && e.agent->enabled();
            // The destination lies along x, so a larger x means the agent took a step. The index k
            // moves on for living entries alone, to stay in line with "before".
            EXPECT_EQ(e.object->transform().position().x > before[k].x, walks) << e.name;
            ++k;
        }
    }
}

// Writes its number into a shared list when it is freed.
struct NotesItsEnd final : Component {
    int number = 0;
    std::vector<int>* ends = nullptr;
    // Uses the destructor and not OnDestroyed, because the test is about the order in which memory
    // is released. The list must outlive the component.
    ~NotesItsEnd() override { ends->push_back(number); }
};

TEST_F(SceneTest, ObjectsDestroyedInAnyOrderAreFreedInTheOrderTheyWereMade) {
    // A few of a crowd go one way, most of it at once another: both are freed oldest first,
    // children (made after their parents, and some destroyed before them) among them.
    const struct {
        const char* name;
        int count;
        int everyNth;  // every nth object is destroyed
    } cases[] = {{"a few of many", 400, 97}, {"most at once", 400, 1}, {"half", 64, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ends;
        std::vector<engine::Ref<SceneObject>> made;
        for (int i = 0; i < c.count; ++i) {
            // Objects 4, 9, 14 and so on are children of the one made just before them, which is
            // the last entry in "made" at that moment.
            const bool child = i % 5 == 4;
            SceneObject& o = Create("o" + std::to_string(i), child ? made.back().Get() : nullptr);
            auto& notes = o.AddComponent<NotesItsEnd>();
            notes.number = i;
            notes.ends = &ends;
            made.emplace_back(o);
        }
        std::vector<int> doomed;
        // For 400 objects and every 97th this gives 0, 97, 194, 291 and 388. Object 388 is a
        // parent and takes 389 along, while 194 is a child that goes without its parent.
        for (int i = 0; i < c.count; i += c.everyNth) doomed.push_back(i);
        std::mt19937 random(7);
        // Mixes the order of the Destroy calls, so that freeing in creation order cannot come from
        // the order of the requests.
        std::shuffle(doomed.begin(), doomed.end(), random);
        std::vector<int> expected;
        for (const int i : doomed) {
            scene.Destroy(*made[static_cast<std::size_t>(i)]);
            expected.push_back(i);
            // A parent takes its child along.
            if (i % 5 == 3 && i + 1 < c.count) expected.push_back(i + 1);
        }
        std::sort(expected.begin(), expected.end());
        // A child can be listed twice, once for itself and once through its parent: when every
        // object goes, 4 is added by 3 and by its own turn. It is freed once, so the repeat is
        // dropped. This needs the sort, as does the binary search below.
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        scene.Frame(0.02f);
        EXPECT_EQ(ends, expected);
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(static_cast<bool>(made[i]),
                      !std::binary_search(expected.begin(), expected.end(), static_cast<int>(i)))
                << i;
        // The survivors write to "ends" when they are freed, so they have to go while this turn's
        // list still exists. It also empties the scene of this case's objects before the next one.
        for (const auto& o : made)
            if (o) scene.Destroy(*o);
        scene.Frame(0.02f);
    }
}

}  // namespace
