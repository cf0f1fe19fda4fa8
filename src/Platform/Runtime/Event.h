#pragma once

#include "Platform/Runtime/Delegate.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// A multicast event: subscribers are delegates, removed by identity. Raising runs the subscribers present
// when the raise starts, in subscription order; safe to subscribe, unsubscribe and raise from any thread.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    void Subscribe(Handler handler) {
        if (!handler) {
            return;
        }
        std::lock_guard lock(_lock);
        auto next = _handlers ? std::make_shared<List>(*_handlers) : std::make_shared<List>();
        next->push_back(std::move(handler));
        _handlers = std::move(next);
    }

    // Removes the most recent subscription with the same identity.
    void Unsubscribe(const Handler& handler) {
        std::lock_guard lock(_lock);
        if (!_handlers) {
            return;
        }
        auto it = std::find(_handlers->rbegin(), _handlers->rend(), handler);
        if (it == _handlers->rend()) {
            return;
        }
        auto next = std::make_shared<List>(*_handlers);
        next->erase(next->begin() + (std::distance(it, _handlers->rend()) - 1));
        _handlers = std::move(next);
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
        for (const auto& handler : *handlers) {
            if (!handler.IsOwnerFreed()) {
                handler(args...);
            }
        }
    }

    // The subscribers at this moment, in subscription order.
    std::vector<Handler> GetInvocationList() const {
        std::lock_guard lock(_lock);
        return _handlers ? *_handlers : std::vector<Handler>{};
    }

    bool HasSubscribers() const {
        std::lock_guard lock(_lock);
        return _handlers && !_handlers->empty();
    }
    size_t SubscriberCount() const {
        std::lock_guard lock(_lock);
        return _handlers ? _handlers->size() : 0;
    }
    void Clear() {
        std::lock_guard lock(_lock);
        _handlers.reset();
    }

private:
    using List = std::vector<Handler>;
    mutable std::mutex _lock;
    std::shared_ptr<const List> _handlers;
};

} // namespace Platform
