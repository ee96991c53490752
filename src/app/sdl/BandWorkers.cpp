#include "app/sdl/BandWorkers.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

// The browser build has no threads: there every band is painted on the caller's thread (and the
// canvas is not used at all, the page drawing with WebGL).
#ifdef __EMSCRIPTEN__
#define HERODEFENCE_BAND_THREADS 0
#else
#define HERODEFENCE_BAND_THREADS 1
#endif

BandWorkers::BandWorkers(int helpers) {
#if HERODEFENCE_BAND_THREADS
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, band = i + 1] { Serve(band); });
#else
    (void)helpers;
#endif
}

BandWorkers::~BandWorkers() {
    if (threads_.empty()) return;
    stopping_ = true;
    generation_.fetch_add(1);
#if HERODEFENCE_BAND_THREADS
    generation_.notify_all();
#endif
    for (std::thread& t : threads_) t.join();
}

int BandWorkers::SpareCores() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    // The cores this process may run on: under taskset or in a container they are fewer than
    // the machine's, and more threads than cores only take turns.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
    return std::clamp(cores - 1, 0, 7);
}

void BandWorkers::Start(Trampoline call, void* context, bool share) {
    if (threads_.empty() || !share) {
        for (int band = 0; band < bands(); ++band) call(context, band);
        return;
    }
#if HERODEFENCE_BAND_THREADS
    call_ = call;
    context_ = context;
    pending_.store(static_cast<int>(threads_.size()));
    // The release of the new generation publishes the job to the helpers that acquire it.
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    call(context, 0);
    for (int left = pending_.load(std::memory_order_acquire); left != 0;
         left = pending_.load(std::memory_order_acquire))
        pending_.wait(left, std::memory_order_acquire);
#endif
}

void BandWorkers::Serve(int band) {
#if HERODEFENCE_BAND_THREADS
    std::uint64_t seen = 0;
    for (;;) {
        generation_.wait(seen, std::memory_order_acquire);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_) return;
        call_(context_, band);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
#else
    (void)band;
#endif
}
