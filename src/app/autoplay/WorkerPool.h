#pragma once
// Plays numbered jobs in worker processes, each job in a fork of this process of its own and at
// most a given number at a time. A process of its own is what keeps the jobs apart: the game
// keeps singletons, a random generator and caches for the whole process, and a fresh fork
// starts every job from the state the program started with, whichever jobs ran before it.
//
// A worker sends lines to the parent through a pipe; what it prints (its log lines) goes to a
// file of its own and is handed over when it ends. Forks are made from the parent before it
// starts any thread, so it must not have started any.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class WorkerPool {
public:
    // In the worker: passes one line (without its line break) to the parent.
    using Send = std::function<void(const std::string& line)>;
    // In the worker: does job `job`; an exception ends it as failed, with its message.
    using Work = std::function<void(std::size_t job, const Send& send)>;

    struct Ended {
        std::size_t job = 0;
        bool failed = false;
        std::string failure;  // why: the exception's message, or how the process ended
        std::string output;   // what the worker printed
    };
    struct Listener {
        std::function<void(std::size_t job, const std::string& line)> line;
        std::function<void(const Ended& ended)> ended;
    };

    // `scratch`: a folder for the workers' output files.
    WorkerPool(int workers, std::filesystem::path scratch);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Plays jobs 0 to count - 1, started in that order. Returns once every job has ended, or
    // after Stop (from a listener) or a stop signal (HeadlessDriver::StopSignal): then the
    // workers still running are killed and waited for.
    void Run(std::size_t count, const Work& work, const Listener& listener);
    // No job is started from now on; those running are killed.
    void Stop() { stopping_ = true; }
    int running() const { return static_cast<int>(workers_.size()); }

private:
    struct Worker {
        std::size_t job = 0;
        pid_t pid = -1;
        int fd = -1;          // the pipe's end the parent reads
        std::string pending;  // a line not yet whole
        std::string failure;  // sent by the worker
    };

    void Start(std::size_t job, const Work& work);
    [[noreturn]] void RunInWorker(std::size_t job, const Work& work, int fd);
    // Reads what `worker` sent; answers false at the end of its pipe.
    bool Drain(Worker& worker, const Listener& listener);
    Ended Finish(Worker& worker);
    void KillAll();
    std::filesystem::path OutputOf(std::size_t job) const;

    int size_;
    std::filesystem::path scratch_;
    std::vector<Worker> workers_;
    bool stopping_ = false;
};
