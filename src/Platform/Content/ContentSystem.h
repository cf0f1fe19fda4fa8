#pragma once

#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Content {

// The loaded form of a sound event, mixer or text for which no loader is registered: the bundle's bytes.
class RawAsset : public Object {
public:
    RawAsset(std::string key, EntryKind kind, std::string bytes)
        : Key(std::move(key)), Kind(kind), Bytes(std::move(bytes)) {}
    std::string TypeName() const override { return "Platform.Content.RawAsset"; }

    std::string Key;
    EntryKind Kind;
    std::string Bytes;
};

enum class OperationStatus { None, Succeeded, Failed };

// One asynchronous operation of the content system (a load, a size query, a download). It never completes
// inside the call that made it: at the earliest on the next frame. Main thread only.
class ContentOperation {
public:
    bool IsDone() const noexcept { return _done; }
    // None while running (and for a released operation), then Succeeded or Failed.
    OperationStatus Status() const noexcept { return _status; }
    // 0 to 1; 1 once done.
    float PercentComplete() const noexcept { return _done ? 1.0f : _percent; }
    // A load's asset (empty when it found nothing), a size query's std::int64_t byte count, nothing for a
    // download.
    const Value& Result() const noexcept { return _result; }
    // Why it failed; null otherwise.
    std::exception_ptr Error() const noexcept { return _error; }
    // Completes with Result() once done; never faults (a failure is Status() and Error()).
    Task<Value> Completion() const { return _completion; }
    // Drops the result; the operation stays done.
    void Release();
    bool IsReleased() const noexcept { return _released; }

    // --- used by ContentSystem
    void SetPercent(float percent) noexcept { _percent = percent; }
    void Finish(OperationStatus status, Value result, std::exception_ptr error);
    void SetCompletion(Task<Value> completion) { _completion = std::move(completion); }

private:
    bool _done = false;
    bool _released = false;
    OperationStatus _status = OperationStatus::None;
    float _percent = 0;
    Value _result;
    std::exception_ptr _error;
    Task<Value> _completion;
};

using OperationPtr = std::shared_ptr<ContentOperation>;

// Where the drawing backend finds a sprite's picture: a PNG file and, for a sheet sprite, its area.
struct PictureSource {
    std::string path;
    bool hasArea = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The stand-in for the engine's addressable-content system: catalogues of entries by key, each entry's
// content in a bundle. The built-in catalogue is packaged and never downloaded; remote catalogues and their
// bundles come over HTTPS (loopback http for the local stand-in) from under the catalogue's own folder.
// A remote bundle is checked against its size and SHA-256 before it is kept in the bundle cache (a folder
// of the persistent-data folder); a bundle that misses either fails its download and leaves no file.
//
// Process-wide; every operation is main-thread only and completes on a later frame. Operations that fail
// report to the exception handler (when set) besides their own status.
class ContentSystem {
public:
    static constexpr const char* BuiltInCatalogue = "Content/BuiltIn.json";
    static constexpr const char* CacheFolderName = "ContentCache";

    // The bytes of another bundle of the entry's catalogue, by its name (a sound event's clips); throws
    // ContentException when the catalogue has no such bundle or it is not downloaded.
    using BundleReader = std::function<std::string(std::string_view bundleName)>;
    // A loader turns an entry's bytes into the object a load yields.
    using Loader =
        std::function<Value(const Entry& entry, const std::string& bytes, const BundleReader& readBundle)>;
    enum class LoadAs { Object, Sprite };

    // Reads and registers the packaged catalogue (first of all). Completes on the next frame; faults with
    // ContentException or IOException when the file is missing or unreadable.
    static Task<std::shared_ptr<const Catalogue>>
    InitializeAsync(std::string packagedPath = BuiltInCatalogue);
    // Fetches the catalogue file at the URL, parses it as a remote catalogue and registers it after those
    // before. Faults when the URL is no allowed content address, the request fails or the file is unreadable.
    static Task<std::shared_ptr<const Catalogue>> LoadCatalogueAsync(std::string url);

    // Registers a catalogue already read (tools and benchmarks build theirs in memory).
    static void Register(std::shared_ptr<const Catalogue> catalogue);
    // The registered catalogues, in registration order.
    static std::vector<std::shared_ptr<const Catalogue>> Catalogues();
    // The first registered entry under the key, for any kind; null when none. Allocates nothing.
    static const Entry* Locate(std::string_view key);
    // Every registered entry whose key is the text or that has it as a label, with its catalogue.
    static std::vector<std::pair<std::shared_ptr<const Catalogue>, const Entry*>>
    LocateAll(std::string_view keyOrLabel);

    // Loads one asset: a template yields its builder key (std::string), a sprite, sheet or texture its key
    // (the picture is found through FindPicture), "Sheet[name]" or "Sheet[3]" a sheet's sprite by name or
    // index, anything else what its kind's loader makes of the bytes (a RawAsset without one). A remote
    // bundle not cached yet is downloaded first. An unknown key or missing content: Failed, empty result.
    static OperationPtr LoadAsync(std::string key, LoadAs as);
    // The bytes still to download for the catalogue's bundles (0 for a packaged catalogue).
    static OperationPtr GetDownloadSizeAsync(const std::shared_ptr<const Catalogue>& catalogue);
    // Downloads and caches every bundle of the catalogue not cached yet; its percentage counts bundles.
    static OperationPtr DownloadDependenciesAsync(const std::shared_ptr<const Catalogue>& catalogue);
    // Deletes every cached bundle not used within the last `maxAgeSeconds` seconds.
    static void ClearCache(double maxAgeSeconds);
    static std::string CacheFolder();

    // The picture of a sprite, texture, sheet or sheet sprite key that is packaged or cached; none else.
    static std::optional<PictureSource> FindPicture(std::string_view key);

    static void RegisterLoader(EntryKind kind, Loader loader);
    static void UnregisterLoader(EntryKind kind);
    // Told of every failure of an operation (the global exception hook); empty: none.
    static void SetExceptionHandler(std::function<void(const std::exception_ptr&)> handler);

    // No catalogue, loader, handler or download left (the cache folder stays).
    static void ResetForTests();
};

} // namespace Platform::Content
