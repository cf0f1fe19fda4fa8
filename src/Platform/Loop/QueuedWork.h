#pragma once

#include <functional>

namespace Platform {

// A unit of queued work with the way to give it up: when the queue shuts down before running it, `cancel`
// runs instead (so a coroutine waiting for it is resumed as cancelled rather than lost).
//
// `abandon`, when given, is how a pool job that is still running can be given up: a shutdown that stops
// waiting for it runs `abandon` on the main thread while the job goes on alone. A job with `abandon` must
// therefore own everything it uses, and what it hands to the main thread afterwards is dropped. A job
// without it cannot be given up early (a coroutine running on the worker).
struct QueuedWork {
    std::function<void()> run;
    std::function<void()> cancel;
    std::function<void()> abandon;
};

} // namespace Platform
