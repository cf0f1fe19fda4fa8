/*
 * Splits a job between the caller and threads that live as long as the pool. Run publishes the job
 * and a new round number under the mutex, does share 0 itself and waits for the pending count to
 * reach zero; Serve is the loop in which a thread waits, works unlocked and counts down.
 */
#include "Platform/Render/RowShares.h"

#include <algorithm>

namespace Platform::Draw {

RowShares::RowShares(int shares) {
    for (int share = 1; share < shares; ++share) {
        _threads.emplace_back([this, share] { Serve(share); });
    }
}

RowShares::~RowShares() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& thread : _threads) {
        thread.join();
    }
}

int RowShares::DefaultShares() {
    // At most four: a frame's pictures are small, and each share adds a hand-over.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void RowShares::Run(const std::function<void(int)>& work) {
    if (_threads.empty()) {
        work(0);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _work = &work;
        _pending = static_cast<int>(_threads.size());
        ++_round;
    }
    _wake.notify_all();
    work(0);
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _pending == 0; });
    _work = nullptr;
}

void RowShares::Serve(int share) {
    std::uint64_t seen = 0;
    std::unique_lock lock(_mutex);
    for (;;) {
        // Comparing round numbers sends a spurious wake back to sleep and lets a thread that
        // starts waiting late still notice its round.
        _wake.wait(lock, [&] { return _stopping || _round != seen; });
        if (_stopping) {
            return;
        }
        seen = _round;
        const std::function<void(int)>* work = _work;
        lock.unlock();
        (*work)(share);
        lock.lock();
        if (--_pending == 0) {
            _done.notify_one();
        }
    }
}

} // namespace Platform::Draw
