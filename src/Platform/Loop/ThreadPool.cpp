#include "Platform/Loop/ThreadPool.h"

#include "Platform/Console/Console.h"

#include <algorithm>

namespace Platform {

ThreadPool::ThreadPool(int threads)
    : _threadCount(std::max(1, threads)), _shared(std::make_shared<Shared>()) {}

ThreadPool::~ThreadPool() {
    // Work left at destruction cannot be handed back any more; cancel it here.
    for (auto& work : Stop()) {
        if (work.cancel) {
            Console::RunLogged(work.cancel);
        }
    }
    std::thread stopper;
    {
        std::lock_guard lock(_shared->lock);
        stopper.swap(_stoppedFromWorker);
    }
    if (stopper.joinable()) {
        if (stopper.get_id() == std::this_thread::get_id()) {
            // Freed from its own job: the worker holds only the shared queue and ends after the job.
            stopper.detach();
        } else {
            stopper.join();
        }
    }
}

bool ThreadPool::Post(QueuedWork work) {
    {
        std::lock_guard lock(_shared->lock);
        if (_shared->stopping) {
            return false;
        }
        if (_workers.empty()) {
            _workers.reserve(_threadCount);
            for (int i = 0; i < _threadCount; ++i) {
                _workers.emplace_back([shared = _shared] { WorkerLoop(*shared); });
            }
        }
        _shared->queue.push_back(std::move(work));
    }
    _shared->wake.notify_one();
    return true;
}

std::vector<QueuedWork> ThreadPool::Stop() {
    // Past the lock nothing of the pool itself is touched: a job that stops the pool may free it meanwhile.
    auto shared = _shared;
    std::vector<QueuedWork> leftover;
    std::vector<std::thread> others;
    {
        std::lock_guard lock(shared->lock);
        shared->stopping = true;
        leftover.assign(std::make_move_iterator(shared->queue.begin()),
                        std::make_move_iterator(shared->queue.end()));
        shared->queue.clear();
        auto self = std::this_thread::get_id();
        for (auto& worker : _workers) {
            if (worker.get_id() == self) {
                _stoppedFromWorker = std::move(worker); // cannot wait for itself
            } else {
                others.push_back(std::move(worker));
            }
        }
        _workers.clear();
    }
    shared->wake.notify_all();
    for (auto& worker : others) {
        worker.join();
    }
    return leftover;
}

bool ThreadPool::IsWorkerThread() const {
    std::lock_guard lock(_shared->lock);
    auto id = std::this_thread::get_id();
    return _stoppedFromWorker.get_id() == id ||
           std::any_of(_workers.begin(), _workers.end(),
                       [id](const std::thread& t) { return t.get_id() == id; });
}

void ThreadPool::WorkerLoop(Shared& shared) {
    for (;;) {
        QueuedWork work;
        {
            std::unique_lock lock(shared.lock);
            shared.wake.wait(lock, [&shared] { return shared.stopping || !shared.queue.empty(); });
            if (shared.queue.empty()) {
                return;
            }
            work = std::move(shared.queue.front());
            shared.queue.pop_front();
        }
        Console::RunLogged(work.run);
    }
}

} // namespace Platform
