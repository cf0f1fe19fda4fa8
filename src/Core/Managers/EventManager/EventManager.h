#pragma once

#include "Core/Managers/EventManager/EventDTO.h"
#include "Core/Managers/EventManager/EventDelegates.h"
#include "Core/Managers/EventManager/EventKey.h"
#include "Core/Managers/EventManager/ListenerEventDTO.h"
#include "Core/TalvirUtils/SimpleSingletonBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace VIDazedize::Managers {

// The process-wide string-keyed event bus. A trigger runs every listener of its key in registration order;
// a request is answered by the handler registered last; a queued request made before any handler of its
// key existed is replayed when the first one registers.
//
// The maps are guarded by a lock held only while a map or list is read or changed, never while a listener
// or handler runs (they call the bus again). A running trigger uses the list present when it started.
class EventManager : public Utils::SimpleSingletonBase<EventManager> {
    friend class Utils::SimpleSingletonBase<EventManager>;

public:
    class EventMissingException : public std::runtime_error {
    public:
        explicit EventMissingException(const std::string& message) : std::runtime_error(message) {}
    };

    // --- triggers
    void Trigger(EventKey key, const Platform::ArgsPtr& args);
    void Trigger(EventKey key) { Trigger(key, Platform::Args::Make()); }
    template <class First, class... Rest,
              class = std::enable_if_t<sizeof...(Rest) != 0 ||
                                       !std::is_convertible_v<std::decay_t<First>, Platform::ArgsPtr>>>
    void Trigger(EventKey key, First&& first, Rest&&... rest) {
        Trigger(key, Platform::Args::Of(std::forward<First>(first), std::forward<Rest>(rest)...));
    }

    // --- requests
    bool Request(EventKey key, Platform::Value& value, const Platform::ArgsPtr& args);

    // The answer as T, or T's empty value (after a log line) when there is none or it has another type.
    template <class T>
    T Request(EventKey key, const Platform::ArgsPtr& args) {
        try {
            Platform::Value value;
            if (!Request(key, value, args) || !value.HasValue()) {
                return T{};
            }
            T out{};
            if (value.TryGet(out)) {
                return out;
            }
            LogRequestTypeError(key, WantedTypeName<T>(), value);
        } catch (const std::exception& e) {
            LogRequestException(e);
        }
        return T{};
    }
    template <class T>
    T Request(EventKey key) {
        return Request<T>(key, Platform::Args::Make());
    }
    template <class T, class First, class... Rest,
              class = std::enable_if_t<sizeof...(Rest) != 0 ||
                                       !std::is_convertible_v<std::decay_t<First>, Platform::ArgsPtr>>>
    T Request(EventKey key, First&& first, Rest&&... rest) {
        return Request<T>(key, Platform::Args::Of(std::forward<First>(first), std::forward<Rest>(rest)...));
    }

    // Answers now when the key has a handler list; otherwise queues the request for the first handler.
    bool CallbackRequest(EventKey key, const Platform::ArgsPtr& args);
    template <class First, class... Rest,
              class = std::enable_if_t<sizeof...(Rest) != 0 ||
                                       !std::is_convertible_v<std::decay_t<First>, Platform::ArgsPtr>>>
    bool CallbackRequest(EventKey key, First&& first, Rest&&... rest) {
        return CallbackRequest(key,
                               Platform::Args::Of(std::forward<First>(first), std::forward<Rest>(rest)...));
    }

    // The handler's task. Throws EventMissingException at once when the key never had a handler.
    Platform::Task<Platform::Value> AsyncRequest(EventKey key, const Platform::ArgsPtr& args);
    Platform::Task<> AsyncRequestNoParam(EventKey key, const Platform::ArgsPtr& args);
    // The awaited answer as T (or T's empty value); every error, EventMissingException too, comes through
    // the task.
    template <class T>
    Platform::Task<T> AsyncRequest(EventKey key, Platform::ArgsPtr args) {
        return AsyncRequestTyped<T>(std::string(key.Text()), std::move(args));
    }

    // --- registration
    void AddEventListener(EventKey key, EventListener listener);
    void AddEventListener(const ListenerEventDTO& record) { AddEventListener(record.Key, record.Action); }
    void RemoveEventListener(EventKey key, const EventListener& listener);
    void RemoveEventListener(const ListenerEventDTO& record) {
        RemoveEventListener(record.Key, record.Action);
    }
    void RemoveAllEventListeners();
    // Every listener and request handler whose owner is this object, of every key: what a disposed owner
    // attached stops hearing and answering.
    void RemoveOwner(const Platform::Object& owner);
    void SetRequestListener(EventKey key, RequestHandler handler);
    void SetRequestListener(const EventDTO& record) { SetRequestListener(record.Key, record.Function); }
    void ClearRequestListener(EventKey key, const RequestHandler& handler);
    void ClearRequestListener(const EventDTO& record) { ClearRequestListener(record.Key, record.Function); }

    // Empties every listener list and every queue; handler lists stay.
    void Dispose();

    // --- inspection, for diagnostics and tests
    bool HasListenerList(EventKey key) const;
    size_t ListenerCount(EventKey key) const;
    // Every listener of every key.
    size_t TotalListenerCount() const;
    // The listener count of every key that has listeners.
    std::map<std::string, size_t> ListenerCountsByKey() const;
    bool HasHandlerList(EventKey key) const;
    size_t HandlerCount(EventKey key) const;
    size_t QueuedRequestCount(EventKey key) const;
    bool HasQueue(EventKey key) const;
    // Forgets every key (tests start from an empty bus).
    void ResetForTests();

private:
    EventManager() = default;

    using ListenerList = std::vector<EventListener>;
    using HandlerList = std::vector<RequestHandler>;

    struct KeySlot {
        std::shared_ptr<const ListenerList> listeners; // null: the key has no listener list yet
        std::shared_ptr<const HandlerList> handlers;   // null: the key never had a handler
        std::vector<Platform::ArgsPtr> queue;
        bool hasQueue = false;
    };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const std::string& text) const noexcept { return EventKey::HashOf(text); }
        size_t operator()(std::string_view text) const noexcept { return EventKey::HashOf(text); }
        size_t operator()(const EventKey& key) const noexcept { return key.Hash(); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept {
            return std::string_view(a) == std::string_view(b);
        }
    };

    KeySlot& SlotFor(EventKey key);              // lock held
    const KeySlot* FindSlot(EventKey key) const; // lock held
    void CheckRequestQueue(EventKey key);
    // Throws EventMissingException when the key never had a handler.
    void RequireHandlerList(EventKey key) const;
    template <class Read>
    auto ReadSlot(EventKey key, Read read) const;

    template <class T>
    static std::string WantedTypeName() {
        if constexpr (Platform::IsSharedPtr<T>::value) {
            return Platform::TypeNames::FullNameOf<typename Platform::IsSharedPtr<T>::Element>();
        } else {
            return Platform::TypeNames::FullNameOf<T>();
        }
    }
    static void LogRequestTypeError(EventKey key, const std::string& wanted, const Platform::Value& value);
    static void LogRequestException(const std::exception& error);

    template <class T>
    static Platform::Task<T> AsyncRequestTyped(std::string key, Platform::ArgsPtr args) {
        auto answer = Instance().AsyncRequest(key, args);
        Platform::Value value = co_await answer;
        T out{};
        if (value.TryGet(out)) {
            co_return out;
        }
        co_return T{};
    }

    mutable std::mutex _lock;
    std::unordered_map<std::string, KeySlot, KeyHash, KeyEqual> _slots;
};

} // namespace VIDazedize::Managers
