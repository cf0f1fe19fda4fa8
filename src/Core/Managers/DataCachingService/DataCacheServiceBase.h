#pragma once

#include "Core/Managers/DataCachingService/DataCacheDTO.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace VIDazedize::Managers::DataCache {

// The JSON data one backend endpoint returns, per key, kept in memory: a key is fetched when it has no
// value or has been marked stale. Every read is answered once, to its own callbacks or awaiter; a read of a
// key whose fetch is in flight joins that fetch. TData is a shared pointer ("none" is null). Main thread
// only; the JSON is read on the thread pool.
template <class TKey, class TData>
class DataCacheServiceBase {
public:
    using SuccessCallback = std::function<void(TData)>;
    using ErrorCallback = std::function<void(std::string)>;

    DataCacheServiceBase() : _state(std::make_shared<State>()) { _state->owner = this; }
    DataCacheServiceBase(const DataCacheServiceBase&) = delete;
    DataCacheServiceBase& operator=(const DataCacheServiceBase&) = delete;
    virtual ~DataCacheServiceBase() {
        _state->owner = nullptr;
        _state->life.Cancel();
    }

    // Replaces the endpoint; values already cached stay.
    void ForceUpdateEndpoint(std::string newDataUpdateEndpoint) {
        _endpoint = std::move(newDataUpdateEndpoint);
    }
    // The endpoint with "{0}" replaced by the key's text, percent-encoded.
    std::string CacheDataUpdateEndpoint(const TKey& key) const {
        return Network::FormatEndpoint(_endpoint, {KeyText(key)});
    }
    // The cached value, never a request.
    TData GetLocalData(const TKey& key) const {
        auto found = _state->cachedData.find(key);
        return found == _state->cachedData.end() ? TData{} : found->second;
    }
    // Empties both maps, so every key is fetched again on its next use (fetches in flight still answer
    // their readers, but are not kept).
    void InvalidateCache() {
        _state->cachedData.clear();
        _state->updateFlags.clear();
        _state->generation += 1;
    }
    // Stores the value and marks it fresh.
    void UpdateCachedData(const TKey& key, TData data) {
        _state->cachedData[key] = std::move(data);
        _state->updateFlags[key] = false;
    }
    // Fetches in flight for tests.
    size_t FetchesInFlight() const { return _state->inFlight.size(); }

protected:
    void Initialize(std::string dataUpdateEndpoint) {
        _endpoint = std::move(dataUpdateEndpoint);
        _state->cachedData.clear();
        _state->updateFlags.clear();
    }

    bool NeedsFetching(const TKey& key) const {
        auto found = _state->cachedData.find(key);
        if (found == _state->cachedData.end() || !found->second) {
            return true;
        }
        auto flag = _state->updateFlags.find(key);
        return flag != _state->updateFlags.end() && flag->second;
    }

    void GetCachedData(const TKey& key, SuccessCallback success, ErrorCallback error) {
        if (NeedsFetching(key)) {
            Join(key, Reader{std::move(success), std::move(error), nullptr});
            return;
        }
        if (success) {
            success(GetLocalData(key));
        }
    }

    Platform::Task<TData> GetCachedData(TKey key, Platform::CancellationToken token) {
        if (!NeedsFetching(key)) {
            co_return GetLocalData(key);
        }
        co_return co_await UpdateCacheDataAsync(std::move(key), std::move(token));
    }

    // A cached value answers at once whatever its flag; otherwise the key is fetched.
    void GetCachedDataNoUpdate(const TKey& key, SuccessCallback success, ErrorCallback error) {
        TData cached = GetLocalData(key);
        if (cached) {
            if (success) {
                success(std::move(cached));
            }
            return;
        }
        Join(key, Reader{std::move(success), std::move(error), nullptr});
    }

    // Marks every fetched key stale (its arguments are ignored); nothing is fetched until the next read.
    virtual void EnableUpdateCacheData() {
        for (auto& [key, flag] : _state->updateFlags) {
            flag = true;
        }
        for (auto& [key, fetch] : _state->inFlight) {
            fetch.markedStale = true;
        }
    }

    // Sends the key's request unless one is in flight.
    virtual void UpdateCacheData(const TKey& key) { Join(key, Reader{}); }

    // The fetched body of the key: read off the main thread, stored fresh and reported to every reader.
    virtual void OnUpdateCacheDataSuccess(const TKey& key, std::string body) {
        ReadAndStore(_state, key, std::move(body)).Forget();
    }

    // A failed fetch: every reader's error callback gets the message; a cached value stays with its flag.
    virtual void OnUpdateCacheDataError(const TKey& key, const std::string& message) {
        for (auto& reader : Take(key)) {
            Answer(
                reader,
                [&] {
                    if (reader.error) {
                        reader.error(message);
                    }
                },
                TData{});
        }
    }

    // The awaitable read of the key: joins the key's fetch; none when it fails.
    virtual Platform::Task<TData> UpdateCacheDataAsync(TKey key, Platform::CancellationToken token) {
        auto awaiter = std::make_shared<Platform::TaskCompletionSource<TData>>();
        std::optional<Platform::CancellationTokenRegistration> registration;
        if (token.CanBeCanceled()) {
            std::weak_ptr<Platform::TaskCompletionSource<TData>> weak = awaiter;
            registration.emplace(token.Register([weak] {
                if (auto pending = weak.lock()) {
                    pending->TrySetCanceled();
                }
            }));
        }
        Join(key, Reader{nullptr, nullptr, awaiter});
        auto task = awaiter->Task();
        co_return co_await task;
    }

    // What a subclass does once a fetched value is stored (before the readers hear of it).
    virtual void OnDataStored(const TKey&, const TData&) {}

    void Dispose() {
        _state->cachedData.clear();
        _state->updateFlags.clear();
        _state->generation += 1;
    }

private:
    struct Reader {
        SuccessCallback success;
        ErrorCallback error;
        std::shared_ptr<Platform::TaskCompletionSource<TData>> awaiter;
    };
    struct Fetch {
        std::vector<Reader> readers;
        bool markedStale = false;
        std::uint64_t generation = 0;
    };
    struct State {
        DataCacheServiceBase* owner = nullptr;
        Platform::CancellationTokenSource life;
        std::map<TKey, TData> cachedData;
        std::map<TKey, bool> updateFlags;
        std::map<TKey, Fetch> inFlight;
        std::uint64_t generation = 0;
    };

    static std::string KeyText(const TKey& key) {
        if constexpr (std::is_convertible_v<TKey, std::string>) {
            return std::string(key);
        } else {
            return std::to_string(key);
        }
    }

    // One reader's answer: its callback, guarded, then its awaiter, so a callback that throws neither
    // leaves its own awaiter waiting nor keeps the other readers from being answered.
    template <class F>
    static void Answer(Reader& reader, F&& callback, const TData& value) {
        try {
            callback();
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(
                typeid(DataCacheServiceBase),
                fmt::format("A reader of the cached data failed: {0}", Platform::DescribeException(e)));
        }
        if (reader.awaiter) {
            reader.awaiter->TrySetResult(value);
        }
    }

    std::vector<Reader> Take(const TKey& key) {
        auto found = _state->inFlight.find(key);
        if (found == _state->inFlight.end()) {
            return {};
        }
        std::vector<Reader> readers = std::move(found->second.readers);
        _state->inFlight.erase(found);
        return readers;
    }

    void Join(const TKey& key, Reader reader) {
        auto found = _state->inFlight.find(key);
        if (found != _state->inFlight.end()) {
            if (reader.success || reader.error || reader.awaiter) {
                found->second.readers.push_back(std::move(reader));
            }
            return;
        }
        Fetch& fetch = _state->inFlight[key];
        fetch.generation = _state->generation;
        if (reader.success || reader.error || reader.awaiter) {
            fetch.readers.push_back(std::move(reader));
        }
        auto call = std::make_shared<Network::APICallDto>();
        call->Url = CacheDataUpdateEndpoint(key);
        call->ShowRetryPopupOnFailure = true;
        call->RetryAmount = 3;
        call->OwnerToken = _state->life.Token();
        std::weak_ptr<State> weak = _state;
        call->OnSuccess = [weak, key](const Network::ApiSuccessResult& result) {
            if (auto state = weak.lock(); state && state->owner) {
                state->owner->OnUpdateCacheDataSuccess(key, result.Message);
            }
        };
        call->OnError = [weak, key](const Network::APIErrorResult& error) {
            if (auto state = weak.lock(); state && state->owner) {
                state->owner->OnUpdateCacheDataError(key, error.Message);
            }
        };
        Network::Networking::Instance().GetWithURLAsync(std::move(call));
    }

    static Platform::Task<> ReadAndStore(std::shared_ptr<State> state, TKey key, std::string body) {
        std::weak_ptr<State> weak = state;
        state.reset();
        TData value{};
        try {
            auto read = Utils::JsonConvertCustom::DeserializeObjectAsync<TData>(std::move(body));
            value = co_await read;
        } catch (const Platform::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(
                typeid(DataCacheServiceBase),
                fmt::format("UpdateCacheData OnSuccess exception: {0}", Platform::DescribeException(e)));
        }
        auto self = weak.lock();
        if (!self || !self->owner) {
            co_return;
        }
        auto found = self->inFlight.find(key);
        bool stale = false;
        bool keep = true;
        if (found != self->inFlight.end()) {
            stale = found->second.markedStale;
            keep = found->second.generation == self->generation;
        }
        // Taken before anything that may throw: every reader is answered once, whatever happens below.
        std::vector<Reader> readers = self->owner->Take(key);
        if (keep) {
            self->cachedData[key] = value;
            self->updateFlags[key] = stale;
            try {
                self->owner->OnDataStored(key, value);
            } catch (const std::exception& e) {
                Utils::CustomLogger::LogError(
                    typeid(DataCacheServiceBase),
                    fmt::format("UpdateCacheData OnSuccess exception: {0}", Platform::DescribeException(e)));
            }
        }
        for (auto& reader : readers) {
            Answer(
                reader,
                [&] {
                    if (reader.success) {
                        reader.success(value);
                    }
                },
                value);
        }
    }

    std::string _endpoint;
    std::shared_ptr<State> _state;
};

} // namespace VIDazedize::Managers::DataCache
