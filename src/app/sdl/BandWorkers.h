#pragma once
// Threads that share one job a frame, each doing a band of its own: the field's canvas is
// painted by rows, and the rows of one band never touch those of another, so the bands need no
// lock between them. The threads are started once and sleep between jobs; the caller does the
// first band itself and returns when every band is done.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class BandWorkers {
public:
    // `helpers` threads beside the caller; 0 does every band on the caller's thread.
    explicit BandWorkers(int helpers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // As many helpers as this process has spare cores, at most 7: past eight bands the rows a
    // band holds are too few to pay for waking another thread.
    static int SpareCores();

    int bands() const { return static_cast<int>(threads_.size()) + 1; }

    // Calls job(band) once for each band from 0 to bands() - 1, band 0 on this thread; with
    // `share` false every band on this thread (a job too small to pay for waking the others).
    template <typename Job>
    void Run(Job& job, bool share = true) {
        Start([](void* context, int band) { (*static_cast<Job*>(context))(band); }, &job, share);
    }

private:
    using Trampoline = void (*)(void* context, int band);
    void Start(Trampoline call, void* context, bool share);
    void Serve(int band);

    std::vector<std::thread> threads_;
    Trampoline call_ = nullptr;
    void* context_ = nullptr;
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<int> pending_{0};
    std::atomic<bool> stopping_{false};
};
