#pragma once
// Timed sequences: C++20 coroutines bound to the component that started them. A sequence runs
// at once up to its first wait; waits on game time, real time, the next frame, a physics step or
// a condition; `co_await` of another Sequence runs that one to its end. Stopping a sequence (or
// destroying its component) ends the whole chain of nested sequences.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/Slab.h"

namespace engine {

class Scheduler;

struct SequenceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t record = 0;
        std::coroutine_handle<> continuation;  // the parent awaiting this one, if nested
        std::exception_ptr error;

        // A sequence's frame comes from the slab: the frames of the short sequences every hit
        // starts are recycled instead of asked of the system each time.
        static void* operator new(std::size_t size) { return Slab::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { Slab::Free(p, size); }

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it as a child of the current one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& p = child.promise();
            p.scheduler = parent.promise().scheduler;
            p.record = parent.promise().record;
            p.continuation = parent;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    ChildAwaiter operator co_await() & { return {handle_}; }
    ChildAwaiter operator co_await() && { return {handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- Awaitables -------------------------------------------------------------------------------

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    explicit WaitForRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitForPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

namespace detail {
void RegisterCondition(Sequence::Handle h, bool (*test)(void*), void* state);
}

// Resumes on the first frame at which `predicate` holds; does not wait at all when it holds now.
template <class Predicate>
struct WaitUntil {
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    Predicate predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        detail::RegisterCondition(
            h, [](void* self) { return static_cast<WaitUntil*>(self)->predicate(); }, this);
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// --- Step sequences ---------------------------------------------------------------------------

// What a step sequence waits for after a step (see Scheduler::StartSteps): the same waits as
// WaitForSeconds and WaitUntil (no wait at all when the condition holds already), or the end.
class StepWait {
public:
    enum class Kind : std::uint8_t { Done, Seconds, Until };

    static StepWait Done() { return {}; }
    static StepWait Seconds(float seconds) {
        StepWait w;
        w.kind_ = Kind::Seconds;
        w.seconds_ = seconds;
        return w;
    }
    using Test = bool (*)(void* state);
    // `state` must outlive the wait: it is handed to `test` each frame until that holds.
    static StepWait Until(Test test, void* state) {
        StepWait w;
        w.kind_ = Kind::Until;
        w.test_ = test;
        w.state_ = state;
        return w;
    }

    Kind kind() const { return kind_; }
    float seconds() const { return seconds_; }
    Test test() const { return test_; }
    void* state() const { return state_; }

private:
    StepWait() = default;
    Kind kind_ = Kind::Done;
    float seconds_ = 0;
    Test test_ = nullptr;
    void* state_ = nullptr;
};

}  // namespace engine

// A step sequence's step written top to bottom, as the coroutine it stands for would be:
//
//     engine::StepWait Walker::Step() {
//         STEPS_BEGIN(place_);
//         while (alive) {
//             Look();
//             STEP_AWAIT(place_, engine::StepWait::Seconds(0.1f));
//         }
//         STEPS_END(place_);
//     }
//
// `place_` is a small unsigned member of the owner (one byte does) that keeps where the last
// wait left off; 0 is the start. Each call runs from there to the next STEP_AWAIT and returns its
// wait; STEPS_END ends the sequence. Locals do not live across a wait (their values are gone
// when the step runs on), and every wait sits in the step's own body, not in a nested switch.
#define STEPS_BEGIN(place) \
    switch (place) {       \
        case 0:
#define STEP_AWAIT(place, wait) STEP_AWAIT_AT(place, wait, __COUNTER__ + 1)
#define STEP_AWAIT_AT(place, wait, at)                                                          \
    do {                                                                                        \
        static_assert((at) <= std::numeric_limits<std::remove_cvref_t<decltype(place)>>::max(), \
                      "the place of a step sequence is too small for its waits");               \
        (place) = (at);                                                                         \
        return (wait);                                                                          \
        case (at):;                                                                             \
    } while (false)
#define STEPS_END(place) \
    }                    \
    (place) = 0;         \
    return ::engine::StepWait::Done()
