#pragma once

namespace Platform {

// Whether the calling thread is a worker of a thread pool. A coroutine that asks for the main thread from
// a worker after its application is gone uses it to know that it is not on the main thread.
bool IsPoolWorkerThread() noexcept;

} // namespace Platform
