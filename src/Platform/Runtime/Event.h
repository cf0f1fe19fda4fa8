#pragma once

#include "Platform/Runtime/Delegate.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// A multicast event: subscribers are delegates, removed by identity. Raising runs the subscribers present
// when the raise starts, in subscription order; safe to subscribe, unsubscribe and raise from any thread.
// A subscriber whose owner is freed is skipped, and dropped from the list when met, so subscribers that
// never unsubscribe do not make the list grow.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    void Subscribe(Handler handler) {
        if (!handler) {
            return;
        }
        std::shared_ptr<const List> retired;
        std::lock_guard lock(_lock);
        auto next = LiveCopy();
        next->push_back(std::move(handler));
        retired = std::exchange(_handlers, std::move(next));
    }

    // Removes the most recent subscription with the same identity.
    void Unsubscribe(const Handler& handler) {
        std::shared_ptr<const List> retired;
        std::lock_guard lock(_lock);
        if (!_handlers) {
            return;
        }
        auto it = std::find(_handlers->rbegin(), _handlers->rend(), handler);
        if (it == _handlers->rend()) {
            retired = PruneFreed();
            return;
        }
        auto next = std::make_shared<List>(*_handlers);
        next->erase(next->begin() + (std::distance(it, _handlers->rend()) - 1));
        std::erase_if(*next, [](const Handler& h) { return h.IsOwnerFreed(); });
        retired = std::exchange(_handlers, std::move(next));
    }

    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Unsubscribe(handler);
        return *this;
    }

    void Invoke(A... args) const {
        std::shared_ptr<const List> handlers;
        {
            std::lock_guard lock(_lock);
            handlers = _handlers;
        }
        if (!handlers) {
            return;
        }
        bool metFreed = false;
        for (const auto& handler : *handlers) {
            if (handler.IsOwnerFreed()) {
                metFreed = true;
            } else {
                handler(args...);
            }
        }
        if (metFreed) {
            std::shared_ptr<const List> retired;
            std::lock_guard lock(_lock);
            retired = PruneFreed();
        }
    }

    // The subscribers at this moment whose owners are not freed, in subscription order.
    std::vector<Handler> GetInvocationList() const {
        std::shared_ptr<const List> retired;
        std::lock_guard lock(_lock);
        retired = PruneFreed();
        return _handlers ? *_handlers : std::vector<Handler>{};
    }

    bool HasSubscribers() const {
        std::lock_guard lock(_lock);
        return _handlers && !_handlers->empty();
    }
    // Entries in the list, freed owners not yet met included.
    size_t SubscriberCount() const {
        std::lock_guard lock(_lock);
        return _handlers ? _handlers->size() : 0;
    }
    void Clear() {
        std::shared_ptr<const List> retired;
        std::lock_guard lock(_lock);
        retired = std::exchange(_handlers, nullptr);
    }

private:
    using List = std::vector<Handler>;

    // A new list holding the entries whose owners are not freed; lock held.
    std::shared_ptr<List> LiveCopy() const {
        auto next = std::make_shared<List>();
        if (_handlers) {
            next->reserve(_handlers->size() + 1);
            std::copy_if(_handlers->begin(), _handlers->end(), std::back_inserter(*next),
                         [](const Handler& h) { return !h.IsOwnerFreed(); });
        }
        return next;
    }
    // Replaces the list (never changes it in place: a raise may be walking it); lock held. The list it
    // replaces is handed back, to be released once the lock is: the delegates' captures may unsubscribe
    // from this event when destroyed.
    [[nodiscard]] std::shared_ptr<const List> PruneFreed() const {
        if (_handlers && std::any_of(_handlers->begin(), _handlers->end(),
                                     [](const Handler& h) { return h.IsOwnerFreed(); })) {
            return std::exchange(_handlers, LiveCopy());
        }
        return nullptr;
    }

    mutable std::mutex _lock;
    // Pruning freed owners is invisible to callers, so the const operations that meet them may do it.
    mutable std::shared_ptr<const List> _handlers;
};

} // namespace Platform
