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
    gameQueue_ = {};
    realQueue_ = {};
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
    return {nextOrder_++, index, r.generation};
}

bool Scheduler::Current(const Waiter& w) const {
    const Record& r = records_[w.record];
    return r.generation == w.generation && !r.cancelled;
}

void Scheduler::WaitGame(Sequence::Handle h, double wakeTime) { gameQueue_.push({wakeTime, MakeWaiter(h)}); }
void Scheduler::WaitReal(Sequence::Handle h, double wakeTime) { realQueue_.push({wakeTime, MakeWaiter(h)}); }
void Scheduler::WaitNextFrame(Sequence::Handle h) { nextFrame_.push_back(MakeWaiter(h)); }
void Scheduler::WaitPhysics(Sequence::Handle h) { physics_.push_back(MakeWaiter(h)); }
void Scheduler::WaitCondition(Sequence::Handle h, bool (*test)(void*), void* state) {
    conditions_.push_back({MakeWaiter(h), test, state});
}

void Scheduler::PopDue(TimedQueue& queue, double now, std::vector<Waiter>& out) {
    while (!queue.empty() && queue.top().wake <= now + kTimeSlack) {
        out.push_back(queue.top().w);
        queue.pop();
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
    PopDue(gameQueue_, gameTime, ready_);
    PopDue(realQueue_, realTime, ready_);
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
