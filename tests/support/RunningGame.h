#pragma once
// The real program headless, fed its commands through a pipe that stays open: it runs (and holds
// its data folder) until it is told to quit, stopped by a signal, or the test ends.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/Storage.h"

namespace test {

class RunningGame {
public:
    // Its standard output and error go to `output`.
    RunningGame(const std::filesystem::path& data, const std::filesystem::path& output) : output_(output) {
        int input[2];
        if (::pipe(input) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(input[0], 0);
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(input[1]);
            ::execl(HERODEFENCE_BINARY, HERODEFENCE_BINARY, "--headless", "--seed", "3", "--data-dir", data.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(input[0]);
        input_ = input[1];
    }
    ~RunningGame() { Quit(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t pid() const { return pid_; }
    // Sends the commands (one a line) and waits up to 10 s until the output holds `answer`.
    bool Ask(const std::string& commands, const std::string& answer) {
        const std::string lines = commands + "\n";
        if (::write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) return false;
        for (int wait = 0; wait < 1000; ++wait) {
            if (Output().find(answer) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Output() const {
        const std::optional<std::string> text = engine::Storage::ReadIfExists(output_);
        return text ? *text : std::string();
    }
    // Quits the game and answers its exit status.
    int Quit() {
        if (pid_ > 0 && ::write(input_, "quit\n", 5) != 5) ::kill(pid_, SIGTERM);
        return Wait();
    }
    // Waits for the program to end; its exit status, or -1 when a signal ended it.
    int Wait() {
        if (pid_ <= 0) return status_;
        int raw = 0;
        ::waitpid(std::exchange(pid_, -1), &raw, 0);
        ::close(std::exchange(input_, -1));
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
    int input_ = -1;
    int status_ = -1;
};

}  // namespace test
