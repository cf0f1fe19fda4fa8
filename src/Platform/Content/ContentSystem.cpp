/*
 * Finds content by key across the registered catalogues and brings its bundle to a local file,
 * from the package, the cache or the network. LoadAsync and its siblings hand back a
 * ContentOperation and run a coroutine that finishes it; loads and downloads both go through
 * EnsureBundle, which lets later askers wait on a running fetch. Fetched bytes are checked against
 * the catalogue's size and hash before they enter the cache. Catalogues, loaders, the exception
 * handler and running fetches sit in one State behind one mutex, which is not held across a
 * co_await or a callback.
 */
#include "Platform/Content/ContentSystem.h"

#include "Platform/Console/Console.h"
#include "Platform/Content/ContentException.h"
#include "Platform/Content/ContentPaths.h"
#include "Platform/Net/Http.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/TaskState.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

namespace Platform::Content {

namespace {

// [SECTION] registry state
struct State {
    // Guards the four members below. It is not recursive, so code holding it must not call a
    // function that takes it again.
    std::mutex lock;
    std::vector<std::shared_ptr<const Catalogue>> catalogues;
    std::map<EntryKind, ContentSystem::Loader> loaders;
    std::function<void(const std::exception_ptr&)> handler;
    // Bundles being fetched, by cache path: a second asker waits for the first fetch.
    std::map<std::string, Task<std::string>> downloads;
};

State& S() {
    static State state;
    return state;
}

// Copies the handler and calls it after the lock is gone, so the handler may itself call
// ContentSystem functions that lock. Without a handler the error stays only in the operation.
void Report(const std::exception_ptr& error) {
    std::function<void(const std::exception_ptr&)> handler;
    {
        std::lock_guard guard(S().lock);
        handler = S().handler;
    }
    if (handler) {
        handler(error);
    }
}

// A failed operation: its status, then the exception hook, except for a cancellation, which is passed on
// as one (never reported as a failure).
void FailOperation(ContentOperation& operation, const std::exception_ptr& error) {
    operation.Finish(OperationStatus::Failed, Value(), error);
    if (Detail::IsCancellation(error)) {
        std::rethrow_exception(error);
    }
    Report(error);
}

void Register(std::shared_ptr<const Catalogue> catalogue) {
    std::lock_guard guard(S().lock);
    S().catalogues.push_back(std::move(catalogue));
}

// [SECTION] fetching and the bundle cache
// A catalogue is a list of entries; a bundle is fetched for its stated size.
constexpr size_t MaxCatalogueBytes = 4u * 1024u * 1024u;

Task<std::string> Fetch(std::string url, size_t maxBytes) {
    auto request = WebRequest::Get(url);
    request->SetTimeout(60);
    request->SetMaxResponseBytes(maxBytes);
    request->SendWebRequest();
    auto done = WaitUntil([request] { return request->isDone(); });
    co_await done;
    // Only a plain 200 counts; a 204 or 206, for example, would not bring the whole body.
    if (request->result() != WebRequestResult::Success || request->responseCode() != 200) {
        throw ContentException("The content at " + Http::UrlForLog(url) +
                               " could not be fetched: " + request->error());
    }
    co_return request->TakeText();
}

// Maps a bundle to its cache file. The name starts with 16 digits of the hash, so a bundle
// republished with other bytes gets another file and the old copy is not taken for it. Expects a
// remote bundle, whose hash Parse has checked for form; a packaged one may have none.
std::string CachePathOf(const Catalogue& catalogue, const Bundle& bundle) {
    std::string folder = ContentSystem::CacheFolder();
    std::string name;
    try {
        // The hash first: a name from outside never makes it "." or ".." or hidden.
        name = Files::SafeFileName(bundle.sha256.substr(0, 16) + "-" + catalogue.Id() + "_" + bundle.name);
    } catch (const std::exception&) {
        throw ContentException("Bundle " + bundle.name + " has no usable cache name");
    }
    std::string path = Files::Combine(folder, name);
    if (!Files::IsInside(folder, path)) {
        throw ContentException("Bundle " + bundle.name + " would be cached outside the cache folder");
    }
    return path;
}

// Bundles are bytes, not text: read and written as they are.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentException("A content file could not be read");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A whole-file write: a temporary beside the target, renamed over it once complete.
void WriteBytesAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out errors from bytes still in the buffer, such as a
        // full disk.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw ContentException("A bundle could not be written to the cache");
        }
    }
    std::error_code error;
    // The block above has closed the stream, which matters on Windows, where an open file usually
    // cannot be renamed. EnsureBundle takes the file's existence as proof that it is complete, so
    // the target must not appear earlier.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw ContentException("A bundle could not be written to the cache");
    }
}

// Moves the write time to now, so ClearCache counts the age from the last use through EnsureBundle
// and not from the download. A failure is ignored: the file then merely looks older.
void Touch(const std::string& path) {
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
}

bool IsCached(const Catalogue& catalogue, const Bundle& bundle) {
    return !catalogue.IsRemote() || Files::Exists(CachePathOf(catalogue, bundle));
}

// A bundle read for a loader, outside the download pass: only what is packaged or already cached.
std::string ReadSiblingBundle(const Catalogue& catalogue, std::string_view name) {
    for (const auto& bundle : catalogue.Bundles()) {
        if (bundle.name != name) {
            continue;
        }
        if (!catalogue.IsRemote()) {
            return ReadBytes(PackagedAssets::PathOf(bundle.path));
        }
        const std::string path = CachePathOf(catalogue, bundle);
        if (!Files::Exists(path)) {
            throw ContentException("The bundle " + bundle.name + " is not downloaded");
        }
        return ReadBytes(path);
    }
    throw ContentException("The catalogue " + catalogue.Id() + " has no bundle " + std::string(name));
}

Task<std::string> Download(std::shared_ptr<const Catalogue> catalogue, Bundle bundle, std::string cachePath) {
    std::string url = ContentPaths::Join(catalogue->Origin(), bundle.path);
    // One byte past the stated size is enough to tell a bundle that does not match.
    auto fetch = Fetch(url, bundle.size >= 0 ? static_cast<size_t>(bundle.size) + 1 : 0);
    std::string bytes = co_await fetch;
    // The cheap size comparison runs first and spares the hashing when it fails. For a stated size
    // of 1000 the fetch limit is 1001, so a body that is too long cannot pass as a match.
    if (static_cast<std::int64_t>(bytes.size()) != bundle.size || Crypto::Sha256Hex(bytes) != bundle.sha256) {
        throw ContentException("Bundle " + bundle.name + " does not match its size and hash");
    }
    Files::CreateDirectory(ContentSystem::CacheFolder());
    WriteBytesAtomically(cachePath, bytes);
    co_return cachePath;
}

// The local file of the bundle: packaged, cached, or fetched now.
Task<std::string> EnsureBundle(std::shared_ptr<const Catalogue> catalogue, int index) {
    // The reference stays valid across the waits because this coroutine owns a share of the
    // catalogue. A template's index of -1 would turn into a huge number, and at() would throw.
    const Bundle& bundle = catalogue->Bundles().at(static_cast<size_t>(index));
    if (!catalogue->IsRemote()) {
        std::string path = PackagedAssets::PathOf(bundle.path);
        if (!Files::Exists(path)) {
            throw ContentException("The packaged bundle " + bundle.path + " is missing");
        }
        co_return path;
    }
    std::string cachePath = CachePathOf(*catalogue, bundle);
    if (Files::Exists(cachePath)) {
        Touch(cachePath);
        co_return cachePath;
    }
    Task<std::string> pending;
    bool started = false;
    {
        std::lock_guard guard(S().lock);
        auto found = S().downloads.find(cachePath);
        if (found != S().downloads.end()) {
            pending = found->second;
        } else {
            started = true;
        }
    }
    if (started) {
        pending = Download(catalogue, bundle, cachePath);
        if (!pending.IsCompleted()) {
            std::lock_guard guard(S().lock);
            S().downloads.emplace(cachePath, pending);
        }
    }
    try {
        std::string path = co_await pending;
        // Only the call that started the fetch removes the entry. It does so after success and
        // after failure alike, so a failed fetch can be tried again by a later call.
        if (started) {
            std::lock_guard guard(S().lock);
            S().downloads.erase(cachePath);
        }
        co_return path;
    } catch (...) {
        if (started) {
            std::lock_guard guard(S().lock);
            S().downloads.erase(cachePath);
        }
        throw;
    }
}

// [SECTION] locating
struct Located {
    // Keeps the catalogue alive, and with it the entry and sprite that the two pointers below
    // refer to.
    std::shared_ptr<const Catalogue> catalogue;
    const Entry* entry = nullptr;
    const SheetSprite* sprite = nullptr;
};

// "Sheet[name]" or "Sheet[3]": the sheet's sprite.
Located LocateFull(std::string_view key) {
    std::lock_guard guard(S().lock);
    for (const auto& catalogue : S().catalogues) {
        // The whole key is tried in the catalogues first, so an entry whose own key ends in ']'
        // wins over the sprite reading.
        if (const Entry* entry = catalogue->Locate(key)) {
            return {catalogue, entry, nullptr};
        }
    }
    size_t open = key.rfind('[');
    if (key.empty() || key.back() != ']' || open == std::string_view::npos || open == 0) {
        return {};
    }
    // For "Icons[3]" the bracket is at 5 and the length is 8, which gives the sheet "Icons" and
    // the inner text "3", one character long.
    std::string_view sheetKey = key.substr(0, open);
    std::string_view inner = key.substr(open + 1, key.size() - open - 2);
    for (const auto& catalogue : S().catalogues) {
        const Entry* sheet = catalogue->Locate(sheetKey);
        if (!sheet || sheet->kind != EntryKind::Sheet) {
            continue;
        }
        // Names go before positions: a sprite called "3" wins over the one at index 3.
        for (const auto& sprite : sheet->sprites) {
            if (sprite.name == inner) {
                return {catalogue, sheet, &sprite};
            }
        }
        size_t index = 0;
        auto [end, error] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        // The whole text must be the number, so "3a" is refused, and so is "-1", as the index is
        // unsigned. Positions count from 0: a sheet of 4 sprites takes 0 to 3.
        if (error == std::errc() && end == inner.data() + inner.size() && !inner.empty() &&
            index < sheet->sprites.size()) {
            return {catalogue, sheet, &sheet->sprites[index]};
        }
        // The first sheet with this key decides; a later catalogue is not asked for the missing
        // sprite.
        return {};
    }
    return {};
}

bool IsPicture(EntryKind kind) {
    return kind == EntryKind::Sprite || kind == EntryKind::Sheet || kind == EntryKind::Texture;
}

// [SECTION] operations
Task<Value> RunLoad(OperationPtr operation, std::string key, ContentSystem::LoadAs as) {
    try {
        auto frame = NextFrame();
        co_await frame;
        Located found = LocateFull(key);
        if (!found.entry) {
            throw ContentException("No content entry is known under the key " + key);
        }
        const Entry& entry = *found.entry;
        Value result;
        if (entry.kind == EntryKind::Template) {
            if (!Templates::Has(entry.builder)) {
                throw ContentException("The template " + key + " names no registered builder");
            }
            result = Value(entry.builder);
        } else if (IsPicture(entry.kind)) {
            auto ensure = EnsureBundle(found.catalogue, entry.bundle);
            co_await ensure;
            // A picture loads as its key: the file is on disk now, and FindPicture turns the key
            // into a path and area.
            result = Value(key);
        } else {
            if (as == ContentSystem::LoadAs::Sprite) {
                throw ContentException("The content " + key + " is no picture");
            }
            auto ensure = EnsureBundle(found.catalogue, entry.bundle);
            std::string path = co_await ensure;
            std::string bytes = ReadBytes(path);
            ContentSystem::Loader loader;
            {
                // The loader is copied so that it runs without the lock, and UnregisterLoader
                // cannot destroy it in the middle of a call.
                std::lock_guard guard(S().lock);
                auto registered = S().loaders.find(entry.kind);
                if (registered != S().loaders.end()) {
                    loader = registered->second;
                }
            }
            const auto catalogue = found.catalogue;
            // Captures the catalogue by shared pointer, so a loader may keep the reader after this
            // coroutine has ended.
            const ContentSystem::BundleReader readBundle = [catalogue](std::string_view name) {
                return ReadSiblingBundle(*catalogue, name);
            };
            result = loader ? loader(entry, bytes, readBundle)
                            : Value(std::make_shared<RawAsset>(entry.key, entry.kind, std::move(bytes)));
        }
        operation->Finish(OperationStatus::Succeeded, std::move(result), nullptr);
    } catch (...) {
        FailOperation(*operation, std::current_exception());
    }
    co_return operation->Result();
}

Task<Value> RunSize(OperationPtr operation, std::shared_ptr<const Catalogue> catalogue) {
    try {
        auto frame = NextFrame();
        co_await frame;
        // Adds up the stated sizes of the bundles not yet in the cache. With sizes 100, 200 and
        // 300 and the second one cached, the total is 400. A null or packaged catalogue gives 0.
        std::int64_t total = 0;
        if (catalogue && catalogue->IsRemote()) {
            for (const auto& bundle : catalogue->Bundles()) {
                if (!IsCached(*catalogue, bundle)) {
                    total += bundle.size;
                }
            }
        }
        operation->Finish(OperationStatus::Succeeded, Value(total), nullptr);
    } catch (...) {
        FailOperation(*operation, std::current_exception());
    }
    co_return operation->Result();
}

Task<Value> RunDownload(OperationPtr operation, std::shared_ptr<const Catalogue> catalogue) {
    std::exception_ptr firstError;
    try {
        auto frame = NextFrame();
        co_await frame;
        std::vector<Task<std::string>> fetches;
        if (catalogue && catalogue->IsRemote()) {
            for (size_t i = 0; i < catalogue->Bundles().size(); ++i) {
                fetches.push_back(EnsureBundle(catalogue, static_cast<int>(i)));
            }
        }
        size_t finished = 0;
        for (auto& fetch : fetches) {
            try {
                co_await fetch;
            } catch (...) {
                // A cancellation ends the loop at once. Any other error is kept while the
                // remaining bundles are still waited for, so one bad bundle does not cost the
                // others.
                if (Detail::IsCancellation(std::current_exception())) {
                    throw;
                }
                if (!firstError) {
                    firstError = std::current_exception();
                }
            }
            ++finished;
            // Failed bundles count as finished: with one of four failing, the steps are still
            // 0.25, 0.5, 0.75 and 1, and the operation fails afterwards. An empty list skips the
            // loop, so the divisor is at least 1.
            operation->SetPercent(static_cast<float>(finished) / static_cast<float>(fetches.size()));
        }
        if (firstError) {
            std::rethrow_exception(firstError);
        }
        operation->Finish(OperationStatus::Succeeded, Value(), nullptr);
    } catch (...) {
        FailOperation(*operation, std::current_exception());
    }
    co_return Value();
}

} // namespace

void ContentOperation::Release() {
    _released = true;
    _result = Value();
    if (_done) {
        _status = OperationStatus::None;
    }
}

// Release does not stop the work. If it came first, the result is dropped here and the status
// becomes None, while the error is kept in either case.
void ContentOperation::Finish(OperationStatus status, Value result, std::exception_ptr error) {
    _done = true;
    _status = _released ? OperationStatus::None : status;
    _result = _released ? Value() : std::move(result);
    _error = std::move(error);
}

Task<std::shared_ptr<const Catalogue>> ContentSystem::InitializeAsync(std::string packagedPath) {
    auto frame = NextFrame();
    co_await frame;
    auto catalogue = std::const_pointer_cast<Catalogue>(
        Catalogue::Parse(PackagedAssets::ReadAllText(packagedPath), false));
    // The origin is set before Register, because from then on other threads may read the catalogue
    // without a lock.
    catalogue->SetOrigin(PackagedAssets::Root());
    Register(catalogue);
    co_return catalogue;
}

Task<std::shared_ptr<const Catalogue>> ContentSystem::LoadCatalogueAsync(std::string url) {
    std::string folder = ContentPaths::FolderOf(url);
    // Checking the folder also covers the bundles, whose URLs Join later builds on it. A query
    // without a slash after the file name is not part of the folder and so is allowed.
    if (!ContentPaths::IsAllowedBase(folder)) {
        throw ContentException("The catalogue address " + Http::UrlForLog(url) + " is not allowed");
    }
    auto fetch = Fetch(url, MaxCatalogueBytes);
    std::string text = co_await fetch;
    auto catalogue = std::const_pointer_cast<Catalogue>(Catalogue::Parse(text, true));
    catalogue->SetOrigin(folder);
    Register(catalogue);
    co_return catalogue;
}

void ContentSystem::Register(std::shared_ptr<const Catalogue> catalogue) {
    // The qualifier picks the free function; a plain Register would call this method again without
    // end.
    Content::Register(std::move(catalogue));
}

std::vector<std::shared_ptr<const Catalogue>> ContentSystem::Catalogues() {
    std::lock_guard guard(S().lock);
    return S().catalogues;
}

// Knows whole keys only, not "Sheet[name]". The bare pointer lasts as long as its catalogue, which
// stays registered until ResetForTests.
const Entry* ContentSystem::Locate(std::string_view key) {
    std::lock_guard guard(S().lock);
    for (const auto& catalogue : S().catalogues) {
        if (const Entry* entry = catalogue->Locate(key)) {
            return entry;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::shared_ptr<const Catalogue>, const Entry*>>
ContentSystem::LocateAll(std::string_view keyOrLabel) {
    std::vector<std::pair<std::shared_ptr<const Catalogue>, const Entry*>> found;
    // Works on a copy of the list, so the lock is free during the search. Each pair carries its
    // catalogue, which keeps the entry alive. A key known to two catalogues appears twice.
    for (const auto& catalogue : Catalogues()) {
        for (const Entry* entry : catalogue->LocateAll(keyOrLabel)) {
            found.emplace_back(catalogue, entry);
        }
    }
    return found;
}

OperationPtr ContentSystem::LoadAsync(std::string key, LoadAs as) {
    auto operation = std::make_shared<ContentOperation>();
    operation->SetCompletion(RunLoad(operation, std::move(key), as));
    return operation;
}

OperationPtr ContentSystem::GetDownloadSizeAsync(const std::shared_ptr<const Catalogue>& catalogue) {
    auto operation = std::make_shared<ContentOperation>();
    operation->SetCompletion(RunSize(operation, catalogue));
    return operation;
}

OperationPtr ContentSystem::DownloadDependenciesAsync(const std::shared_ptr<const Catalogue>& catalogue) {
    auto operation = std::make_shared<ContentOperation>();
    operation->SetCompletion(RunDownload(operation, catalogue));
    return operation;
}

void ContentSystem::ClearCache(double maxAgeSeconds) {
    std::string folder = CacheFolder();
    if (!Files::DirectoryExists(folder)) {
        return;
    }
    auto now = std::filesystem::file_time_type::clock::now();
    auto maxAge = std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
        std::chrono::duration<double>(maxAgeSeconds));
    for (const auto& path : Files::GetFiles(folder)) {
        std::error_code error;
        auto written = std::filesystem::last_write_time(path, error);
        // With a limit of 3600, a file last written 7200 seconds ago goes, while one exactly 3600
        // seconds old stays. A file whose time cannot be read stays too.
        if (!error && now - written > maxAge) {
            std::filesystem::remove(path, error);
        }
    }
}

std::string ContentSystem::CacheFolder() {
    return Files::Combine(Files::persistentDataPath(), CacheFolderName);
}

// Fetches nothing: a remote picture not yet downloaded gives nullopt, the same as an unknown key.
std::optional<PictureSource> ContentSystem::FindPicture(std::string_view key) {
    Located found = LocateFull(key);
    if (!found.entry || !IsPicture(found.entry->kind) || found.entry->bundle < 0) {
        return std::nullopt;
    }
    const Bundle& bundle = found.catalogue->Bundles().at(static_cast<size_t>(found.entry->bundle));
    PictureSource source;
    try {
        source.path = found.catalogue->IsRemote() ? CachePathOf(*found.catalogue, bundle)
                                                  : PackagedAssets::PathOf(bundle.path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!Files::Exists(source.path)) {
        return std::nullopt;
    }
    // Only a "Sheet[...]" key has an area; a plain sheet or sprite key means the whole picture.
    if (found.sprite) {
        source.hasArea = true;
        source.x = found.sprite->x;
        source.y = found.sprite->y;
        source.width = found.sprite->width;
        source.height = found.sprite->height;
    }
    return source;
}

void ContentSystem::RegisterLoader(EntryKind kind, Loader loader) {
    std::lock_guard guard(S().lock);
    S().loaders[kind] = std::move(loader);
}

void ContentSystem::UnregisterLoader(EntryKind kind) {
    std::lock_guard guard(S().lock);
    S().loaders.erase(kind);
}

void ContentSystem::SetExceptionHandler(std::function<void(const std::exception_ptr&)> handler) {
    std::lock_guard guard(S().lock);
    S().handler = std::move(handler);
}

// Clearing the catalogues leaves bare pointers from Locate dangling unless someone still holds the
// catalogue they point into.
void ContentSystem::ResetForTests() {
    std::lock_guard guard(S().lock);
    S().catalogues.clear();
    S().loaders.clear();
    S().handler = nullptr;
    S().downloads.clear();
}

} // namespace Platform::Content
