#pragma once

#include <functional>

namespace Platform {

// A unit of queued work with the way to give it up: when the queue shuts down before running it, `cancel`
// runs instead (so a coroutine waiting for it is resumed as cancelled rather than lost).
struct QueuedWork {
    std::function<void()> run;
    std::function<void()> cancel;
};

} // namespace Platform
