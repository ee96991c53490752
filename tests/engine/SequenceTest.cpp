#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sequence.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::Sequence;
using engine::SequenceHandle;
using Journal = std::vector<std::string>;

struct Host final : Component {
    std::function<void()> onFrame;
    void OnFrame() override {
        if (onFrame) onFrame();
    }
};

Sequence NoteThenWaitFrames(Journal* j, std::string name, int frames) {
    j->push_back(name + " begins");
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        j->push_back(name + " frame " + std::to_string(i + 1));
    }
}

Sequence WaitSeconds(Journal* j, std::string name, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    j->push_back(name);
}

Sequence RecordWake(double* wokeAt, std::uint64_t* wokeFrame, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    *wokeAt = engine::Time::timeAsDouble();
    *wokeFrame = engine::Time::frameCount();
}

class SequenceTest : public test::SceneFixture {
protected:
    Host& host = Create("host").AddComponent<Host>();
    Journal journal;
};

TEST_F(SequenceTest, SequenceStartedInAHookRunsAtOnceUpToItsFirstWait) {
    host.onFrame = [&] {
        host.onFrame = nullptr;
        host.StartSequence(NoteThenWaitFrames(&journal, "s", 2));
        journal.push_back("started");
    };
    scene.Frame(kFrame);
    EXPECT_EQ(journal, (Journal{"s begins", "started"}));
    scene.Frame(kFrame);  // the next frame, not the frame it was started in
    EXPECT_EQ(journal, (Journal{"s begins", "started", "s frame 1"}));
    scene.Frame(kFrame);
    EXPECT_EQ(journal.back(), "s frame 2");
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    const struct {
        float dt;
        std::uint64_t frame;
    } cases[] = {{1.0f / 60.0f, 60}, {0.1f, 10}, {0.01f, 100},     {0.25f, 4},
                 {0.3f, 4},          {0.7f, 2},  {1.0f / 3.0f, 3}, {0.4f, 3}};
    for (const auto& c : cases) {
        engine::Scene own;
        auto& h = own.CreateObject("h").AddComponent<Host>();
        double wokeAt = -1;
        std::uint64_t wokeFrame = 0;
        h.StartSequence(RecordWake(&wokeAt, &wokeFrame, 1.0f));
        for (int i = 0; i < 200 && wokeFrame == 0; ++i) own.Frame(c.dt);
        EXPECT_EQ(wokeFrame, c.frame) << "dt " << c.dt;
        EXPECT_GE(wokeAt, 1.0 - 1e-6) << "dt " << c.dt;
        EXPECT_LT(wokeAt - static_cast<double>(c.dt), 1.0 - 1e-6) << "dt " << c.dt;
    }
}

TEST_F(SequenceTest, LongAndShortWaitsWakeOnTheFirstFrameAtOrPastTheirTime) {
    // Waits shorter than a frame, around and far beyond the timing wheel's 8 s, with frames
    // short and long.
    const float waits[] = {0.004f, 0.5f, 7.9f, 8.0f, 8.5f, 30.0f, 100.0f};
    for (const float dt : {1.0f / 60.0f, 0.75f, 20.0f}) {
        engine::Scene own;
        auto& h = own.CreateObject("h").AddComponent<Host>();
        own.Frame(dt);  // not at time zero
        const double began = own.time().time;
        std::vector<double> wokeAt(std::size(waits), -1);
        std::vector<std::uint64_t> wokeFrame(std::size(waits), 0);
        for (std::size_t i = 0; i < std::size(waits); ++i)
            h.StartSequence(RecordWake(&wokeAt[i], &wokeFrame[i], waits[i]));
        while (own.time().time < began + 120.0) own.Frame(dt);
        for (std::size_t i = 0; i < std::size(waits); ++i) {
            const double due = began + static_cast<double>(waits[i]);
            EXPECT_GE(wokeAt[i], due - 1e-6) << "wait " << waits[i] << " dt " << dt;
            EXPECT_LT(wokeAt[i] - static_cast<double>(dt), due - 1e-6) << "wait " << waits[i] << " dt " << dt;
        }
    }
}

TEST_F(SequenceTest, StoppedWaitDoesNotWakeTheSequenceThatReusesItsPlace) {
    const SequenceHandle first = host.StartSequence(WaitSeconds(&journal, "first", 0.5f));
    host.StopSequence(first);
    const SequenceHandle second = host.StartSequence(WaitSeconds(&journal, "second", 2.0f));
    EXPECT_EQ(second.index, first.index);  // the same record, a new generation
    scene.RunFor(1.0f);
    EXPECT_TRUE(journal.empty());
    scene.RunFor(1.1f);
    EXPECT_EQ(journal, (Journal{"second"}));
}

// A burst of sequences that ended leaves records past the last one in use, which the scene's
// trims give back; one made again later must not take a handle of the burst for its own, and a
// waiter a stopped sequence left behind keeps its record, to be dropped when it comes due.
TEST_F(SequenceTest, RecordsGivenBackAfterABurstNeitherRunOldHandlesNorLoseAStaleWaiter) {
    const SequenceHandle stale = host.StartSequence(WaitSeconds(&journal, "stopped", 30.0f));
    std::vector<SequenceHandle> burst;
    for (int i = 0; i < 600; ++i) burst.push_back(host.StartSequence(WaitSeconds(&journal, "burst", 0.1f)));
    host.StopSequence(stale);
    scene.RunFor(0.5f);
    ASSERT_EQ(journal.size(), burst.size());
    journal.clear();
    scene.sequences().ReleaseSpareRoom();

    std::vector<SequenceHandle> later;
    for (int i = 0; i < 600; ++i) later.push_back(host.StartSequence(WaitSeconds(&journal, "later", 40.0f)));
    for (const SequenceHandle& old : burst) {
        EXPECT_FALSE(scene.sequences().IsRunning(old));
        for (const SequenceHandle& now : later)
            ASSERT_FALSE(now.index == old.index && now.generation == old.generation) << "a handle handed out twice";
    }
    host.StopSequence(burst.front());  // an old handle stops nothing
    for (const SequenceHandle& now : later) EXPECT_TRUE(scene.sequences().IsRunning(now));
    scene.RunFor(35.0f);
    EXPECT_TRUE(journal.empty()) << "the stopped wait woke a newcomer";
    scene.RunFor(6.0f);
    EXPECT_EQ(journal.size(), later.size());
}

TEST_F(SequenceTest, WaitForSecondsCountsFromWhenTheWaitBegan) {
    Frames(7);
    double wokeAt = -1;
    std::uint64_t wokeFrame = 0;
    host.StartSequence(RecordWake(&wokeAt, &wokeFrame, 1.0f));
    Frames(80);
    EXPECT_EQ(wokeFrame, 67u);
}

TEST_F(SequenceTest, DueSequencesResumeInTheOrderTheyBeganWaiting) {
    host.StartSequence(WaitSeconds(&journal, "longer wait, began first", 0.09f));
    host.StartSequence(WaitSeconds(&journal, "shorter wait, began second", 0.05f));
    host.StartSequence(NoteThenWaitFrames(&journal, "frame", 1));
    journal.clear();
    scene.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"longer wait, began first", "shorter wait, began second", "frame frame 1"}));
}

// Waits that share a moment of the wheel, stopped here and there (first, middle, last of their
// bucket), and waits from beyond the wheel's reach: the rest wake in the order they began.
TEST_F(SequenceTest, StoppingSomeOfManyWaitsLeavesTheOthersInOrder) {
    const float waits[] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 12.0f, 0.5f, 12.0f, 0.5f, 0.3f};
    std::vector<SequenceHandle> handles;
    for (std::size_t i = 0; i < std::size(waits); ++i)
        handles.push_back(host.StartSequence(WaitSeconds(&journal, "s" + std::to_string(i), waits[i])));
    for (const std::size_t stopped : {0u, 3u, 7u, 8u}) host.StopSequence(handles[stopped]);
    scene.Frame(0.4f);
    EXPECT_EQ(journal, (Journal{"s9"}));
    journal.clear();
    scene.Frame(0.2f);
    EXPECT_EQ(journal, (Journal{"s1", "s2", "s4", "s6"}));
    journal.clear();
    scene.RunFor(12.0f);
    EXPECT_EQ(journal, (Journal{"s5"}));
}

Sequence Child(Journal* j, bool fail) {
    j->push_back("child begins");
    co_await engine::NextFrame();
    if (fail) throw std::runtime_error("the child broke");
    j->push_back("child ends");
}

Sequence Parent(Journal* j, bool childFails) {
    j->push_back("parent begins");
    co_await Child(j, childFails);
    j->push_back("parent resumes");
    co_await engine::NextFrame();
    j->push_back("parent ends");
}

TEST_F(SequenceTest, AwaitingAChildRunsItToItsEndFirst) {
    const SequenceHandle h = host.StartSequence(Parent(&journal, false));
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins", "child ends", "parent resumes"}));
    EXPECT_TRUE(scene.sequences().IsRunning(h));
    Frames(1);
    EXPECT_EQ(journal.back(), "parent ends");
    EXPECT_FALSE(scene.sequences().IsRunning(h));
}

TEST_F(SequenceTest, AnErrorInAChildEndsTheWholeChainAndIsLogged) {
    const SequenceHandle h = host.StartSequence(Parent(&journal, true));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins"}));
    EXPECT_FALSE(scene.sequences().IsRunning(h));
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
    EXPECT_TRUE(log.Contains("Sequence ended by an error: the child broke"));
}

TEST_F(SequenceTest, StopAllSequencesEndsEveryOneOfTheComponent) {
    auto& other = Create("other").AddComponent<Host>();
    const SequenceHandle a = host.StartSequence(NoteThenWaitFrames(&journal, "a", 3));
    const SequenceHandle b = host.StartSequence(WaitSeconds(&journal, "b", 0.05f));
    other.StartSequence(NoteThenWaitFrames(&journal, "other", 1));
    host.StopAllSequences();
    EXPECT_FALSE(scene.sequences().IsRunning(a));
    EXPECT_FALSE(scene.sequences().IsRunning(b));
    journal.clear();
    Frames(10);
    EXPECT_EQ(journal, (Journal{"other frame 1"}));
}

Sequence StopsItself(Journal* j, Host* host, const SequenceHandle* self) {
    co_await engine::NextFrame();
    host->StopSequence(*self);
    j->push_back("goes on to its next wait");
    co_await engine::NextFrame();
    j->push_back("never");
}

TEST_F(SequenceTest, StopSequenceFromInsideEndsItAtItsNextWait) {
    SequenceHandle self;
    self = host.StartSequence(StopsItself(&journal, &host, &self));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"goes on to its next wait"}));
    EXPECT_FALSE(scene.sequences().IsRunning(self));
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

Sequence StopsAllBeforeItsFirstWait(Journal* j, Host* host) {
    host->StopAllSequences();
    j->push_back("first run");
    co_await engine::NextFrame();
    j->push_back("never");
}

TEST_F(SequenceTest, StopAllSequencesInsideTheFirstRunReachesTheSequenceItself) {
    const SequenceHandle h = host.StartSequence(StopsAllBeforeItsFirstWait(&journal, &host));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"first run"}));
    EXPECT_FALSE(scene.sequences().IsRunning(h));
}

Sequence Forever(Journal* j) {
    for (;;) {
        co_await Child(j, false);
        co_await engine::WaitForSeconds(0.05f);
    }
}

TEST_F(SequenceTest, DestroyingTheComponentEndsItsSequencesNestedOnesIncluded) {
    host.StartSequence(Forever(&journal));
    host.StartSequence(WaitSeconds(&journal, "timed", 0.5f));
    Frames(3);
    ASSERT_EQ(scene.sequences().RunningCount(), 2u);
    scene.Destroy(host.gameObject());
    Frames(1);
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
    journal.clear();
    Frames(60);
    EXPECT_TRUE(journal.empty());
}

// A sequence of one component's that another starts (a manager running the game flow's stop
// sequence) ends when either of the two goes, not only its starter.
struct Counter final : Component {
    int count = 0;
    Sequence CountEvery(float seconds) {
        for (;;) {
            co_await engine::WaitForSeconds(seconds);
            ++count;  // a member of this component, whoever started the sequence
        }
    }
};

TEST_F(SequenceTest, ASequenceOnAnotherComponentEndsWhenEitherGoes) {
    for (const bool starterGoes : {false, true}) {
        SCOPED_TRACE(starterGoes ? "the starter goes" : "the component it works on goes");
        Host& starter = Create("starter").AddComponent<Host>();
        Counter& counter = Create("counter").AddComponent<Counter>();
        const SequenceHandle h = starter.StartSequence(counter.CountEvery(0.1f), counter);
        scene.RunFor(0.35f);
        EXPECT_EQ(counter.count, 3);
        scene.Destroy(starterGoes ? starter.gameObject() : counter.gameObject());
        Frames(1);
        EXPECT_FALSE(scene.sequences().IsRunning(h));
        scene.RunFor(0.5f);  // under the sanitizers, a sequence still running here writes to freed memory
        if (starterGoes) {
            EXPECT_EQ(counter.count, 3);
            scene.Destroy(counter.gameObject());
        } else {
            scene.Destroy(starter.gameObject());
        }
        Frames(1);
    }
    // One that is going already is not started on.
    Counter& going = Create("going").AddComponent<Counter>();
    scene.Destroy(going);
    EXPECT_FALSE(host.StartSequence(going.CountEvery(0.1f), going));
}

Sequence WaitForFlag(Journal* j, const bool* flag) {
    j->push_back("waits");
    co_await engine::WaitUntil([flag] { return *flag; });
    j->push_back("flag seen at frame " + std::to_string(engine::Time::frameCount()));
}

TEST_F(SequenceTest, WaitUntilThatAlreadyHoldsDoesNotWait) {
    const bool flag = true;
    host.StartSequence(WaitForFlag(&journal, &flag));
    EXPECT_EQ(journal, (Journal{"waits", "flag seen at frame 0"}));
}

TEST_F(SequenceTest, WaitUntilResumesOnTheFrameTheConditionHolds) {
    bool flag = false;
    host.StartSequence(WaitForFlag(&journal, &flag));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"waits"}));
    host.onFrame = [&] { flag = true; };
    Frames(1);
    EXPECT_EQ(journal, (Journal{"waits", "flag seen at frame 4"}));
}

Sequence WaitReal(double* wokeAt, float seconds) {
    co_await engine::WaitForRealSeconds(seconds);
    *wokeAt = static_cast<double>(engine::Time::realtimeSinceStartup());
}

TEST_F(SequenceTest, WaitForRealSecondsFollowsRealTime) {
    double wokeAt = -1;
    host.StartSequence(WaitReal(&wokeAt, 0.5f));
    Frames(29);
    EXPECT_LT(wokeAt, 0);
    Frames(1);
    EXPECT_NEAR(wokeAt, 0.5, 1e-5);
}

struct StepJournal final : Component {
    Journal* journal = nullptr;
    void OnPhysicsStep() override { journal->push_back("OnPhysicsStep"); }
    void OnFrame() override { journal->push_back("OnFrame"); }
};

Sequence PhysicsSteps(Journal* j, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await engine::WaitForPhysicsStep();
        j->push_back("sequence step");
    }
}

TEST_F(SequenceTest, WaitForPhysicsStepResumesRightAfterTheStepsHooks) {
    auto& steps = Create("steps").AddComponent<StepJournal>();
    steps.journal = &journal;
    host.StartSequence(PhysicsSteps(&journal, 2));
    scene.Frame(0.04f);  // two physics steps in one frame
    EXPECT_EQ(journal, (Journal{"OnPhysicsStep", "sequence step", "OnPhysicsStep", "sequence step", "OnFrame"}));
}

TEST_F(SequenceTest, SequencesOutliveNothingWhenTheSceneGoes) {
    {
        engine::Scene own;
        auto& h = own.CreateObject("h").AddComponent<Host>();
        h.StartSequence(Forever(&journal));
        own.Frame(kFrame);
    }
    EXPECT_EQ(journal.front(), "child begins");
}

}  // namespace

namespace {

// Sequences that end when told to, for following which ones a component still runs.
Sequence NoteWhenEnded(Journal* j, std::string name, const bool* done) {
    struct Note {
        Journal* j;
        std::string name;
        ~Note() { j->push_back(name); }
    } note{j, std::move(name)};
    co_await engine::WaitUntil([done] { return *done; });
}

// Many sequences on a few components, some bound to a second one, ending on their own or
// stopped in any mix: stopping all of one component ends exactly those still running on it (as
// its starter or as the one it was bound to), oldest first, and leaves every other running.
TEST_F(SequenceTest, StopAllSequencesEndsExactlyTheComponentsOwnAmongMany) {
    std::vector<Host*> hosts;
    for (int i = 0; i < 4; ++i) hosts.push_back(&Create("h" + std::to_string(i)).AddComponent<Host>());
    struct Started {
        std::string name;
        int starter, bound;  // bound: -1 when not bound to another
        SequenceHandle handle;
    };
    std::vector<Started> started;
    auto done = std::make_unique<bool[]>(200);
    unsigned seed = 7;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 1000; };
    for (int i = 0; i < 200; ++i) {
        const int starter = static_cast<int>(next() % 4);
        int bound = next() % 3 == 0 ? static_cast<int>(next() % 4) : -1;
        if (bound == starter) bound = -1;
        const std::string name = "s" + std::to_string(i);
        Host& h = *hosts[static_cast<std::size_t>(starter)];
        const SequenceHandle handle = bound < 0 ? h.StartSequence(NoteWhenEnded(&journal, name, &done[i]))
                                                : h.StartSequence(NoteWhenEnded(&journal, name, &done[i]),
                                                                  *hosts[static_cast<std::size_t>(bound)]);
        started.push_back({name, starter, bound, handle});
    }
    // A third end by themselves, a few are stopped one by one.
    for (int i = 0; i < 200; ++i)
        if (next() % 3 == 0) done[static_cast<std::size_t>(i)] = true;
    scene.Frame(kFrame);
    for (int i = 0; i < 200; i += 17) hosts[0]->StopSequence(started[static_cast<std::size_t>(i)].handle);
    const Journal ended = journal;
    journal.clear();

    const auto running = [&](const Started& s) { return std::find(ended.begin(), ended.end(), s.name) == ended.end(); };
    for (int target = 0; target < 4; ++target) {
        SCOPED_TRACE(target);
        Journal expected;
        for (const Started& s : started)
            if ((s.starter == target || s.bound == target) && running(s) &&
                std::find(expected.begin(), expected.end(), s.name) == expected.end()) {
                bool stoppedBefore = false;
                for (int earlier = 0; earlier < target; ++earlier)
                    stoppedBefore |= s.starter == earlier || s.bound == earlier;
                if (!stoppedBefore) expected.push_back(s.name);
            }
        hosts[static_cast<std::size_t>(target)]->StopAllSequences();
        EXPECT_EQ(journal, expected);
        journal.clear();
    }
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

}  // namespace

namespace {

// A script of waits, made by a coroutine or by a step sequence, each noting its steps: the two
// must wake in the same frames and in the same order among each other.
struct ScriptedWait {
    enum Kind { Seconds, Until } kind;
    float seconds = 0;      // Seconds: 0 and below wait for the next frame
    const bool* flag = {};  // Until
};
using Script = std::vector<ScriptedWait>;

std::string StepNote(const std::string& name, std::size_t step) {
    return name + " " + std::to_string(step) + " at frame " + std::to_string(engine::Time::frameCount());
}

Sequence ScriptedCoroutine(Journal* j, std::string name, Script script) {
    for (std::size_t step = 0;; ++step) {
        j->push_back(StepNote(name, step));
        if (step == script.size()) co_return;
        const ScriptedWait& w = script[step];
        if (w.kind == ScriptedWait::Seconds)
            co_await engine::WaitForSeconds(w.seconds);
        else
            co_await engine::WaitUntil([flag = w.flag] { return *flag; });
    }
}

struct ScriptedSteps final : Component {
    Journal* journal = nullptr;
    std::string name;
    Script script;
    std::size_t step = 0;
    int throwAt = -1;  // a step that fails instead of waiting
    std::function<void()> duringStep;

    engine::StepWait Step() {
        journal->push_back(StepNote(name, step));
        if (duringStep) duringStep();
        if (static_cast<int>(step) == throwAt) throw std::runtime_error("the step broke");
        if (step == script.size()) return engine::StepWait::Done();
        const ScriptedWait& w = script[step++];
        if (w.kind == ScriptedWait::Seconds) return engine::StepWait::Seconds(w.seconds);
        return engine::StepWait::Until([](void* flag) { return *static_cast<const bool*>(flag); },
                                       const_cast<bool*>(w.flag));
    }
    SequenceHandle Start() { return scene().sequences().StartSteps<&ScriptedSteps::Step>(*this); }
};

class StepSequenceTest : public SequenceTest {
protected:
    ScriptedSteps& Steps(const std::string& name, Script script) {
        auto& s = Create(name).AddComponent<ScriptedSteps>();
        s.journal = &journal;
        s.name = name;
        s.script = std::move(script);
        return s;
    }

    bool flagA = false, flagB = false, always = true;
};

// Waits of every kind, a timed one beyond the wheel's reach and conditions that hold at once
// among them, started in turns by coroutines and step sequences and mixed either way: whichever
// makes them, every script wakes in the same frames and in the same order.
TEST_F(StepSequenceTest, WakesInTheSameFramesAndOrderAsACoroutineMakingTheSameWaits) {
    using W = ScriptedWait;
    const std::vector<Script> scripts = {
        {{W::Seconds, 0.1f}, {W::Seconds, 0.1f}, {W::Until, 0, &flagA}, {W::Seconds, 1.5f}},
        {{W::Seconds, 0}, {W::Until, 0, &always}, {W::Seconds, 0.05f}, {W::Until, 0, &flagB}},
        {{W::Until, 0, &flagB}, {W::Seconds, 9.0f}, {W::Seconds, 0.1f}},
        {{W::Seconds, 0.1f}, {W::Until, 0, &always}, {W::Until, 0, &flagA}, {W::Seconds, 0}},
        {{W::Seconds, 0.3f}, {W::Seconds, 0.3f}, {W::Seconds, 0.3f}},
    };
    const auto run = [&](const std::function<bool(std::size_t)>& asSteps) {
        engine::Scene own;
        Journal j;
        flagA = flagB = false;
        auto& starter = own.CreateObject("starter").AddComponent<Host>();
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            const std::string name = "s" + std::to_string(i);
            if (asSteps(i)) {
                auto& s = own.CreateObject(name).AddComponent<ScriptedSteps>();
                s.journal = &j;
                s.name = name;
                s.script = scripts[i];
                s.Start();
            } else {
                starter.StartSequence(ScriptedCoroutine(&j, name, scripts[i]));
            }
        }
        for (int frame = 1; frame <= 800; ++frame) {
            if (frame == 20) flagB = true;
            if (frame == 45) flagA = true;
            own.Frame(kFrame);
        }
        EXPECT_EQ(own.sequences().RunningCount(), 0u);
        return j;
    };
    const Journal coroutines = run([](std::size_t) { return false; });
    ASSERT_EQ(coroutines.size(), 5u + 5u + 4u + 5u + 4u);
    EXPECT_EQ(run([](std::size_t) { return true; }), coroutines);
    EXPECT_EQ(run([](std::size_t i) { return i % 2 == 0; }), coroutines);
    EXPECT_EQ(run([](std::size_t i) { return i % 2 == 1; }), coroutines);
}

TEST_F(StepSequenceTest, RunsAtOnceUpToItsFirstWaitAndEndsWhenItSaysDone) {
    ScriptedSteps& s = Steps("s", {{ScriptedWait::Seconds, 0.1f}});
    const SequenceHandle h = s.Start();
    EXPECT_EQ(journal, (Journal{"s 0 at frame 0"}));
    EXPECT_TRUE(scene.sequences().IsRunning(h));
    scene.RunFor(0.2f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(scene.sequences().IsRunning(h));
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
    // Done at its first step: it never waits.
    ScriptedSteps& atOnce = Steps("at once", {});
    EXPECT_FALSE(scene.sequences().IsRunning(atOnce.Start()));
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

// Stopped from outside, stopped by one of its own steps, ended with its owner's others or by the
// owner going: no step runs after, and the record is free again.
TEST_F(StepSequenceTest, EndsWhenStoppedFromOutsideOrInsideOrWithItsOwner) {
    const Script forever(50, {ScriptedWait::Seconds, 0.1f});
    for (const int way : {0, 1, 2, 3}) {
        SCOPED_TRACE(way);
        journal.clear();
        ScriptedSteps& s = Steps("s", forever);
        const SequenceHandle h = s.Start();
        scene.RunFor(0.25f);
        ASSERT_EQ(journal.size(), 3u);
        if (way == 0) s.StopSequence(h);
        if (way == 1) s.StopAllSequences();
        if (way == 2) s.duringStep = [&] { s.StopAllSequences(); };
        if (way == 3) scene.Destroy(s.gameObject());
        scene.RunFor(1.0f);
        EXPECT_FALSE(scene.sequences().IsRunning(h));
        EXPECT_EQ(scene.sequences().RunningCount(), 0u);
        EXPECT_EQ(journal.size(), way == 2 ? 4u : 3u) << "a step stopped by itself goes on to its wait only";
        if (way != 3) scene.Destroy(s.gameObject());
        Frames(1);
    }
}

TEST_F(StepSequenceTest, AStepThatFailsEndsTheSequenceAndIsLogged) {
    ScriptedSteps& s = Steps("s", Script(5, {ScriptedWait::Seconds, 0}));
    s.throwAt = 2;
    const SequenceHandle h = s.Start();
    Frames(5);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_FALSE(scene.sequences().IsRunning(h));
    EXPECT_EQ(scene.sequences().RunningCount(), 0u);
    EXPECT_TRUE(log.Contains("Sequence ended by an error: the step broke"));
}

// A step sequence that waits a tenth of a second at each step and asks for what it will read
// ahead of its turn; what it runs and what it is asked ahead go in journals.
struct LookingAhead final : Component {
    Journal* steps = nullptr;
    Journal* asked = nullptr;
    std::string name;
    std::function<void()> duringStep;

    engine::StepWait Step() {
        steps->push_back(name);
        if (duringStep) duringStep();
        return engine::StepWait::Seconds(0.1f);
    }
    void StepAhead() const { asked->push_back(name); }
    SequenceHandle Start() { return scene().sequences().StartSteps<&LookingAhead::Step>(*this); }
};

// Many sequences due in one frame (as in a long frame), one of them stopping others further on
// before their turn: those stopped never run and are never asked ahead, whether their record
// stays free or is taken at once by a new sequence of another kind, and the rest run in order.
TEST_F(SequenceTest, SequencesStoppedByOneDueBeforeThemAreNeitherRunNorLookedAhead) {
    struct Case {
        const char* what;
        std::size_t stopper;
        std::vector<std::size_t> stopped;
        enum { Free, Coroutine, Steps } reuse = Free;  // what takes the freed record at once
    };
    const Case cases[] = {
        {"the next but two", 0, {3}},
        {"several further on", 0, {3, 4, 7}},
        {"the last", 2, {9}},
        {"every later one", 5, {6, 7, 8, 9}},
        {"the next", 0, {1}},
        {"one before it and one after", 4, {1, 7}},
        {"its record taken by a coroutine", 0, {3}, Case::Coroutine},
        {"its record taken by a step sequence", 1, {4, 5}, Case::Steps},
    };
    constexpr std::size_t kCount = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene own;
        Journal steps, asked;
        std::vector<LookingAhead*> crowd;
        std::vector<SequenceHandle> handles;
        for (std::size_t i = 0; i < kCount + 1; ++i) {
            auto& s = own.CreateObject("s" + std::to_string(i)).AddComponent<LookingAhead>();
            s.steps = &steps;
            s.asked = &asked;
            s.name = "s" + std::to_string(i);
            crowd.push_back(&s);
        }
        LookingAhead& latecomer = *crowd.back();
        crowd.pop_back();
        for (LookingAhead* s : crowd) handles.push_back(s->Start());
        bool once = true;
        crowd[c.stopper]->duringStep = [&] {
            if (!std::exchange(once, false)) return;
            asked.push_back("stop");
            for (const std::size_t k : c.stopped) {
                crowd[k]->StopSequence(handles[k]);
                if (c.reuse == Case::Coroutine) crowd[k]->StartSequence(WaitSeconds(&steps, "coroutine", 5));
                if (c.reuse == Case::Steps) latecomer.Start();
            }
        };
        steps.clear();
        own.Frame(0.1f);  // every one of them is due

        Journal expected;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (i > c.stopper && std::count(c.stopped.begin(), c.stopped.end(), i)) continue;
            expected.push_back("s" + std::to_string(i));
            if (i == c.stopper && c.reuse == Case::Steps) expected.insert(expected.end(), c.stopped.size(), "s10");
        }
        EXPECT_EQ(steps, expected);
        const auto stop = std::find(asked.begin(), asked.end(), "stop");
        ASSERT_NE(stop, asked.end());
        for (const std::size_t k : c.stopped)
            EXPECT_EQ(std::count(stop, asked.end(), "s" + std::to_string(k)), 0)
                << k << " was asked ahead once stopped";
        for (const std::size_t k : c.stopped) EXPECT_FALSE(own.sequences().IsRunning(handles[k]));
    }
}

}  // namespace
