/*
 * Parks suspended coroutines as entries and resumes each once its frame number, clock value or
 * condition is met. New waits enter _entries through Add; Tick moves that list to _checking,
 * resumes what is due with the lock released, and collects the rest in _kept, which becomes
 * _entries again. CancelAll empties all three lists. An entry only points at its slot, so the slot
 * must stay alive until its wait is resumed.
 */
#include "Platform/Loop/FrameScheduler.h"

#include "Platform/Loop/Time.h"

namespace Platform {

void FrameScheduler::WaitFrames(FrameWaitSlot* slot, long long targetFrame, CancellationToken token) {
    Entry entry;
    entry.slot = slot;
    entry.kind = Kind::Frames;
    entry.frame = targetFrame;
    entry.token = std::move(token);
    Add(std::move(entry));
}

void FrameScheduler::WaitTime(FrameWaitSlot* slot, TimeBase base, double targetTime,
                              CancellationToken token) {
    Entry entry;
    entry.slot = slot;
    entry.kind = Kind::Time;
    entry.base = base;
    entry.time = targetTime;
    entry.token = std::move(token);
    Add(std::move(entry));
}

void FrameScheduler::WaitCondition(FrameWaitSlot* slot, std::function<bool()> done, CancellationToken token) {
    Entry entry;
    entry.slot = slot;
    entry.kind = Kind::Condition;
    entry.done = std::move(done);
    entry.token = std::move(token);
    Add(std::move(entry));
}

void FrameScheduler::Add(Entry entry) {
    std::lock_guard lock(_lock);
    _entries.push_back(std::move(entry));
}

// The slot is filled first because the coroutine continues inside resume() and may destroy the
// slot there; nothing may touch entry.slot afterwards.
void FrameScheduler::Resume(Entry& entry, WaitOutcome outcome, std::exception_ptr error) {
    entry.slot->outcome = outcome;
    entry.slot->error = std::move(error);
    entry.slot->handle.resume();
}

void FrameScheduler::Tick(const TimeState& time, double realtime) {
    {
        std::lock_guard lock(_lock);
        if (_entries.empty()) {
            return;
        }
        // Swapping lets the lock go before any coroutine runs, since a resumed one may call Add,
        // which takes the same non-recursive mutex.
        _checking.swap(_entries);
    }
    // A resumed wait may cancel everything (the loop shutting down): CancelAll then takes the entries kept
    // and those not checked yet, and this loop ends.
    for (_nextToCheck = 0; _nextToCheck < _checking.size();) {
        // The entry is moved out and the index advanced before resuming, so a CancelAll made from
        // inside that coroutine cannot resume the same wait twice.
        Entry entry = std::move(_checking[_nextToCheck++]);
        // Cancellation is tested first: a wait that is both due and cancelled ends as Cancelled,
        // and its condition is not called.
        if (entry.token.IsCancellationRequested()) {
            Resume(entry, WaitOutcome::Cancelled);
            continue;
        }
        bool due = false;
        std::exception_ptr error;
        switch (entry.kind) {
        case Kind::Frames:
            // With >=, a target already passed still completes: frame 10 requested at frame 12
            // ends at the next check.
            due = time.frameCount >= entry.frame;
            break;
        case Kind::Time:
            switch (entry.base) {
            case TimeBase::Game:
                due = time.time >= entry.time;
                break;
            case TimeBase::Unscaled:
                due = time.unscaledTime >= entry.time;
                break;
            case TimeBase::Realtime:
                due = realtime >= entry.time;
                break;
            }
            break;
        case Kind::Condition:
            try {
                due = entry.done();
            } catch (...) {
                // The exception goes to the waiting coroutine through its slot; escaping from
                // here, it would cut the tick short for the remaining entries.
                error = std::current_exception();
            }
            break;
        }
        if (error) {
            Resume(entry, WaitOutcome::Faulted, std::move(error));
        } else if (due) {
            Resume(entry, WaitOutcome::Completed);
        } else {
            _kept.push_back(std::move(entry));
        }
    }
    _checking.clear();
    _nextToCheck = 0;
    // Entries not yet due go back ahead of the waits begun while resuming. The buffers swap round, so a
    // steady set of waits allocates nothing per frame.
    std::lock_guard lock(_lock);
    _kept.insert(_kept.end(), std::make_move_iterator(_entries.begin()),
                 std::make_move_iterator(_entries.end()));
    _entries.clear();
    _entries.swap(_kept);
}

// Repeats until a pass finds nothing, because a cancelled coroutine may begin another wait. Three
// waits, one of which begins a fourth when cancelled, give 4.
size_t FrameScheduler::CancelAll() {
    size_t resumed = 0;
    for (;;) {
        // In the order they began: those a tick in progress kept, those it has not reached, then the rest.
        std::vector<Entry> entries;
        entries.swap(_kept);
        if (_nextToCheck < _checking.size()) {
            entries.insert(
                entries.end(),
                std::make_move_iterator(_checking.begin() + static_cast<std::ptrdiff_t>(_nextToCheck)),
                std::make_move_iterator(_checking.end()));
            _nextToCheck = _checking.size();
        }
        {
            std::lock_guard lock(_lock);
            entries.insert(entries.end(), std::make_move_iterator(_entries.begin()),
                           std::make_move_iterator(_entries.end()));
            _entries.clear();
        }
        if (entries.empty()) {
            return resumed;
        }
        for (auto& entry : entries) {
            Resume(entry, WaitOutcome::Cancelled);
            ++resumed;
        }
    }
}

// During a tick this counts just the waits begun since it started, as the others sit in _checking
// or _kept.
size_t FrameScheduler::PendingCount() const {
    std::lock_guard lock(_lock);
    return _entries.size();
}

} // namespace Platform
