/*
 * Runs each job in a forked child and follows the children through pipes in one poll loop. Run
 * fills the free places with Start, hands readable pipes to Drain and, when a pipe has ended, lets
 * Finish reap the child and collect its output file. On the pipe "m " begins a message for the
 * listener and "e " the reason of a failure. KillAll ends and reaps whatever still runs when Run
 * stops early or the pool is destroyed.
 */
#include "app/autoplay/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "app/headless/HeadlessDriver.h"
#include "engine/Storage.h"

namespace {

// How often the parent looks at the stop signal while the workers are quiet (milliseconds).
constexpr int kStopLookMs = 200;

// A write may take only part of the text or be interrupted by a signal, so it goes on from `done`
// until the whole is sent.
void WriteWhole(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(3);  // the parent is gone: nobody is left to tell
        done += static_cast<std::size_t>(n);
    }
}

// A line break inside the text would end the message early on the pipe, and Drain would drop the
// rest for want of a prefix.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

WorkerPool::WorkerPool(int workers, std::filesystem::path scratch) : size_(workers), scratch_(std::move(scratch)) {
    if (size_ < 1) throw std::invalid_argument("a worker pool needs 1 worker or more");
}

WorkerPool::~WorkerPool() { KillAll(); }

std::filesystem::path WorkerPool::OutputOf(std::size_t job) const {
    return scratch_ / ("worker-" + std::to_string(job) + ".out");
}

// stopping_ is not reset here, so after a stop another Run on the same pool starts no job.
void WorkerPool::Run(std::size_t count, const Work& work, const Listener& listener) {
    std::size_t next = 0;
    std::vector<pollfd> polled;
    for (;;) {
        if (HeadlessDriver::StopSignal()) stopping_ = true;
        while (!stopping_ && workers_.size() < static_cast<std::size_t>(size_) && next < count) Start(next++, work);
        // No worker at this point means no job left either, since the loop above would have
        // started one.
        if (stopping_ || workers_.empty()) break;
        polled.clear();
        // Made anew on each pass, so that polled[i] belongs to workers_[i].
        for (const Worker& worker : workers_) polled.push_back({worker.fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), kStopLookMs) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("waiting for the workers failed: ") + std::strerror(errno));
        }
        // Back to front, so that a worker taken out leaves the others' places as they were.
        for (std::size_t i = polled.size(); i-- > 0;) {
            // A closed pipe sets revents too, but Drain first reads what is left in it, one buffer
            // a pass; the worker is finished only when a read brings nothing more.
            if (polled[i].revents == 0 || Drain(workers_[i], listener)) continue;
            // `ended` holds its own copy of the result, so the worker can be erased before the
            // listener is called; running() then no longer counts it.
            const Ended ended = Finish(workers_[i]);
            workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
            if (listener.ended) listener.ended(ended);
        }
    }
    KillAll();
}

void WorkerPool::Start(std::size_t job, const Work& work) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe for a worker: ") + std::strerror(errno));
    // What this process printed so far must not be printed again by the fork.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        // Saved first, since the calls to close may change errno.
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("cannot start a worker process: ") + std::strerror(error));
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The fork inherits the read ends of the other pipes. Left open here, they would keep a
        // sibling's writes from failing once the parent is gone.
        for (const Worker& other : workers_) ::close(other.fd);
        RunInWorker(job, work, fds[1]);
    }
    ::close(fds[1]);
    // The parent has closed its copy of the write end by now; while it held one, the pipe would
    // never end and Drain would never answer false.
    Worker worker;
    worker.job = job;
    worker.pid = pid;
    worker.fd = fds[0];
    workers_.push_back(std::move(worker));
}

void WorkerPool::RunInWorker(std::size_t job, const Work& work, int fd) {
    const int output = ::open(OutputOf(job).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (output < 0) {
        WriteWhole(fd, "e cannot write " + OutputOf(job).string() + ": " + std::strerror(errno) + "\n");
        ::_exit(1);
    }
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    ::close(output);
    int status = 0;
    // Exceptions are stopped here, so that they do not unwind into the fork's copy of the parent's
    // calls.
    try {
        work(job, [fd](const std::string& line) { WriteWhole(fd, "m " + OneLine(line) + "\n"); });
    } catch (const std::exception& e) {
        WriteWhole(fd, "e " + OneLine(e.what()) + "\n");
        status = 1;
    } catch (...) {
        WriteWhole(fd, "e the worker failed\n");
        status = 1;
    }
    // _exit does not flush the streams, so anything still buffered would be missing from the
    // output file.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Nothing of the parent's is torn down in the fork: only the job's own work ran here.
    ::_exit(status);
}

bool WorkerPool::Drain(Worker& worker, const Listener& listener) {
    char buffer[65536];
    ssize_t n;
    do {
        n = ::read(worker.fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    worker.pending.append(buffer, static_cast<std::size_t>(n));
    // A read may end in the middle of a line: from "m wave 3\nm wa" the listener gets "wave 3",
    // and "m wa" waits in pending for the next read.
    std::size_t start = 0;
    for (std::size_t end; (end = worker.pending.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = worker.pending.substr(start, end - start);
        if (line.rfind("e ", 0) == 0)
            worker.failure = line.substr(2);
        else if (line.rfind("m ", 0) == 0 && listener.line)
            listener.line(worker.job, line.substr(2));
    }
    worker.pending.erase(0, start);
    return true;
}

WorkerPool::Ended WorkerPool::Finish(Worker& worker) {
    ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    Ended ended;
    ended.job = worker.job;
    ended.failure = worker.failure;
    // The worker's own message comes first, as it says more than the status 1 that follows an
    // exception; the signal or the status is named only without one.
    if (ended.failure.empty() && WIFSIGNALED(status))
        ended.failure = "the worker process was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                        ::strsignal(WTERMSIG(status)) + ")";
    else if (ended.failure.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
        ended.failure = "the worker process ended with status " + std::to_string(WEXITSTATUS(status));
    ended.failed = !ended.failure.empty();
    try {
        // Read after waitpid, when the worker can print no more.
        ended.output = engine::Storage::ReadIfExists(OutputOf(worker.job)).value_or("");
    } catch (const engine::StorageError& e) {
        ended.output = std::string(e.what()) + "\n";
    }
    std::error_code ignored;
    std::filesystem::remove(OutputOf(worker.job), ignored);
    return ended;
}

void WorkerPool::KillAll() {
    // Kills them all before waiting for the first, so that they end side by side. The list is
    // emptied at the end, and a second call finds nothing to do.
    for (const Worker& worker : workers_) ::kill(worker.pid, SIGKILL);
    for (Worker& worker : workers_) {
        ::close(worker.fd);
        while (::waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        std::error_code ignored;
        std::filesystem::remove(OutputOf(worker.job), ignored);
    }
    workers_.clear();
}
