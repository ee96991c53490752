// The worker pool: every job in a process of its own, at most so many at a time; lines a worker
// sends reach the parent; a job that throws, exits or dies is told apart by why; Stop ends the
// workers still running; and a sweep stops at a failed run with its message.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/autoplay/AutoplaySweep.h"
#include "app/autoplay/WorkerPool.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// A worker's first line counts it in and its Ended counts it out, so the highest count seen is the
// number of jobs that overlapped.
TEST(WorkerPool, EveryJobRunsInAProcessOfItsOwnAtMostSoManyAtATime) {
    const test::TempDir dir;
    WorkerPool pool(2, dir.path());
    // Kept by job, because lines of workers that run at the same time reach the listener
    // interleaved.
    std::map<std::size_t, std::vector<std::string>> heard;
    std::set<std::string> pids;
    int running = 0, most = 0;
    std::vector<std::size_t> ended;
    WorkerPool::Listener listener;
    listener.line = [&](std::size_t job, const std::string& line) {
        heard[job].push_back(line);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        if (line.rfind("pid ", 0) == 0) {
            pids.insert(line);
            most = std::max(most, ++running);
        }
    };
    listener.ended = [&](const WorkerPool::Ended& e) {
        EXPECT_FALSE(e.failed) << e.failure;
        // What a worker prints to its standard output comes back whole in Ended, apart from the
        // lines it sends.
        EXPECT_EQ(e.output, "printed by " + std::to_string(e.job) + "\n");
        ended.push_back(e.job);
        --running;
    };
    static int touched = 0;  // what a worker changes stays in its own process
    pool.Run(
        5,
        [](std::size_t job, const WorkerPool::Send& send) {
            send("pid " + std::to_string(::getpid()));
            send("touched " + std::to_string(touched++));
            std::cout << "printed by " << job << std::endl;
            // Keeps a job alive long enough for a second one to start beside it; with instant jobs
            // the peak could stay at 1 and the check for 2 would fail.
            std::this_thread::sleep_for(30ms);
            // A newline inside a sent text arrives as a space, so one send stays one line for the
            // listener.
            send("line\nbreak");
        },
        listener);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(pids.size(), 5u);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(ended.size(), 5u);
    // The pid differs from run to run, so the first line is compared with itself; what is checked
    // is that three lines came, in the order sent.
    for (std::size_t job = 0; job < 5; ++job)
        EXPECT_EQ(heard[job], (std::vector<std::string>{heard[job][0], "touched 0", "line break"})) << job;
}

// Jobs 0 to 2 fill the three places and fail in three ways; the jobs that take over their places
// sleep until Stop ends them.
TEST(WorkerPool, AFailedJobSaysWhyAndStopEndsTheOthers) {
    const test::TempDir dir;
    WorkerPool pool(3, dir.path());
    std::map<std::size_t, std::string> failures;
    WorkerPool::Listener listener;
    listener.ended = [&](const WorkerPool::Ended& e) {
        failures[e.job] = e.failed ? e.failure : "";
        // Called from inside the listener, while Run is still at work, once the third end has been
        // reported.
        if (failures.size() == 3) pool.Stop();
    };
    const auto start = std::chrono::steady_clock::now();
    pool.Run(
        6,
        [](std::size_t job, const WorkerPool::Send&) {
            switch (job) {
                case 0: throw std::runtime_error("the bot could not click\nStart");
                // _exit leaves without unwinding or flushing, so the exit status is all the parent
                // has to go by.
                case 1: ::_exit(7);
                case 2: ::raise(SIGKILL); break;
                default: std::this_thread::sleep_for(30s);  // ended by Stop, long before
            }
        },
        listener);
    // Far below the 30 seconds a sleeping job takes: Run came back because the sleepers were
    // ended, not because they finished.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(failures[0], "the bot could not click Start");
    EXPECT_EQ(failures[1], "the worker process ended with status 7");
    EXPECT_NE(failures[2].find("the worker process was killed by signal 9"), std::string::npos) << failures[2];
    EXPECT_EQ(failures.size(), 3u) << "the jobs stopped are not reported as ended";
    EXPECT_EQ(pool.running(), 0);
}

TEST(AutoplaySweep, AFailedRunStopsTheSessionWithItsMessage) {
    const test::TempDir dir;
    AutoplaySweep::Options options;
    options.runs = 6;
    options.jobs = 3;
    options.seed = 5;
    options.assets = HERODEFENCE_SOURCE_ASSETS;
    options.csvFile = (dir / "runs.csv").string();
    std::ostringstream out, progress;
    AutoplaySweep sweep(options, ContentVariants({}), out, progress);
    // The start-up passes; every run fails as the bot's command would.
    const int status = sweep.Run([](AutoplaySweep::Worker& worker) {
        // Lets the start-up job succeed, so the failure reported below has to come from a run.
        if (worker.job().startOnly) return;
        std::cout << "[warning] a line the worker printed" << std::endl;
        throw std::runtime_error("autoplay: the command 'click MenuStartButton' failed");
    });
    EXPECT_EQ(status, 1);
    // The check stops at "(run " because three runs go at once and which of them fails first is
    // not fixed.
    EXPECT_NE(out.str().find("[warning] a line the worker printed\n[error] autoplay: the command 'click "
                             "MenuStartButton' failed (run "),
              std::string::npos)
        << out.str();
    // Neither a line for a finished run nor the closing summary may appear after a failure.
    EXPECT_EQ(out.str().find("Run 1:"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Autoplay sweep:"), std::string::npos) << out.str();
}

TEST(AutoplaySweep, TheSeedOfARunComesFromTheSessionsSeedAndTheRunsNumberOnly) {
    std::set<std::uint64_t> seeds;
    for (const std::uint64_t session : {0ull, 1ull, 2ull})
        for (int run = 0; run < 100; ++run) seeds.insert(AutoplaySweep::RunSeed(session, run));
    // A set drops duplicates, so 300 means 3 sessions times 100 runs without a clash. A seed of
    // session plus run would give just the values 0 to 101, 102 of them.
    EXPECT_EQ(seeds.size(), 300u) << "neighbouring runs and sessions share no seed";
    EXPECT_EQ(AutoplaySweep::RunSeed(7, 3), AutoplaySweep::RunSeed(7, 3));
}

}  // namespace
