/*
 * Ties the in-memory cache to the event bus, so that a bus event can make cached values stale. An
 * event only flips flags and fires the notify key; the request goes out with the next read that
 * finds its key stale. AssignEventListeners sets up the subscriptions, and they last until it is
 * called again, Dispose runs or the object is destroyed. The keyed and single-key classes add
 * public reads and an Initialize that empties the cache before its optional first read.
 */
#pragma once

#include "Core/Managers/DataCachingService/DataCacheServiceBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::DataCache {

// The cache with the bus keys that mark it stale: when any fires, every fetched key is marked stale and
// the notify key (when set) fires with no arguments.
template <class TKey, class TData>
class DataCacheServiceEventsBase : public DataCacheServiceBase<TKey, TData>, public Platform::Object {
public:
    // The listeners capture this, so they must be gone before the object is. A virtual call in a
    // destructor runs this class's version, not a subclass's override.
    ~DataCacheServiceEventsBase() override { RemoveEventListeners(); }

    void AssignEventListeners(std::optional<std::vector<std::string>> listOfEventsToForceDataUpdate,
                              std::string eventToNotifyOnForceDataUpdate) {
        // Has to run before the list is replaced, since removal walks the old keys.
        RemoveEventListeners();
        // No list is treated as an empty one: nothing is subscribed.
        _eventsToForceDataUpdate = listOfEventsToForceDataUpdate.value_or(std::vector<std::string>{});
        _eventToNotifyOnForceDataUpdate = std::move(eventToNotifyOnForceDataUpdate);
        for (const auto& key : _eventsToForceDataUpdate) {
            EventManager::Instance().AddEventListener(EventKey(key), Listener());
        }
    }

    void Dispose() {
        DataCacheServiceBase<TKey, TData>::Dispose();
        RemoveEventListeners();
    }

protected:
    // The flags are set before the notify key fires, so a listener that reads a cached key in
    // response already finds it stale and causes a fetch.
    void EnableUpdateCacheData() override {
        DataCacheServiceBase<TKey, TData>::EnableUpdateCacheData();
        if (!_eventToNotifyOnForceDataUpdate.empty()) {
            EventManager::Instance().Trigger(EventKey(_eventToNotifyOnForceDataUpdate));
        }
    }

    virtual void RemoveEventListeners() {
        for (const auto& key : _eventsToForceDataUpdate) {
            EventManager::Instance().RemoveEventListener(EventKey(key), Listener());
        }
        // Clearing the list makes a repeated call harmless, as when Dispose is followed by the
        // destructor.
        _eventsToForceDataUpdate.clear();
    }

private:
    // Adding and removing both build their listener here, so owner and name match on both sides
    // although the lambda is a new object each time. The call inside is virtual and reaches a
    // subclass's override.
    EventListener Listener() {
        return EventListener(this, "DataCacheServiceEventsBase.EnableUpdateCacheData",
                             [this](const Platform::ArgsPtr&) { EnableUpdateCacheData(); });
    }

    std::vector<std::string> _eventsToForceDataUpdate;
    std::string _eventToNotifyOnForceDataUpdate;
};

// The keyed cache's public reads.
template <class TKey, class TData>
class DataCacheServiceEvents : public DataCacheServiceEventsBase<TKey, TData> {
    using Base = DataCacheServiceBase<TKey, TData>;

public:
    using Base::GetCachedData;
    using Base::GetCachedDataNoUpdate;

    void GetCachedData(const DataCacheDTO<TKey, TData>& dto) {
        Base::GetCachedData(dto.KeyObject, dto.OnSuccess, dto.OnError);
    }
    void GetCachedDataNoUpdate(const DataCacheDTO<TKey, TData>& dto) {
        Base::GetCachedDataNoUpdate(dto.KeyObject, dto.OnSuccess, dto.OnError);
    }
    // Initialises, and with a record asks for its key at once.
    virtual void Initialize(std::string dataUpdateEndpoint,
                            const std::optional<DataCacheDTO<TKey, TData>>& preCacheDTO) {
        // The cache is emptied first, so the read below finds no value and starts a fetch or joins
        // one in flight.
        Base::Initialize(std::move(dataUpdateEndpoint));
        if (preCacheDTO) {
            GetCachedData(*preCacheDTO);
        }
    }
};

// The single-key cache: every read is on key 0.
template <class TData>
class DataCacheServiceEvents<void, TData> : public DataCacheServiceEventsBase<int, TData> {
    using Base = DataCacheServiceBase<int, TData>;

public:
    // KeyText turns this into "0", the text that would replace a "{0}" in the endpoint.
    static constexpr int DefaultKeyObject = 0;

    void GetCachedData(typename Base::SuccessCallback success, typename Base::ErrorCallback error) {
        Base::GetCachedData(DefaultKeyObject, std::move(success), std::move(error));
    }
    void GetCachedData(const SingleDataCacheDTO<TData>& dto) { GetCachedData(dto.OnSuccess, dto.OnError); }
    // A fresh value completes without a request; a failed fetch yields null rather than an
    // exception.
    Platform::Task<TData> GetCachedData(Platform::CancellationToken token) {
        return Base::GetCachedData(DefaultKeyObject, std::move(token));
    }
    using Base::GetLocalData;
    // Declaring this overload would hide the keyed one, hence the using line above it.
    TData GetLocalData() const { return Base::GetLocalData(DefaultKeyObject); }
    void Initialize(std::string dataUpdateEndpoint,
                    const std::optional<SingleDataCacheDTO<TData>>& preCacheDTO) {
        Base::Initialize(std::move(dataUpdateEndpoint));
        if (preCacheDTO) {
            GetCachedData(*preCacheDTO);
        }
    }
    // Not a coroutine itself: the endpoint is set and the cache emptied during the call, before
    // the read's task is made.
    Platform::Task<TData> InitializeAsync(std::string dataUpdateEndpoint, Platform::CancellationToken token) {
        Base::Initialize(std::move(dataUpdateEndpoint));
        return GetCachedData(std::move(token));
    }
};

template <class TData>
using SingleDataCacheServiceEvents = DataCacheServiceEvents<void, TData>;

} // namespace VIDazedize::Managers::DataCache
