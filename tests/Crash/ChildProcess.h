#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace CrashTests {

// This test binary run again as a child with the given arguments, and the lines it writes to stdout.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> arguments) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe: " << errno;
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string self = "/proc/self/exe";
        arguments.insert(arguments.begin(), self);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int error = ::posix_spawn(&_pid, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        _out = fds[0];
        if (error != 0) {
            ADD_FAILURE() << "posix_spawn: " << error;
            _pid = -1;
        }
    }
    ~ChildProcess() {
        Kill();
        if (_out >= 0) {
            ::close(_out);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Collects lines for up to `milliseconds` (the child's own pace decides what arrives).
    void Read(int milliseconds) {
        pollfd fd{_out, POLLIN, 0};
        if (::poll(&fd, 1, milliseconds) > 0) {
            Drain();
        }
    }

    // SIGKILL, then whatever reached the pipe before it; false when the child had already ended.
    bool Kill() {
        if (_pid <= 0) {
            return false;
        }
        ::kill(_pid, SIGKILL);
        return Reap();
    }

    // Waits for the child to end by itself; its exit code, or -1 when a signal ended it.
    int Wait() {
        if (_pid > 0) {
            (void)Reap();
        }
        return _exitCode;
    }

    const std::vector<std::string>& Lines() const noexcept { return _lines; }
    int ExitCode() const noexcept { return _exitCode; }

private:
    // True when SIGKILL ended it.
    bool Reap() {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        Drain();
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    void Drain() {
        char buffer[4096];
        for (;;) {
            pollfd fd{_out, POLLIN, 0};
            if (::poll(&fd, 1, 0) <= 0) {
                return;
            }
            auto n = ::read(_out, buffer, sizeof buffer);
            if (n <= 0) {
                return;
            }
            _pending.append(buffer, static_cast<size_t>(n));
            for (auto end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
                _lines.push_back(_pending.substr(0, end));
                _pending.erase(0, end + 1);
            }
        }
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _pending;
    std::vector<std::string> _lines;
    int _exitCode = 0;
};

} // namespace CrashTests
