#pragma once

#include "Core/Networking/Networking.h"

namespace VIDazedize::Network {

// Internal: a way into the layer's polling for its tests and benchmarks, which drive the 50 ms tick
// themselves instead of waiting for the background task. Game code does not include this.
struct NetworkingProbe {
    static void Tick(Networking& networking) { networking.OnTaskInvoke(); }
    static size_t CallsInProgress(const Networking& networking) { return networking._callsInProgress.size(); }
    // Every call in flight has its answer (the next tick moves them all aside).
    static bool AllInProgressDone(const Networking& networking) {
        for (const auto& call : networking._callsInProgress) {
            if (!call->Request() || !call->Request()->isDone()) {
                return false;
            }
        }
        return true;
    }
    static bool IsPolling(const Networking& networking) { return networking._runningTaskId.has_value(); }
};

} // namespace VIDazedize::Network
