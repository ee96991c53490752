/*
 * Runs sequences, either coroutines or step functions, and resumes each when its wait is over. A
 * sequence lives in a record that is used again later; the record's generation is odd while in use
 * and even while free, so a handle or waiter from an earlier use no longer matches. Waits go into
 * lists by kind (next frame, game or real time, physics step, condition), and the waiters due in a
 * frame are put in the order they began waiting before they are resumed. BeginFrame has to come
 * before ResumeFrameWaiters in a frame, as it settles which next-frame waits are due. A resumed
 * sequence may start or stop others, so records are looked up again by index after running one.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Growth.h"
#include "engine/RunErrors.h"

namespace engine {

namespace {
// Timed waits are due when the clock reaches the wake time; the small slack absorbs the
// rounding of summed frame steps so that 60 steps of 1/60 s count as one second.
constexpr double kTimeSlack = 1e-6;

// Rethrowing is how the text inside an exception_ptr is reached; the last handler takes what does
// not derive from std::exception.
void ReportError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        RunErrors::Report(std::string("Sequence ended by an error: ") + e.what());
    } catch (...) {
        RunErrors::Report("Sequence ended by an unknown error");
    }
}
}  // namespace

// A finished coroutine hands control straight to the one awaiting it. A root has none: it is only
// marked finished here, and the no-op handle returns control to Resume, which still reads the
// root's error before Finish destroys the frame.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.scheduler) p.scheduler->MarkFinished(p.record, h);
    return std::noop_coroutine();
}

Scheduler::~Scheduler() { Clear(); }

// Owners are cut loose before any frame is destroyed, so none keeps the number of a record that is
// about to go.
void Scheduler::Clear() {
    for (auto& r : records_)
        if (r.starter.owner) r.starter.owner->sequences_ = Component::kNoSequence;
    for (auto& b : bindings_)
        if (b.side.owner) b.side.owner->sequences_ = Component::kNoSequence;
    bindings_.clear();
    for (auto& r : records_) {
        if (Sequence::Handle root = RootOf(r)) root.destroy();
        r.leaf = {};
        // Rounds up to an even number, so handles from before stay stale: a record at 5 raises the
        // floor to 6, the next one made there starts at 7, and an old handle with 5 does not
        // match.
        generationFloor_ = std::max(generationFloor_, r.generation + (r.generation & 1u));
    }
    records_.clear();
    timers_.clear();
    freeRecords_.clear();
    gameQueue_.Clear();
    realQueue_.Clear();
    nextFrame_.clear();
    nextFrameDue_ = 0;
    physics_.clear();
    conditions_.clear();
    running_ = 0;
}

// The sequence runs up to its first wait before this returns, so the handle may already be stale
// when the caller gets it.
SequenceHandle Scheduler::Start(Sequence sequence, Component* owner) {
    const SequenceHandle handle = Prepare(std::move(sequence), owner);
    RunFirst(handle);
    return handle;
}

// The begun flag makes a second call do nothing; it is set before Resume because the sequence may
// end, and its record be used again, during that first run.
void Scheduler::RunFirst(SequenceHandle handle) {
    if (!IsRunning(handle) || records_[handle.index].begun) return;
    records_[handle.index].begun = true;
    Resume(handle.index);
}

// Takes the free record last given back, or adds one. records_ and timers_ grow together, as one
// index serves both.
std::uint32_t Scheduler::NewRecord(Component* owner) {
    std::uint32_t index;
    if (!freeRecords_.empty()) {
        index = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        RoomForOneMore(records_);
        RoomForOneMore(timers_);
        records_.emplace_back().generation = generationFloor_;
        timers_.emplace_back();
    }
    Record& r = records_[index];
    // From even (free) to odd (in use): a new record with a floor of 6 gets 7, turns 8 when it
    // finishes and 9 when used again.
    r.generation += 1;
    r.begun = r.running = r.cancelled = r.finished = r.steps = false;
    ++running_;
    if (owner) LinkOwner(index, 0, *owner);
    return index;
}

// Takes the coroutine frame over from the Sequence without running it; RunFirst does that. The
// promise is told its scheduler and record, which MakeWaiter and the final awaiter read. An empty
// Sequence takes no record and gives a default handle.
SequenceHandle Scheduler::Prepare(Sequence sequence, Component* owner) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    const std::uint32_t index = NewRecord(owner);
    Record& r = records_[index];
    r.leaf = h;
    h.promise().scheduler = this;
    h.promise().record = index;
    return {index, r.generation};
}

// A step sequence has no coroutine frame: the record keeps a pointer to its kind, which must
// therefore outlive the sequence.
SequenceHandle Scheduler::StartSteps(const StepKind& kind, Component& owner) {
    const std::uint32_t index = NewRecord(&owner);
    Record& r = records_[index];
    r.stepKind = &kind;
    r.steps = true;
    // Built before the first step runs, since that step may end the sequence or make records_ grow
    // and leave r dangling.
    const SequenceHandle handle{index, r.generation};
    RunFirst(handle);
    return handle;
}

// Puts the sequence in a second component's list as well, so that StopAllOf on either one ends it.
// One binding at most: a later call, or one naming the starter, changes nothing.
void Scheduler::Bind(SequenceHandle handle, Component& also) {
    if (!IsRunning(handle)) return;
    const Record& r = records_[handle.index];
    if (r.starter.owner == &also || r.bound) return;
    LinkOwner(handle.index, 1, also);
}

// Side 0 lies in the record, side 1 in bindings_. Side 1 may be asked for only if the record is
// bound, because the search result is used without a check. The reference lasts until the list it
// points into changes size.
Scheduler::Side& Scheduler::SideAt(std::uint32_t record, int side) {
    if (side == 0) return records_[record].starter;
    const auto it =
        std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.record == record; });
    return it->side;
}

// Climbs from the innermost waiting coroutine to the outermost: if A awaits B and B awaits C, the
// leaf is C and the result A. Step sequences and records without a leaf give an empty handle.
Sequence::Handle Scheduler::RootOf(const Record& r) const {
    if (r.steps || !r.leaf) return {};
    Sequence::Handle h = r.leaf;
    // The continuation is an untyped handle; the conversion holds only while whatever awaits a
    // Sequence is a Sequence coroutine itself.
    while (const std::coroutine_handle<> parent = h.promise().continuation)
        h = Sequence::Handle::from_address(parent.address());
    return h;
}

// New links go in at the head, so an owner's list runs from newest to oldest. With head 4, linking
// 7 sets 4's newer to 7, 7's older to 4 and the head to 7.
void Scheduler::LinkOwner(std::uint32_t record, int side, Component& owner) {
    if (side == 1) {
        // The binding has to exist before SideAt can find side 1 of this record below.
        bindings_.push_back({record, {}});
        records_[record].bound = true;
    }
    const std::uint32_t head = owner.sequences_;
    if (head != kNoRecord) SideAt(head, SideOf(head, owner)).newer = record;
    SideAt(record, side) = {&owner, kNoRecord, head};
    owner.sequences_ = record;
}

// Does nothing for a side that is not linked, so Finish can call it for both. Taking 4 out of the
// list 7, 4, 2 makes 2 the older of 7 and 7 the newer of 2; taking out 7 moves the owner's head to
// 4.
void Scheduler::UnlinkOwner(std::uint32_t record, int side) {
    if (side == 1 && !records_[record].bound) return;
    const Side s = SideAt(record, side);
    if (!s.owner) return;
    if (s.newer != kNoRecord)
        SideAt(s.newer, SideOf(s.newer, *s.owner)).older = s.older;
    else
        s.owner->sequences_ = s.older;
    if (s.older != kNoRecord) SideAt(s.older, SideOf(s.older, *s.owner)).newer = s.newer;
    if (side == 0) {
        records_[record].starter = {};
    } else {
        std::erase_if(bindings_, [&](const Binding& b) { return b.record == record; });
        records_[record].bound = false;
    }
}

// Detaches the sequences without stopping them. A coroutine can go on without its owner, while a
// step sequence whose starter is forgotten ends at its next turn in RunStep. Each pass removes the
// head, which ends the loop.
void Scheduler::ForgetOwner(Component& component) {
    while (component.sequences_ != kNoRecord) {
        const std::uint32_t at = component.sequences_;
        UnlinkOwner(at, SideOf(at, component));
    }
}

void Scheduler::StopAllOf(Component& component) {
    // The list is copied first: a stop ends a sequence's frame, and what that ends may stop or
    // start others. Nested calls copy theirs after this one's.
    const std::size_t first = stopping_.size();
    // The generation is copied too, so an entry whose sequence has ended by the time its turn
    // comes is ignored by Stop.
    for (std::uint32_t at = component.sequences_; at != kNoRecord; at = SideAt(at, SideOf(at, component)).older)
        stopping_.push_back({at, records_[at].generation});
    // The owner's list is newest first; reversed, the oldest link is stopped first.
    std::reverse(stopping_.begin() + static_cast<std::ptrdiff_t>(first), stopping_.end());
    const std::size_t end = stopping_.size();
    for (std::size_t i = first; i < end; ++i) Stop(stopping_[i]);
    stopping_.resize(first);
}

// The bounds check comes first because GiveBackIdleRecords may have shortened records_ since the
// handle was made. A cancelled sequence counts as ended even while it is still on the call stack.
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
    // Not on the call stack, so its frame can be destroyed at once.
    Finish(handle.index);
}

// The leaf may still name an inner coroutine that ended earlier; pointing it at the root lets
// Resume read the root's error and Finish destroy the root.
void Scheduler::MarkFinished(std::uint32_t record, Sequence::Handle root) {
    Record& r = records_[record];
    r.finished = true;
    r.leaf = root;
}

// All bookkeeping is done before the frame is destroyed: destructors in it may start or stop
// sequences, which can reuse this record or move records_. Nothing after destroy() may use r.
void Scheduler::Finish(std::uint32_t index) {
    Record& r = records_[index];
    Sequence::Handle root = RootOf(r);  // destroy() is not const in every library
    r.leaf = {};
    UnlinkOwner(index, 0);
    UnlinkOwner(index, 1);
    r.generation += 1;  // even: free; waiters of the old generation are stale
    // Only a timer linked in a wheel is taken out here. Waiters in the other lists and in a
    // wheel's later heap stay behind, and are dropped when their generation fails to match.
    if (timers_[index].wheel) Unlink(index);
    --running_;
    freeRecords_.push_back(index);
    if (root) root.destroy();
}

// Runs the sequence to its next wait or its end, then settles what happened meanwhile. While
// running is set, Stop only marks it, so the frame is not destroyed under its own code.
void Scheduler::Resume(std::uint32_t index) {
    Record& rec = records_[index];
    rec.running = true;
    const std::uint32_t generation = rec.generation;
    if (rec.steps)
        RunStep(index);
    else
        rec.leaf.resume();
    Record& r = records_[index];  // records_ may have grown while it ran
    // Another generation means that the record serves another sequence by now, so it is left
    // alone.
    if (r.generation != generation) return;
    r.running = false;
    if (r.finished && !r.steps && r.leaf.promise().error) ReportError(r.leaf.promise().error);
    // A cancelled sequence has usually queued a new wait before it gets here; Finish makes that
    // waiter stale or unlinks its timer.
    if (r.finished || r.cancelled) Finish(index);
}

// The counterpart of resuming a coroutine: calls the kind's step on the starter and queues the
// wait it returns. Without an owner the wait stays Done and the sequence ends.
void Scheduler::RunStep(std::uint32_t index) {
    const Record& r = records_[index];
    StepWait wait = StepWait::Done();
    // An owner forgotten while the sequence was under way ends it, as the coroutine's would.
    if (Component* owner = r.starter.owner) {
        try {
            // A condition that holds already is no wait, as with WaitUntil: the next step runs.
            do wait = r.stepKind->step(*owner);
            while (wait.kind() == StepWait::Kind::Until && wait.test()(wait.state()));
        } catch (...) {
            // Without this, an exception from the condition's test would leave the Until wait in
            // place and the sequence would go on waiting.
            wait = StepWait::Done();
            ReportError(std::current_exception());
        }
    }
    // A step stopped meanwhile still makes its wait, as a coroutine's next wait would: the
    // order of the waits after it is the same either way.
    switch (wait.kind()) {
        case StepWait::Kind::Done: records_[index].finished = true; break;
        case StepWait::Kind::Seconds: WaitSeconds(MakeWaiter(index), wait.seconds()); break;
        case StepWait::Kind::Until: conditions_.push_back({MakeWaiter(index), wait.test(), wait.state()}); break;
    }
}

// Makes h the leaf, so that Resume goes on in the innermost coroutine that waits rather than in
// the root.
Scheduler::Waiter Scheduler::MakeWaiter(Sequence::Handle h) {
    const std::uint32_t index = h.promise().record;
    records_[index].leaf = h;
    return MakeWaiter(index);
}

// Unlike IsRunning this checks no bounds: GiveBackIdleRecords keeps the records that queued
// waiters name.
bool Scheduler::Current(const Waiter& w) const {
    const Record& r = records_[w.record];
    return r.generation == w.generation && !r.cancelled;
}

// Zero or less waits for the next frame. Otherwise the wait counts from the game time last set:
// 0.5 asked for at 2.0 wakes at 2.5.
void Scheduler::WaitSeconds(const Waiter& w, float seconds) {
    if (seconds <= 0)
        nextFrame_.push_back(w);
    else
        PushTimed(gameQueue_, w, gameTime_ + static_cast<double>(seconds));
}

// Takes a moment on the real clock, not a length of time as WaitSeconds does.
void Scheduler::WaitReal(Sequence::Handle h, double wakeTime) { PushTimed(realQueue_, MakeWaiter(h), wakeTime); }
void Scheduler::WaitNextFrame(Sequence::Handle h) { nextFrame_.push_back(MakeWaiter(h)); }
void Scheduler::WaitPhysics(Sequence::Handle h) { physics_.push_back(MakeWaiter(h)); }
// The state must stay valid while the sequence waits; the test is called on it once in each
// ResumeFrameWaiters until it holds.
void Scheduler::WaitCondition(Sequence::Handle h, bool (*test)(void*), void* state) {
    conditions_.push_back({MakeWaiter(h), test, state});
}

// A heap with four children to a node and the earliest wake at the top. Parents later than w move
// down until its place is found: from index 9 the path goes to 2, then 0.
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

// Must not be called on an empty heap. The last item fills the gap at the top, and the earliest
// child moves up until that item fits.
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
        // The last parent may have fewer than four children: with 7 items, node 1 has just 5 and
        // 6.
        const std::size_t end = std::min(first + 4, n);
        for (std::size_t c = first + 1; c < end; ++c)
            if (heap_[c].wake < heap_[best].wake) best = c;
        if (heap_[best].wake >= last.wake) break;
        heap_[i] = heap_[best];
        i = best;
    }
    heap_[i] = last;
}

// The id must not be 0, which marks a timer as being in no wheel, and must differ between the two
// wheels, since Unlink finds the wheel by it.
Scheduler::TimedWheel::TimedWheel(std::uint8_t wheelId)
    : id(wheelId), heads(kBuckets, kNoTimer), tails(kBuckets, kNoTimer) {}

void Scheduler::TimedWheel::Clear() {
    std::fill(heads.begin(), heads.end(), kNoTimer);
    std::fill(tails.begin(), tails.end(), kNoTimer);
    later.Clear();
}

// The timer is filled in even when the wait goes to the later heap, because Link reads the wake
// time from it once the wheel reaches that far. One timer per record is enough, as a sequence has
// one wait at a time.
void Scheduler::PushTimed(TimedWheel& wheel, const Waiter& w, double wake) {
    Timer& t = timers_[w.record];
    t.wake = wake;
    t.order = w.order;
    t.generation = w.generation;
    // A wake time already past goes into the first bucket still looked at.
    const std::int64_t b = std::max(TimedWheel::BucketOf(wake), wheel.base);
    // The wheel covers kBuckets buckets from base on: with base 100 and 8 buckets, 107 is linked
    // and 108 goes to the heap.
    if (b - wheel.base >= static_cast<std::int64_t>(TimedWheel::kBuckets))
        wheel.later.Push({wake, w.order, w.record, w.generation});
    else
        Link(wheel, w.record);
}

// Adds at the bucket's tail, which keeps waits mostly in the order they began and leaves SortReady
// little to do. Buckets wrap around: with 8 of them and base 13, buckets 13 to 20 are in reach and
// 17 lies at place 1.
void Scheduler::Link(TimedWheel& wheel, std::uint32_t record) {
    Timer& t = timers_[record];
    const std::int64_t b = std::max(TimedWheel::BucketOf(t.wake), wheel.base);
    const auto bucket = static_cast<std::uint16_t>(static_cast<std::uint64_t>(b) % TimedWheel::kBuckets);
    t.bucket = bucket;
    t.wheel = wheel.id;
    t.next = kNoTimer;
    t.prev = wheel.tails[bucket];
    if (t.prev == kNoTimer)
        wheel.heads[bucket] = record;
    else
        timers_[t.prev].next = record;
    wheel.tails[bucket] = record;
}

// The timer must be linked in a wheel. Setting its wheel to 0 is what tells Finish that there is
// nothing left to unlink.
void Scheduler::Unlink(std::uint32_t record) {
    Timer& t = timers_[record];
    TimedWheel& wheel = t.wheel == gameQueue_.id ? gameQueue_ : realQueue_;
    if (t.prev == kNoTimer)
        wheel.heads[t.bucket] = t.next;
    else
        timers_[t.prev].next = t.next;
    if (t.next == kNoTimer)
        wheel.tails[t.bucket] = t.prev;
    else
        timers_[t.next].prev = t.prev;
    t.wheel = 0;
}

// Moves the waiters due by now into ready_. With base 10 and now in bucket 12 it looks at 10, 11
// and 12.
void Scheduler::PopDue(TimedWheel& wheel, double now) {
    const std::int64_t last = TimedWheel::BucketOf(now);
    // A jump of more than a turn looks at every bucket once.
    const std::int64_t end = std::min(last, wheel.base + static_cast<std::int64_t>(TimedWheel::kBuckets) - 1);
    for (std::int64_t b = wheel.base; b <= end; ++b) {
        std::uint32_t at = wheel.heads[static_cast<std::size_t>(static_cast<std::uint64_t>(b) % TimedWheel::kBuckets)];
        while (at != kNoTimer) {
            const Timer& t = timers_[at];
            const std::uint32_t next = t.next;
            if (next != kNoTimer) __builtin_prefetch(&timers_[next]);
            // The bucket that holds now may also hold later times; those stay linked.
            if (t.wake <= now) {
                ready_.push_back({t.order, at, t.generation});
                Unlink(at);
            }
            at = next;
        }
    }
    // Stays on the bucket of now, not the one after, since that bucket is looked at again next
    // time. A clock that went back leaves base as it is.
    wheel.base = std::max(wheel.base, last);
    // Waiters from beyond the wheel come into its reach as it turns; those whose sequence has
    // ended since are dropped.
    while (!wheel.later.Empty() && TimedWheel::BucketOf(wheel.later.Top().wake) - wheel.base <
                                       static_cast<std::int64_t>(TimedWheel::kBuckets)) {
        const TimedWaiter w = wheel.later.Top();
        wheel.later.Pop();
        const Record& r = records_[w.record];
        // Must come before Link: the timer of a reused record belongs to its new sequence.
        if (r.generation != w.generation || r.cancelled) continue;
        if (w.wake <= now)
            ready_.push_back({w.order, w.record, w.generation});
        else
            Link(wheel, w.record);
    }
}

// Merges the stretches of ready_ that are already in order, pair by pair, until one is left.
// Orders 3 7, 2 9, 5 give the bounds 0, 2, 4, 5; one pass makes 2 3 7 9, 5 with bounds 0, 4, 5,
// and the next sorts them all.
void Scheduler::SortReady() {
    const std::size_t n = ready_.size();
    runs_.clear();
    runs_.push_back(0);
    for (std::size_t i = 1; i < n; ++i)
        if (ready_[i].order < ready_[i - 1].order) runs_.push_back(i);
    runs_.push_back(n);
    const auto byOrder = [](const Waiter& a, const Waiter& b) { return a.order < b.order; };
    while (runs_.size() > 2) {
        merged_.resize(n);
        std::size_t kept = 1;
        for (std::size_t k = 0; k + 1 < runs_.size(); k += 2) {
            const std::size_t first = runs_[k], middle = runs_[k + 1];
            // A last run without a partner is merged with an empty one, which copies it: merged_
            // replaces ready_ as a whole.
            const std::size_t last = k + 2 < runs_.size() ? runs_[k + 2] : middle;
            std::merge(ready_.begin() + static_cast<std::ptrdiff_t>(first),
                       ready_.begin() + static_cast<std::ptrdiff_t>(middle),
                       ready_.begin() + static_cast<std::ptrdiff_t>(middle),
                       ready_.begin() + static_cast<std::ptrdiff_t>(last),
                       merged_.begin() + static_cast<std::ptrdiff_t>(first), byOrder);
            runs_[kept++] = last;
        }
        runs_.resize(kept);
        if (runs_.back() != n) runs_.push_back(n);
        std::swap(ready_, merged_);
    }
}

// The list is swapped out first, so a sequence that waits for physics again is resumed at the next
// step and not in this loop.
void Scheduler::ResumePhysicsWaiters() {
    swap_.clear();
    std::swap(swap_, physics_);
    for (const Waiter& w : swap_)
        if (Current(w)) Resume(w.record);
}

// Counts the next-frame waits made before this frame. With 3 at this point and 2 added before
// ResumeFrameWaiters, the 3 are resumed and the 2 move to the front for the next frame.
void Scheduler::BeginFrame(double gameTime, double realTime) {
    SetClocks(gameTime, realTime);
    nextFrameDue_ = nextFrame_.size();
}

void Scheduler::ResumeFrameWaiters(double gameTime, double realTime) {
    SetClocks(gameTime, realTime);
    ready_.clear();
    PopDue(gameQueue_, gameTime + kTimeSlack);
    PopDue(realQueue_, realTime + kTimeSlack);
    const auto due = nextFrame_.begin() + static_cast<std::ptrdiff_t>(nextFrameDue_);
    ready_.insert(ready_.end(), nextFrame_.begin(), due);
    nextFrame_.erase(nextFrame_.begin(), due);
    nextFrameDue_ = 0;

    conditionSwap_.clear();
    std::swap(conditionSwap_, conditions_);
    for (const ConditionWaiter& c : conditionSwap_) {
        // Checked before the test, whose state may have gone with the stopped sequence.
        if (!Current(c.w)) continue;
        if (c.test(c.state))
            ready_.push_back(c.w);
        else
            conditions_.push_back(c);
    }
    SortReady();
    // The records and coroutine frames of the due sequences lie all over memory: fetch the
    // record a few resumes ahead, and the frame (a step sequence's owner) once its record is at
    // hand. A waiter ahead may be stale by then (its sequence stopped, its record ended or
    // reused by another kind of sequence): only a current one's record says what it runs.
    constexpr std::size_t kAheadRecord = 6, kAheadFrame = 3, kAheadReads = 2;
    const std::size_t n = ready_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAheadRecord < n) {
            __builtin_prefetch(&records_[ready_[i + kAheadRecord].record]);
            __builtin_prefetch(&timers_[ready_[i + kAheadRecord].record]);
        }
        if (i + kAheadFrame < n && Current(ready_[i + kAheadFrame])) {
            const Record& ahead = records_[ready_[i + kAheadFrame].record];
            if (!ahead.steps) {
                __builtin_prefetch(ahead.leaf.address());
            } else if (ahead.starter.owner) {
                // A step reads its owner's first fields, past the component's own: two lines.
                const char* owner = reinterpret_cast<const char*>(ahead.starter.owner);
                __builtin_prefetch(owner);
                __builtin_prefetch(owner + 64);
            }
        }
        if (i + kAheadReads < n && Current(ready_[i + kAheadReads])) {
            // Once the owner's lines are at hand, what its step reads beyond them.
            const Record& ahead = records_[ready_[i + kAheadReads].record];
            if (ahead.steps && ahead.starter.owner && ahead.stepKind->ahead)
                ahead.stepKind->ahead(*ahead.starter.owner);
        }
        // Checked again here, as a sequence resumed earlier in this loop may have stopped this
        // one. The copy keeps the record number apart from the list.
        const Waiter w = ready_[i];
        if (Current(w)) Resume(w.record);
    }
}

}  // namespace engine

namespace engine {

// Not for use while waiters are being resumed: records named only by ready_ or swap_ are not kept
// by GiveBackIdleRecords.
void Scheduler::ReleaseSpareRoom() {
    for (auto* list : {&nextFrame_, &physics_, &ready_, &swap_, &merged_}) engine::ReleaseSpareRoom(*list);
    for (auto* list : {&conditions_, &conditionSwap_}) engine::ReleaseSpareRoom(*list);
    engine::ReleaseSpareRoom(runs_);
    engine::ReleaseSpareRoom(stopping_);
    gameQueue_.later.ReleaseSpareRoom();
    realQueue_.later.ReleaseSpareRoom();
    GiveBackIdleRecords();
}

// Cuts free records off the end only, since handles and waiters name records by index. With
// generations 3, 4, 5, 6, 8 the first three stay; a stale waiter naming index 3 would keep a
// fourth.
void Scheduler::GiveBackIdleRecords() {
    std::size_t end = records_.size();
    while (end > 0 && (records_[end - 1].generation & 1u) == 0) --end;
    // A waiter left behind by a stopped sequence still names its record: that one stays.
    const auto named = [&end](std::uint32_t record) { end = std::max<std::size_t>(end, std::size_t{record} + 1); };
    for (const auto* list : {&nextFrame_, &physics_})
        for (const Waiter& w : *list) named(w.record);
    for (const ConditionWaiter& c : conditions_) named(c.w.record);
    // Timers linked in the buckets need no look: Finish unlinks them, so their records are in use.
    for (const TimedWheel* wheel : {&gameQueue_, &realQueue_})
        for (const TimedWaiter& w : wheel->later.Waiting()) named(w.record);
    // The floor takes the highest generation cut off, so a record made again at that index does
    // not match old handles: after cutting 6 and 8, the next new one starts at 9.
    if (end < records_.size()) {
        for (std::size_t i = end; i < records_.size(); ++i)
            generationFloor_ = std::max(generationFloor_, records_[i].generation);
        records_.resize(end);
        timers_.resize(end);
        FitRoom(records_);
        FitRoom(timers_);
    }
    // Lowest last: the free list is taken from its back.
    freeRecords_.clear();
    // Rebuilt in full because it may name records just cut off. Low indices are reused first,
    // which leaves the free ones at the end, where they can be cut next time.
    for (std::size_t i = end; i-- > 0;)
        if ((records_[i].generation & 1u) == 0) freeRecords_.push_back(static_cast<std::uint32_t>(i));
    FitRoom(freeRecords_);
}

}  // namespace engine
