/*
 * Adds to the event-driven cache a second map, the tracked items, which is read from and written
 * to a file. Each fetched value that is stored triggers a recount of untracked items through the
 * subclass's hooks, and the result is published in UntrackedCount before the readers are answered.
 * LoadTrackedDataAsync should finish before Initialize, because Initialize picks its path by
 * whether tracked data is present. Dispose writes the map back and then empties it.
 */
#pragma once

#include "Core/Managers/DataCachingService/DataCacheServiceEvents.h"
#include "Core/Managers/File/FileManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Storage/Files.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>

namespace VIDazedize::Managers::DataCache {

// The cache with a persisted map of tracked items (a JSON object, one member per key) and a live count of
// the cached items not yet tracked. What counts as tracked is the subclass's.
template <class TKey, class TData>
class DataCacheServiceTracker : public DataCacheServiceEvents<TKey, TData> {
    using Base = DataCacheServiceBase<TKey, TData>;
    using Events = DataCacheServiceEvents<TKey, TData>;

public:
    using TrackedMap = std::map<TKey, TData>;

    // An empty path is accepted here; loading and saving then log an error and do nothing.
    explicit DataCacheServiceTracker(std::string trackedDataPath)
        : _trackedDataPath(std::move(trackedDataPath)) {}
    ~DataCacheServiceTracker() override = default;

    ::ReactiveProperty<int> UntrackedCount{0};

    // Reads the tracked-data file when it exists (absent: nothing tracked yet). A file that does not read
    // leaves the tracked data absent, as a missing one does.
    Platform::Task<> LoadTrackedDataAsync() {
        if (_trackedDataPath.empty()) {
            Utils::CustomLogger::LogError(this, "Failed to load tracked data. Tracked data path is null");
            co_return;
        }
        // Checked separately so that a first run, with no file yet, ends without an error. The
        // tracked data then stays nullopt, which CanSave refuses until something sets it.
        if (!Platform::Files::Exists(FileManager::GetFullPath(_trackedDataPath))) {
            co_return;
        }
        auto load = FileManager::TryLoadFromFile(_trackedDataPath, true);
        std::optional<std::string> text = co_await load;
        if (!text) {
            co_return;
        }
        auto read = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<TrackedMap>(std::move(*text));
        auto [ok, map] = co_await read;
        // Assigned only after a successful read, so a file that cannot be parsed does not replace
        // what is already held.
        if (ok) {
            _trackedData = std::move(map);
        }
    }

    // With no tracked data present, the first read's success callback is wrapped so that the count
    // is reset once the value has arrived. With tracked data, or without a record, the arguments
    // pass through unchanged.
    void Initialize(std::string dataUpdateEndpoint,
                    const std::optional<DataCacheDTO<TKey, TData>>& preCacheDTO) override {
        if (preCacheDTO && !_trackedData) {
            DataCacheDTO<TKey, TData> withReset = *preCacheDTO;
            auto own = withReset.OnSuccess;
            // OnDataStored has already set the count against an empty tracked map when this runs,
            // so the reset has the last word. The caller's callback goes first; if it throws, the
            // reset is skipped and the exception is logged by Answer. A failed fetch does not
            // reach this callback.
            withReset.OnSuccess = [this, own](TData data) {
                if (own) {
                    own(data);
                }
                ResetUntrackedCount();
            };
            Events::Initialize(std::move(dataUpdateEndpoint), withReset);
            return;
        }
        Events::Initialize(std::move(dataUpdateEndpoint), preCacheDTO);
    }

    void Dispose() {
        Events::Dispose();
        // Must come before clear(), or an empty map would overwrite the file.
        SaveTrackedDataSync();
        if (_trackedData) {
            _trackedData->clear();
        }
    }

    // nullopt means no tracked data has been loaded or set; an empty map means there is tracked
    // data with no items. Initialize and CanSave treat the two differently.
    const std::optional<TrackedMap>& TrackedData() const noexcept { return _trackedData; }

protected:
    // Called after the fetched value is in the cache, so an implementation can read it from there.
    // That value may be null, since a body that fails to parse is stored as null.
    virtual TrackedMap GetCachedTrackingData() = 0;
    // The first map is empty, not missing, when there is no tracked data.
    virtual int GetUntrackedCount(const TrackedMap& tracked, const TrackedMap& all) = 0;
    virtual bool TrackData(const std::string& id) = 0;
    virtual bool IsDataTracked(const std::string& id) = 0;
    virtual void ResetUntrackedCount() = 0;

    // Rebuilds the whole snapshot on each store, whichever key arrived. An exception from a hook
    // is caught and logged by the caller, and the readers still get their answers.
    void OnDataStored(const TKey&, const TData&) override {
        _cachedTrackingData = GetCachedTrackingData();
        // A named const map makes both branches of the conditional lvalues, so it yields a
        // reference and the tracked map is not copied.
        static const TrackedMap none;
        UntrackedCount.SetValue(GetUntrackedCount(_trackedData ? *_trackedData : none, _cachedTrackingData));
    }

    // Shared by both saves. An empty map may be saved, but nullopt may not, so a file that was
    // never loaded is not overwritten with nothing.
    bool CanSave() {
        if (_trackedDataPath.empty()) {
            Utils::CustomLogger::LogError(this, "Failed to save tracked data. Tracked data path is null");
            return false;
        }
        if (!_trackedData) {
            Utils::CustomLogger::LogError(this, "Failed to save tracked data. Tracked data is null");
            return false;
        }
        return true;
    }

    // Fire and forget: a copy is written off the main thread.
    void SaveTrackedDataAsync() {
        if (!CanSave()) {
            return;
        }
        SaveAsync(this, *_trackedData, _trackedDataPath).Forget();
    }

    // Writes before returning, which Dispose needs because it clears the map straight afterwards.
    // Exceptions are logged and not passed on, so that clearing still happens.
    void SaveTrackedDataSync() {
        if (!CanSave()) {
            return;
        }
        try {
            const TrackedMap copy = *_trackedData;
            auto text = Utils::JsonConvertCustom::SerializeObject(copy);
            // No text means no write, leaving the existing file as it was.
            if (text) {
                Platform::Files::WriteAllText(FileManager::GetFullPath(_trackedDataPath), *text);
            }
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogException(this, e);
        }
    }

    std::optional<TrackedMap> _trackedData;
    TrackedMap _cachedTrackingData;
    std::string _trackedDataPath;

private:
    // The map and path are taken by value, so the coroutine owns them and later changes to the
    // tracked data do not affect a write under way. Cancellation ends it silently; other
    // exceptions are logged, as nobody awaits the task.
    static Platform::Task<> SaveAsync(const DataCacheServiceTracker* self, TrackedMap copy,
                                      std::string path) {
        try {
            auto serialise = Utils::JsonConvertCustom::SerializeObjectAsync(std::move(copy));
            std::optional<std::string> text = co_await serialise;
            if (text) {
                auto write = FileManager::WriteToFile(std::move(path), std::move(*text));
                co_await write;
            }
        } catch (const Platform::OperationCanceledException&) {
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(
                self, fmt::format("SaveTrackedDataAsync exception: {0}", Platform::DescribeException(e)));
        }
    }
};

// The single-key tracking cache (key 0).
template <class TData>
class SingleDataCacheServiceTracker : public DataCacheServiceTracker<int, TData> {
    using Base = DataCacheServiceBase<int, TData>;
    using Tracker = DataCacheServiceTracker<int, TData>;

public:
    explicit SingleDataCacheServiceTracker(std::string trackedDataPath)
        : Tracker(std::move(trackedDataPath)) {}

    void GetCachedData(typename Base::SuccessCallback success, typename Base::ErrorCallback error) {
        Base::GetCachedData(_defaultKeyObject, std::move(success), std::move(error));
    }
    void GetCachedData(const SingleDataCacheDTO<TData>& dto) { GetCachedData(dto.OnSuccess, dto.OnError); }
    // The event-manager argument of the original form is not used.
    void Initialize(std::string dataUpdateEndpoint,
                    const std::optional<SingleDataCacheDTO<TData>>& preCacheDTO) {
        // Passing nullopt keeps the tracker from wrapping a callback, so ResetUntrackedCount is
        // not called on this path. The cache has been emptied by the time the read below runs, so
        // that read needs a fetch.
        Tracker::Initialize(std::move(dataUpdateEndpoint), std::nullopt);
        if (preCacheDTO) {
            GetCachedData(*preCacheDTO);
        }
    }

private:
    int _defaultKeyObject = 0;
};

} // namespace VIDazedize::Managers::DataCache
