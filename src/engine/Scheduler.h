#pragma once
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/Sequence.h"

namespace engine {

class Component;

// Owns the running sequences of one scene and the queues they wait in. Timed waits sit in
// min-heaps ordered by wake time, so thousands of waiting sequences cost nothing per frame.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    SequenceHandle Start(Sequence sequence, Component* owner);
    // Start in two halves, so that the owner can know the handle before the sequence first runs
    // (it may stop itself, or its owner's sequences, before its first wait).
    SequenceHandle Prepare(Sequence sequence, Component* owner);
    void RunFirst(SequenceHandle handle);
    // Ends every sequence at once (the scene is going away).
    void Clear();
    void Stop(SequenceHandle handle);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    // Frame steps: called by the scene with its current clocks. BeginFrame marks the start of a
    // frame: sequences that asked for the next frame before it resume in this frame's step, those
    // that ask during it wait for the following frame.
    void BeginFrame(double gameTime, double realTime);
    void ResumePhysicsWaiters();
    void ResumeFrameWaiters(double gameTime, double realTime);

    // Registration, used by the awaitables.
    void WaitGame(Sequence::Handle h, double wakeTime);
    void WaitReal(Sequence::Handle h, double wakeTime);
    void WaitNextFrame(Sequence::Handle h);
    void WaitPhysics(Sequence::Handle h);
    void WaitCondition(Sequence::Handle h, bool (*test)(void*), void* state);

    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    void SetClocks(double gameTime, double realTime) {
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    void MarkFinished(std::uint32_t record);

private:
    struct Record {
        Sequence::Handle root;
        std::coroutine_handle<> leaf;  // the innermost suspended coroutine of the chain
        const Component* owner = nullptr;
        std::uint32_t generation = 0;  // odd while in use
        bool begun = false;  // has run up to its first wait
        bool running = false;
        bool cancelled = false;
        bool finished = false;
    };
    struct Waiter {
        std::uint64_t order;
        std::uint32_t record;
        std::uint32_t generation;
    };
    struct TimedWaiter {
        double wake;
        Waiter w;
        bool operator>(const TimedWaiter& o) const { return wake > o.wake || (wake == o.wake && w.order > o.w.order); }
    };
    struct ConditionWaiter {
        Waiter w;
        bool (*test)(void*);
        void* state;
    };
    using TimedQueue = std::priority_queue<TimedWaiter, std::vector<TimedWaiter>, std::greater<>>;

    Waiter MakeWaiter(Sequence::Handle h);
    bool Current(const Waiter& w) const;
    void Resume(std::uint32_t record);
    void Finish(std::uint32_t record);
    static void PopDue(TimedQueue& queue, double now, std::vector<Waiter>& out);

    std::vector<Record> records_;
    std::vector<std::uint32_t> freeRecords_;
    std::size_t running_ = 0;
    std::uint64_t nextOrder_ = 1;
    double gameTime_ = 0, realTime_ = 0;

    TimedQueue gameQueue_, realQueue_;
    std::vector<Waiter> nextFrame_, physics_;
    std::size_t nextFrameDue_ = 0;  // leading entries of nextFrame_ that wait for this frame
    std::vector<ConditionWaiter> conditions_;
    // Scratch lists reused every frame so that resuming allocates nothing.
    std::vector<Waiter> ready_, swap_;
    std::vector<ConditionWaiter> conditionSwap_;
};

}  // namespace engine
