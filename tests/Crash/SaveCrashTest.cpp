#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Crash/SaveLoop.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Service = VIDazedize::Managers::LocalSession::PersistentDataIOService<CrashTests::SavedCounter>;

// A running save loop and the counters it has reported as saved.
class SaveLoopProcess {
public:
    explicit SaveLoopProcess(const std::string& folder) {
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
        std::vector<std::string> args = {self, "--save-loop", folder};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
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
    ~SaveLoopProcess() {
        Kill();
        if (_out >= 0) {
            ::close(_out);
        }
    }

    // Collects reports for up to `milliseconds` (the child's own pace decides what arrives).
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
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        Drain();
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::int64_t LastSaved() const { return _lastSaved; }
    int ExitCode() const { return _exitCode; }

private:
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
                _lastSaved = std::stoll(_pending.substr(0, end));
                _pending.erase(0, end + 1);
            }
        }
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _pending;
    std::int64_t _lastSaved = 0;
    int _exitCode = 0;
};

class SaveCrashTest : public TestSupport::LoopFixture {
protected:
    std::shared_ptr<CrashTests::SavedCounter> LoadNow() {
        auto service = std::make_shared<Service>();
        auto load =
            service->LoadData(CrashTests::SaveName, service->Reader(&Service::DeserializeObjectLatest));
        EXPECT_TRUE(Pump([&] { return load.IsCompleted(); }));
        return load.Result();
    }

    TestSupport::TempDataFolder data;
};

} // namespace

TEST_F(SaveCrashTest, AProcessKilledWhileSavingLeavesTheLastOrThePreviousRecord) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 40);
    std::int64_t lastSaved = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::int64_t before = lastSaved;
        SaveLoopProcess child(data.Path());
        // Most kills land while saves run; every fifth may also land while the record loads (until the
        // first save is on disk there is nothing to lose).
        if (lastSaved == 0 || run % 5 != 0) {
            for (int i = 0; i < 1000 && child.LastSaved() == 0; ++i) {
                child.Read(20);
            }
        }
        child.Read(pause(random));
        ASSERT_TRUE(child.Kill()) << "the save loop ended by itself with code " << child.ExitCode();
        lastSaved = std::max(lastSaved, child.LastSaved());

        auto loaded = LoadNow();
        ASSERT_TRUE(loaded) << "the record was lost";
        EXPECT_TRUE(loaded->IsWhole()) << "counter " << loaded->Counter;
        // The save that was reported is on disk; one more may have landed after the last report.
        EXPECT_GE(loaded->Counter, lastSaved);
        EXPECT_LE(loaded->Counter, std::max(before, child.LastSaved()) + 1);
        lastSaved = loaded->Counter;
    }
    RecordProperty("saves", std::to_string(lastSaved));
}
