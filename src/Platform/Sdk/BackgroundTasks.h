#pragma once

#include <functional>
#include <memory>

namespace Platform {

// The background-task plug-in: periodic callbacks that keep running while the application is in the
// background. Ticks arrive on the main thread, counted in real time by the loop.
class BackgroundTasks {
public:
    using Callback = std::function<void(int taskId)>;

    // Starts a task that calls `onTick` every `periodMs` milliseconds until stopped; `onExpire` runs if the
    // platform ends the task itself (it never does here: the loop keeps it running). Returns the task id.
    static int StartTask(int periodMs, Callback onTick, Callback onExpire = {});
    // Stops the task; an unknown id does nothing.
    static void StopTask(int taskId);
    static bool IsRunning(int taskId);
    static int RunningCount();
};

} // namespace Platform
