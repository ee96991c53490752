#pragma once
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/Growth.h"
#include "engine/Sequence.h"

namespace engine {

class Component;

// One step of a step sequence (see Scheduler::StartSteps).
using StepFunction = StepWait (*)(Component& owner);
// A step sequence's kind: its step, and what the step will read beyond its owner, asked for a
// few resumes ahead of its turn (none when it reads only the owner's first fields).
struct StepKind {
    StepFunction step;
    void (*ahead)(const Component& owner) = nullptr;
};

// Owns the running sequences of one scene and the queues they wait in. Timed waits sit in a
// timing wheel (buckets of 1/128 s over the next 8 s, a heap for later ones), so thousands of
// waiting sequences cost nothing per frame, waking one costs the same at any count and, once
// the scene has grown to its size, waiting allocates nothing.
// A sequence has one wait at a time; a waiter left behind by a stopped sequence carries an old
// generation and is dropped when it comes up.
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
    // A sequence written as a function of its owner instead of a coroutine: each call runs on
    // from where the last wait left off up to the next wait, which it returns, and the owner
    // keeps where that was. It holds no coroutine frame, only its record, so that a sequence
    // every one of a crowd runs costs little. It waits, wakes, stops and ends as a coroutine
    // making the same waits would, in the same order among the others, and it runs at once up
    // to its first wait.
    SequenceHandle StartSteps(const StepKind& kind, Component& owner);
    // The same with a member function of the owner's class as the step; when the class has
    // `void StepAhead() const`, it is called a few resumes ahead of each step to fetch what the
    // step will read (a crowd's steps otherwise wait on memory one after another).
    template <auto Step, class T>
    SequenceHandle StartSteps(T& owner) {
        static constexpr StepKind kind{[](Component& c) { return (static_cast<T&>(c).*Step)(); }, AheadOf<T>()};
        return StartSteps(kind, owner);
    }
    // Binds a prepared sequence to a second component as well: it is among that one's too.
    void Bind(SequenceHandle handle, Component& also);
    // Stops every sequence running on the component, in the order they were started; those
    // started meanwhile (by what a stop ends) keep running.
    void StopAllOf(Component& component);
    // The component is going away: no record keeps it as an owner any longer. Its sequences
    // were stopped before; one that was under way then ends at its next wait.
    void ForgetOwner(Component& component);
    // Ends every sequence at once (the scene is going away).
    void Clear();
    void Stop(SequenceHandle handle);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    // Frame steps: called by the scene with its current clocks. BeginFrame marks the start of a
    // frame: sequences that asked for the next frame before it resume in this frame's step, those
    // that ask during it wait for the following frame.
    void BeginFrame(double gameTime, double realTime);
    // Gives back the room of waiting lists a burst of sequences left mostly empty (see
    // ReleaseSpareRoom); between frames.
    void ReleaseSpareRoom();
    void ResumePhysicsWaiters();
    void ResumeFrameWaiters(double gameTime, double realTime);

    // Registration, used by the awaitables. WaitSeconds counts game time from now, and waits for
    // the next frame when `seconds` is not above 0.
    void WaitSeconds(Sequence::Handle h, float seconds) { WaitSeconds(MakeWaiter(h), seconds); }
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
    // The sequence's outermost coroutine `root` has ended.
    void MarkFinished(std::uint32_t record, Sequence::Handle root);

private:
    template <class T>
    static constexpr void (*AheadOf())(const Component&) {
        if constexpr (requires(const T& t) { t.StepAhead(); })
            return [](const Component& c) { static_cast<const T&>(c).StepAhead(); };
        else
            return nullptr;
    }

    static constexpr std::uint32_t kNoRecord = 0xffffffffu;
    // A record's place in the list of the sequences running on one of its components, newest
    // first.
    struct Side {
        Component* owner = nullptr;
        std::uint32_t newer = kNoRecord, older = kNoRecord;
    };
    // 32 bytes, two to a cache line: a crowd holds one per member. The outermost coroutine of a
    // chain is found from the innermost through the awaiting parents, and the second component
    // a few sequences are bound to is kept aside.
    struct Record {
        union {
            // The innermost suspended coroutine of the chain; the outermost once it has ended.
            Sequence::Handle leaf{};
            const StepKind* stepKind;  // when `steps`
        };
        Side starter;
        std::uint32_t generation = 0;  // odd while in use
        bool begun : 1 = false;        // has run up to its first wait
        bool running : 1 = false;
        bool cancelled : 1 = false;
        bool finished : 1 = false;
        bool steps : 1 = false;  // a step sequence: `step` runs it, on its starter
        bool bound : 1 = false;  // has a second component, in bindings_
    };
    struct Binding {
        std::uint32_t record;
        Side side;
    };
    struct Waiter {
        std::uint64_t order;  // when the wait began, for resuming in that order
        std::uint32_t record;
        std::uint32_t generation;
    };
    struct TimedWaiter {
        double wake;
        std::uint64_t order;
        std::uint32_t record;
        std::uint32_t generation;
    };
    // Min-heap on wake time with four children per node: a node's children share a cache line.
    class TimedQueue {
    public:
        bool Empty() const { return heap_.empty(); }
        const TimedWaiter& Top() const { return heap_.front(); }
        void Push(const TimedWaiter& w);
        void Pop();
        void Clear() { heap_.clear(); }
        void ReleaseSpareRoom() { engine::ReleaseSpareRoom(heap_); }
        const std::vector<TimedWaiter>& Waiting() const { return heap_; }

    private:
        std::vector<TimedWaiter> heap_;
    };
    // The timed wait of one record (a sequence has one wait at a time), kept beside the records
    // so that walking a bucket touches nothing else.
    static constexpr std::uint32_t kNoTimer = 0xffffffffu;
    struct Timer {
        double wake = 0;
        std::uint64_t order = 0;
        std::uint32_t generation = 0;
        std::uint32_t next = kNoTimer, prev = kNoTimer;  // within its bucket, in the order linked
        std::uint16_t bucket = 0;
        std::uint8_t wheel = 0;  // 0 when not in a bucket, else the wheel's id
    };
    // Buckets of kQuantum seconds, each a list of records linked through their timers, so that
    // a wait costs no allocation however the waits bunch up. A bucket is looked at once its time
    // has come, and each waiter in it is checked against the clock, so a long frame wakes
    // exactly the due ones.
    struct TimedWheel {
        explicit TimedWheel(std::uint8_t wheelId);
        static constexpr std::size_t kBuckets = 1024;
        static constexpr double kQuantum = 1.0 / 128.0;
        static std::int64_t BucketOf(double t) { return static_cast<std::int64_t>(t / kQuantum); }
        void Clear();

        std::uint8_t id;
        std::vector<std::uint32_t> heads, tails;
        std::int64_t base = 0;  // the earliest bucket not yet wholly past
        TimedQueue later;       // beyond the wheel's reach
    };
    struct ConditionWaiter {
        Waiter w;
        bool (*test)(void*);
        void* state;
    };

    void LinkOwner(std::uint32_t record, int side, Component& owner);
    void UnlinkOwner(std::uint32_t record, int side);
    // Which of the record's two sides is `owner`'s, and that side.
    int SideOf(std::uint32_t record, const Component& owner) const {
        return records_[record].starter.owner == &owner ? 0 : 1;
    }
    Side& SideAt(std::uint32_t record, int side);
    // The outermost coroutine of the record's chain; none for a step sequence.
    Sequence::Handle RootOf(const Record& r) const;
    // A fresh record for a sequence about to start, its owner linked.
    std::uint32_t NewRecord(Component* owner);
    // The wait that begins now, for the coroutine `h` (the innermost of its chain) or the record.
    Waiter MakeWaiter(Sequence::Handle h);
    Waiter MakeWaiter(std::uint32_t record) { return {nextOrder_++, record, records_[record].generation}; }
    bool Current(const Waiter& w) const;
    void Resume(std::uint32_t record);
    // Runs a step sequence's next step and makes the wait it asks for.
    void RunStep(std::uint32_t record);
    void WaitSeconds(const Waiter& w, float seconds);
    void Finish(std::uint32_t record);
    void PushTimed(TimedWheel& wheel, const Waiter& w, double wake);
    void Link(TimedWheel& wheel, std::uint32_t record);
    void Unlink(std::uint32_t record);
    // Moves every waiter due at `now` (wake <= now) into ready_.
    void PopDue(TimedWheel& wheel, double now);
    // ready_ is made of runs already in order (a bucket, the next-frame list, the conditions):
    // merging them is cheaper than sorting.
    void SortReady();
    // Gives back the records past the last one in use or named by a waiter (a burst of
    // sequences left them), and hands the free ones out lowest first from then on, so that a
    // later call can give back what lies past the records in use.
    void GiveBackIdleRecords();

    std::vector<Record> records_;
    std::vector<Binding> bindings_;  // the bound records' second sides: a few
    std::vector<std::uint32_t> freeRecords_;
    // Where the generations of records made again after GiveBackIdleRecords start: past every
    // one the records given back had, so that no handle to a sequence ended before reads as
    // running.
    std::uint32_t generationFloor_ = 0;
    std::size_t running_ = 0;
    std::uint64_t nextOrder_ = 1;
    double gameTime_ = 0, realTime_ = 0;

    std::vector<Timer> timers_;  // one per record
    TimedWheel gameQueue_{1}, realQueue_{2};
    std::vector<Waiter> nextFrame_, physics_;
    std::size_t nextFrameDue_ = 0;  // leading entries of nextFrame_ that wait for this frame
    std::vector<ConditionWaiter> conditions_;
    // Scratch lists reused every frame so that resuming allocates nothing.
    std::vector<Waiter> ready_, swap_, merged_;
    std::vector<std::size_t> runs_;
    std::vector<ConditionWaiter> conditionSwap_;
    std::vector<SequenceHandle> stopping_;  // StopAllOf's lists, nested calls one after another
};

}  // namespace engine
