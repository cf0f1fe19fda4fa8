#pragma once

#include <thread>

namespace Platform {

// The managed runtime's small integer id of a thread, for code that passes thread ids as 32-bit integers
// (bus arguments, logs). A thread keeps its id for the life of the process; ids start at 1 in the order
// threads are first seen and are never 0. Thread-safe.
class ManagedThreadId {
public:
    // The calling thread's id.
    static int Current();
    // The id of the thread with that native id (one not seen before gets the next id).
    static int Of(std::thread::id thread);
};

} // namespace Platform
