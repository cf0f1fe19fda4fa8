#pragma once

#include "Platform/Tasks/CancellationToken.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

struct TimeState;

// Which clock a timed wait counts.
enum class TimeBase {
    Game,     // scaled game time: stands still at time scale 0
    Unscaled, // the frames' real deltas
    Realtime  // the real clock, read when checked
};

// How a frame wait ended.
enum class WaitOutcome { Pending, Completed, Cancelled, Faulted };

// The slot a suspended coroutine's awaiter keeps for its frame wait.
struct FrameWaitSlot {
    std::coroutine_handle<> handle;
    WaitOutcome outcome = WaitOutcome::Pending;
    std::exception_ptr error;
};

// The loop's frame waits: frame counts, timers and conditions, checked once per frame on the main thread.
// A wait whose token is cancelled ends as cancelled at its next check; shutdown cancels every wait.
class FrameScheduler {
public:
    void WaitFrames(FrameWaitSlot* slot, long long targetFrame, CancellationToken token);
    void WaitTime(FrameWaitSlot* slot, TimeBase base, double targetTime, CancellationToken token);
    // `done` is checked each frame; the wait ends when it answers true (or throws, which faults the wait).
    void WaitCondition(FrameWaitSlot* slot, std::function<bool()> done, CancellationToken token);

    // Resumes the waits that are due, in the order they began; waits begun meanwhile are checked next frame.
    void Tick(const TimeState& time, double realtime);
    // Resumes every wait as cancelled, also those begun while cancelling and, when called from a resumed
    // wait inside Tick, the waits of that tick not resumed yet. Returns how many were resumed.
    size_t CancelAll();
    size_t PendingCount() const;

private:
    enum class Kind { Frames, Time, Condition };
    struct Entry {
        FrameWaitSlot* slot = nullptr;
        Kind kind = Kind::Frames;
        TimeBase base = TimeBase::Game;
        long long frame = 0;
        double time = 0;
        std::function<bool()> done;
        CancellationToken token;
    };
    void Add(Entry entry);
    static void Resume(Entry& entry, WaitOutcome outcome, std::exception_ptr error = nullptr);

    mutable std::mutex _lock;
    std::vector<Entry> _entries;
    // The tick in progress, main thread only: entries from _nextToCheck on are not checked yet, _kept holds
    // those checked and not due.
    std::vector<Entry> _checking;
    size_t _nextToCheck = 0;
    std::vector<Entry> _kept;
};

} // namespace Platform
