#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace engine {

namespace {
// Timed waits are due when the clock reaches the wake time; the small slack absorbs the
// rounding of summed frame steps so that 60 steps of 1/60 s count as one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.scheduler) p.scheduler->MarkFinished(p.record);
    return std::noop_coroutine();
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& r : records_) {
        if (r.root) r.root.destroy();
        r.root = {};
        r.leaf = {};
    }
    records_.clear();
    freeRecords_.clear();
    gameQueue_.Clear();
    realQueue_.Clear();
    nextFrame_.clear();
    nextFrameDue_ = 0;
    physics_.clear();
    conditions_.clear();
    running_ = 0;
}

SequenceHandle Scheduler::Start(Sequence sequence, Component* owner) {
    const SequenceHandle handle = Prepare(std::move(sequence), owner);
    RunFirst(handle);
    return handle;
}

void Scheduler::RunFirst(SequenceHandle handle) {
    if (!IsRunning(handle) || records_[handle.index].begun) return;
    records_[handle.index].begun = true;
    Resume(handle.index);
}

SequenceHandle Scheduler::Prepare(Sequence sequence, Component* owner) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    std::uint32_t index;
    if (!freeRecords_.empty()) {
        index = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    r.root = h;
    r.leaf = h;
    r.owner = owner;
    r.generation += 1;
    r.begun = r.running = r.cancelled = r.finished = false;
    h.promise().scheduler = this;
    h.promise().record = index;
    ++running_;
    return {index, r.generation};
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    return handle.index < records_.size() && records_[handle.index].generation == handle.generation &&
           (handle.generation & 1u) && !records_[handle.index].cancelled;
}

void Scheduler::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) return;
    Record& r = records_[handle.index];
    if (r.running) {
        // It is stopping itself (or its caller is): end it when it next suspends.
        r.cancelled = true;
        return;
    }
    Finish(handle.index);
}

void Scheduler::MarkFinished(std::uint32_t record) { records_[record].finished = true; }

void Scheduler::Finish(std::uint32_t index) {
    Record& r = records_[index];
    Sequence::Handle root = r.root;
    r.root = {};
    r.leaf = {};
    r.owner = nullptr;
    r.generation += 1;  // even: free; waiters of the old generation are stale
    --running_;
    freeRecords_.push_back(index);
    if (root) root.destroy();
}

void Scheduler::Resume(std::uint32_t index) {
    Record& rec = records_[index];
    rec.running = true;
    const std::uint32_t generation = rec.generation;
    std::coroutine_handle<> leaf = rec.leaf;
    leaf.resume();
    Record& r = records_[index];  // records_ may have grown while it ran
    if (r.generation != generation) return;
    r.running = false;
    if (r.finished && r.root && r.root.promise().error) {
        try {
            std::rethrow_exception(r.root.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Sequence ended by an error: {0}", e.what());
        } catch (...) {
            Log::Error("Sequence ended by an unknown error");
        }
    }
    if (r.finished || r.cancelled) Finish(index);
}

Scheduler::Waiter Scheduler::MakeWaiter(Sequence::Handle h) {
    const std::uint32_t index = h.promise().record;
    Record& r = records_[index];
    r.leaf = h;
    r.waitOrder = nextOrder_++;
    return {r.waitOrder, index, r.generation};
}

bool Scheduler::Current(const Waiter& w) const {
    const Record& r = records_[w.record];
    return r.generation == w.generation && !r.cancelled;
}

void Scheduler::WaitGame(Sequence::Handle h, double wakeTime) {
    const Waiter w = MakeWaiter(h);
    gameQueue_.Push({wakeTime, w.record, w.generation});
}
void Scheduler::WaitReal(Sequence::Handle h, double wakeTime) {
    const Waiter w = MakeWaiter(h);
    realQueue_.Push({wakeTime, w.record, w.generation});
}
void Scheduler::WaitNextFrame(Sequence::Handle h) { nextFrame_.push_back(MakeWaiter(h)); }
void Scheduler::WaitPhysics(Sequence::Handle h) { physics_.push_back(MakeWaiter(h)); }
void Scheduler::WaitCondition(Sequence::Handle h, bool (*test)(void*), void* state) {
    conditions_.push_back({MakeWaiter(h), test, state});
}

void Scheduler::TimedQueue::Push(const TimedWaiter& w) {
    std::size_t i = heap_.size();
    heap_.push_back(w);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (heap_[parent].wake <= w.wake) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = w;
}

void Scheduler::TimedQueue::Pop() {
    const TimedWaiter last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return;
    std::size_t i = 0;
    for (;;) {
        const std::size_t first = 4 * i + 1;
        if (first >= n) break;
        std::size_t best = first;
        const std::size_t end = std::min(first + 4, n);
        for (std::size_t c = first + 1; c < end; ++c)
            if (heap_[c].wake < heap_[best].wake) best = c;
        if (heap_[best].wake >= last.wake) break;
        heap_[i] = heap_[best];
        i = best;
    }
    heap_[i] = last;
}

Scheduler::TimedWheel::TimedWheel() : buckets_(kBuckets) {}

void Scheduler::TimedWheel::Push(const TimedWaiter& w) {
    // A wake time already past goes into the first bucket still looked at.
    const std::int64_t b = std::max(BucketOf(w.wake), base_);
    if (b - base_ >= static_cast<std::int64_t>(kBuckets))
        later_.Push(w);
    else
        buckets_[static_cast<std::size_t>(b) % kBuckets].push_back(w);
}

void Scheduler::TimedWheel::PopDue(double now, std::vector<TimedWaiter>& out) {
    const std::int64_t last = BucketOf(now);
    // A jump of more than a turn looks at every bucket once.
    const std::int64_t end = std::min(last, base_ + static_cast<std::int64_t>(kBuckets) - 1);
    for (std::int64_t b = base_; b <= end; ++b) {
        auto& bucket = buckets_[static_cast<std::size_t>(b) % kBuckets];
        std::size_t kept = 0;
        for (const TimedWaiter& w : bucket) {
            if (w.wake <= now)
                out.push_back(w);
            else
                bucket[kept++] = w;
        }
        bucket.resize(kept);
    }
    base_ = std::max(base_, last);
    // Waiters from beyond the wheel come into its reach as it turns.
    while (!later_.Empty() && BucketOf(later_.Top().wake) - base_ < static_cast<std::int64_t>(kBuckets)) {
        const TimedWaiter w = later_.Top();
        later_.Pop();
        if (w.wake <= now)
            out.push_back(w);
        else
            Push(w);
    }
}

void Scheduler::TimedWheel::Clear() {
    for (auto& bucket : buckets_) bucket.clear();
    later_.Clear();
}

void Scheduler::PopDue(TimedWheel& queue, double now) {
    due_.clear();
    queue.PopDue(now + kTimeSlack, due_);
    for (const TimedWaiter& t : due_) {
        const Record& r = records_[t.record];
        if (r.generation == t.generation && !r.cancelled) ready_.push_back({r.waitOrder, t.record, t.generation});
    }
}

void Scheduler::ResumePhysicsWaiters() {
    swap_.clear();
    std::swap(swap_, physics_);
    for (const Waiter& w : swap_)
        if (Current(w)) Resume(w.record);
}

void Scheduler::BeginFrame(double gameTime, double realTime) {
    SetClocks(gameTime, realTime);
    nextFrameDue_ = nextFrame_.size();
}

void Scheduler::ResumeFrameWaiters(double gameTime, double realTime) {
    SetClocks(gameTime, realTime);
    ready_.clear();
    PopDue(gameQueue_, gameTime);
    PopDue(realQueue_, realTime);
    const auto due = nextFrame_.begin() + static_cast<std::ptrdiff_t>(nextFrameDue_);
    ready_.insert(ready_.end(), nextFrame_.begin(), due);
    nextFrame_.erase(nextFrame_.begin(), due);
    nextFrameDue_ = 0;

    conditionSwap_.clear();
    std::swap(conditionSwap_, conditions_);
    for (const ConditionWaiter& c : conditionSwap_) {
        if (!Current(c.w)) continue;
        if (c.test(c.state))
            ready_.push_back(c.w);
        else
            conditions_.push_back(c);
    }
    std::sort(ready_.begin(), ready_.end(), [](const Waiter& a, const Waiter& b) { return a.order < b.order; });
    for (const Waiter& w : ready_)
        if (Current(w)) Resume(w.record);
}

}  // namespace engine
