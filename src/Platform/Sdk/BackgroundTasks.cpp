/*
 * Runs periodic callbacks, each task being a detached coroutine that waits, ticks and repeats
 * until its token is cancelled. StartTask and StopTask share a locked id table with the coroutine,
 * which drops its own entry when it ends.
 */
#include "Platform/Sdk/BackgroundTasks.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

struct Running {
    std::shared_ptr<CancellationTokenSource> stop;
};

std::mutex g_lock;
std::map<int, Running> g_tasks;
int g_nextId = 1;

Task<> RunTask(int id, double periodSeconds, BackgroundTasks::Callback onTick, CancellationToken stop) {
    try {
        for (;;) {
            // The next wait starts only after onTick returns, so a slow callback pushes later
            // ticks back. The first tick comes one full period after the start.
            auto wait = Delay(periodSeconds, TimeBase::Realtime, stop);
            co_await wait;
            Console::RunLogged([&] { onTick(id); });
        }
    } catch (const OperationCanceledException&) {
    }
    std::lock_guard lock(g_lock);
    // After StopTask the entry is already gone and this erases nothing; ids count upwards, so it
    // can't hit a newer task.
    g_tasks.erase(id);
}

} // namespace

int BackgroundTasks::StartTask(int periodMs, Callback onTick, Callback onExpire) {
    (void)onExpire; // the loop never ends a task on its own
    auto stop = std::make_shared<CancellationTokenSource>();
    int id = 0;
    {
        std::lock_guard lock(g_lock);
        id = g_nextId++;
        g_tasks[id] = Running{stop};
    }
    RunTask(id, periodMs / 1000.0, std::move(onTick), stop->Token()).Forget();
    return id;
}

void BackgroundTasks::StopTask(int taskId) {
    std::shared_ptr<CancellationTokenSource> stop;
    {
        std::lock_guard lock(g_lock);
        auto it = g_tasks.find(taskId);
        if (it == g_tasks.end()) {
            return;
        }
        stop = it->second.stop;
        g_tasks.erase(it);
    }
    // Cancelled outside the lock: if this resumes RunTask at once, its closing lock of g_lock
    // would deadlock on this thread.
    stop->Cancel();
}

bool BackgroundTasks::IsRunning(int taskId) {
    std::lock_guard lock(g_lock);
    return g_tasks.count(taskId) > 0;
}

int BackgroundTasks::RunningCount() {
    std::lock_guard lock(g_lock);
    return static_cast<int>(g_tasks.size());
}

} // namespace Platform
