#include "Platform/Loop/ThreadPool.h"

#include "Platform/Console/Console.h"

#include <algorithm>

namespace Platform {

ThreadPool::ThreadPool(int threads) : _threadCount(std::max(1, threads)) {}

ThreadPool::~ThreadPool() {
    // Work left at destruction cannot be handed back any more; cancel it here.
    for (auto& work : Stop()) {
        if (work.cancel) {
            work.cancel();
        }
    }
}

bool ThreadPool::Post(QueuedWork work) {
    {
        std::lock_guard lock(_lock);
        if (_stopping) {
            return false;
        }
        if (_workers.empty()) {
            _workers.reserve(_threadCount);
            for (int i = 0; i < _threadCount; ++i) {
                _workers.emplace_back([this] { WorkerLoop(); });
            }
        }
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
    return true;
}

std::vector<QueuedWork> ThreadPool::Stop() {
    std::vector<QueuedWork> leftover;
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_lock);
        _stopping = true;
        leftover.assign(std::make_move_iterator(_queue.begin()), std::make_move_iterator(_queue.end()));
        _queue.clear();
        workers.swap(_workers);
    }
    _wake.notify_all();
    for (auto& worker : workers) {
        if (worker.get_id() != std::this_thread::get_id()) {
            worker.join();
        } else {
            worker.detach();
        }
    }
    return leftover;
}

bool ThreadPool::IsWorkerThread() const {
    std::lock_guard lock(_lock);
    auto id = std::this_thread::get_id();
    return std::any_of(_workers.begin(), _workers.end(),
                       [id](const std::thread& t) { return t.get_id() == id; });
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        QueuedWork work;
        {
            std::unique_lock lock(_lock);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) {
                return;
            }
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        Console::RunLogged(work.run);
    }
}

} // namespace Platform
