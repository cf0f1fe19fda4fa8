#include "Platform/Loop/ThreadPool.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/ThreadRole.h"

#include <algorithm>
#include <utility>

namespace Platform {

namespace {
thread_local bool t_poolWorker = false;
} // namespace

bool IsPoolWorkerThread() noexcept {
    return t_poolWorker;
}

ThreadPool::ThreadPool(int threads)
    : _threadCount(std::max(1, threads)), _shared(std::make_shared<Shared>()) {}

ThreadPool::~ThreadPool() {
    // Work left at destruction cannot be handed back any more; cancel it here.
    for (auto& work : Stop().neverStarted) {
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
                auto slot = std::make_shared<Slot>();
                std::thread thread([shared = _shared, slot] { WorkerLoop(*shared, *slot); });
                _workers.push_back(Worker{std::move(thread), std::move(slot)});
            }
        }
        _shared->queue.push_back(std::move(work));
    }
    _shared->wake.notify_one();
    return true;
}

ThreadPool::Stopped ThreadPool::Stop(std::optional<std::chrono::duration<double>> limit) {
    // Past the first lock nothing of the pool itself is touched: a job that stops the pool may free it
    // meanwhile.
    auto shared = _shared;
    Stopped stopped;
    std::vector<Worker> others;
    {
        std::lock_guard lock(shared->lock);
        shared->stopping = true;
        stopped.neverStarted.assign(std::make_move_iterator(shared->queue.begin()),
                                    std::make_move_iterator(shared->queue.end()));
        shared->queue.clear();
        auto self = std::this_thread::get_id();
        for (auto& worker : _workers) {
            if (worker.thread.get_id() == self) {
                _stoppedFromWorker = std::move(worker.thread); // cannot wait for itself
            } else {
                others.push_back(std::move(worker));
            }
        }
        _workers.clear();
    }
    shared->wake.notify_all();
    std::vector<bool> finished(others.size(), false);
    {
        std::unique_lock lock(shared->lock);
        auto allDone = [&others] {
            return std::all_of(others.begin(), others.end(),
                               [](const Worker& w) { return w.slot->exited || !w.slot->busy; });
        };
        if (limit) {
            shared->exited.wait_for(lock, *limit, allDone);
        } else {
            shared->exited.wait(lock, allDone);
        }
        // Decided under the lock, so a job that ends now either counts as finished or is given up whole.
        for (std::size_t i = 0; i < others.size(); ++i) {
            finished[i] = others[i].slot->exited || !others[i].slot->busy;
            if (!finished[i] && others[i].slot->abandon) {
                stopped.abandoned.push_back(std::exchange(others[i].slot->abandon, {}));
            }
        }
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (finished[i]) {
            others[i].thread.join();
        } else {
            // It holds only its slot and the shared queue, and ends after its job.
            others[i].thread.detach();
            ++stopped.abandonedWorkers;
        }
    }
    return stopped;
}

bool ThreadPool::IsWorkerThread() const {
    std::lock_guard lock(_shared->lock);
    auto id = std::this_thread::get_id();
    return _stoppedFromWorker.get_id() == id ||
           std::any_of(_workers.begin(), _workers.end(),
                       [id](const Worker& w) { return w.thread.get_id() == id; });
}

void ThreadPool::WorkerLoop(Shared& shared, Slot& slot) {
    t_poolWorker = true;
    for (;;) {
        QueuedWork work;
        {
            std::unique_lock lock(shared.lock);
            shared.wake.wait(lock, [&shared] { return shared.stopping || !shared.queue.empty(); });
            if (shared.queue.empty()) {
                slot.exited = true;
                shared.exited.notify_all();
                return;
            }
            work = std::move(shared.queue.front());
            shared.queue.pop_front();
            slot.abandon = std::move(work.abandon);
            slot.busy = true;
        }
        Console::RunLogged(work.run);
        std::function<void()> notGivenUp;
        {
            std::lock_guard lock(shared.lock);
            notGivenUp = std::exchange(slot.abandon, {});
            slot.busy = false;
        }
        shared.exited.notify_all();
    }
}

} // namespace Platform
