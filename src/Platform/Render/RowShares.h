#pragma once

// Internal to the scene drawer: a small fork-join pool that runs one piece of pixel work in a few shares at
// once, the calling thread taking share 0. Run returns once every share is done, so nothing runs on the
// pool's threads between runs; they end with the pool.
//
// Ownership: owned by the painter. Run is called from one thread at a time (the main thread).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Draw {

class RowShares {
public:
    // `shares` below 1 counts as 1: all on the calling thread.
    explicit RowShares(int shares);
    RowShares(const RowShares&) = delete;
    RowShares& operator=(const RowShares&) = delete;
    ~RowShares();

    int shares() const { return static_cast<int>(_threads.size()) + 1; }

    // work(share) for every share in [0, shares()).
    void Run(const std::function<void(int)>& work);

    // The shares a painter uses unless told: a few of the machine's threads.
    static int DefaultShares();

private:
    void Serve(int share);

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    const std::function<void(int)>* _work = nullptr;
    std::uint64_t _round = 0;
    int _pending = 0;
    bool _stopping = false;
};

} // namespace Platform::Draw
