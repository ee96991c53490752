/*
 * Each wait registers the suspended coroutine with the scheduler its promise points to, which must
 * be set before the first wait; a nested sequence copies its parent's.
 */
#include "engine/Sequence.h"

#include "engine/Scheduler.h"

namespace engine {

void WaitForSeconds::await_suspend(Sequence::Handle h) { h.promise().scheduler->WaitSeconds(h, seconds); }

void WaitForRealSeconds::await_suspend(Sequence::Handle h) {
    Scheduler& s = *h.promise().scheduler;
    // WaitReal takes an absolute time: 0.5 s asked at real time 12.0 wakes at 12.5, while 0 or
    // less waits for the next frame.
    if (seconds <= 0)
        s.WaitNextFrame(h);
    else
        s.WaitReal(h, s.RealTime() + static_cast<double>(seconds));
}

void NextFrame::await_suspend(Sequence::Handle h) { h.promise().scheduler->WaitNextFrame(h); }

void WaitForPhysicsStep::await_suspend(Sequence::Handle h) { h.promise().scheduler->WaitPhysics(h); }

namespace detail {
void RegisterCondition(Sequence::Handle h, bool (*test)(void*), void* state) {
    h.promise().scheduler->WaitCondition(h, test, state);
}
}  // namespace detail

}  // namespace engine
