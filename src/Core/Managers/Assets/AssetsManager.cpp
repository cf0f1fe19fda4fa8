/*
 * Brings game content up in stages and then answers bus requests for single assets by key. The
 * built-in and the remote catalogues load independently, and the later of the two opens the gate
 * in DownloadAssets. From there the work runs in static coroutines: an optional size question, the
 * core pass, then the preload beside the delayed pass. The coroutines hold the manager weakly and
 * check it again after their waits, because it can be disposed at any of them. Progress and
 * results are published through reactive properties, while loads, handles and caches belong to the
 * assets service.
 */
#include "Core/Managers/Assets/AssetsManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Assets/AssetsService/AddressablesAssetsService.h"
#include "Core/Managers/Assets/AssetsService/AssetsHandlerService.h"
#include "Core/Managers/Assets/AssetsService/RemoteAssetsService.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/NativeDialog.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

#include <cstdint>

namespace VIDazedize::Managers::Assets {

using Events::CoreEvents;
using Platform::Content::OperationStatus;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

// Logged where a coroutine resumes and finds its manager gone or disposed; the work then ends
// quietly instead of reporting an error.
constexpr const char* DisposedLine = "[Error] Await return after manager disposed";
constexpr const char* AudioHandlerName = "VIDazedize.Managers.Assets.AudioAssetsHandlerService";

using VIDazedize::Managers::Bus;

std::string Now() {
    return fmt::format("{0}", Platform::Time::time());
}

} // namespace

AssetsManager::AssetsManager()
    : _assetsService(std::make_shared<AddressablesAssetsService>(false)),
      _assetsHandlerServices(
          std::make_unique<std::map<std::string, std::shared_ptr<AssetsHandlerService>>>()),
      _assetsServiceReady(std::make_unique<ReactiveProperty<bool>>(false)) {
    // This property is made in the constructor, unlike the others, so the service status exists as
    // false before Initialize has run.
    _assetsServiceReady->SetReactiveEvents(
        std::string(CoreEvents::Assets::Trigger_OnAssetsServiceStatusChanged.Text()),
        std::string(CoreEvents::Assets::Request_GetAssetsServiceStatus.Text()));
}

AssetsManager::~AssetsManager() = default;

// Needs the manager to be owned by a shared_ptr already, so it can't be used in the constructor.
// The cast turns the base pointer from shared_from_this back into this class.
std::shared_ptr<AssetsManager> AssetsManager::Self() {
    return std::static_pointer_cast<AssetsManager>(shared_from_this());
}

// "A.B.C" has its last dot at index 3, so the text from index 4, "C", is returned. A key without a
// dot comes back unchanged, and one that ends in a dot gives an empty string.
std::string AssetsManager::ShortKey(const std::string& key) {
    size_t dot = key.rfind('.');
    return dot == std::string::npos ? key : key.substr(dot + 1);
}

// ---- start-up

void AssetsManager::Initialize() {
    CustomLogger::Log(this, "[AssetManager]Initialize " + Now());
    _settings = Bus().Request<std::shared_ptr<Settings::AssetsManagerSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetAssetsManagerSettings);
    // Missing settings are reported as error 0, yet start-up goes on with a default object,
    // because later steps read _settings without a null check.
    if (!_settings) {
        CustomLogger::LogError(this, "Request_GetAssetsManagerSettings failed");
        OnInitializeError(0, ManagerErrorTypes::Settings);
        _settings = std::make_shared<Settings::AssetsManagerSettingsBase>();
    }
    const auto make = [](bool value, EventKey trigger, EventKey request) {
        auto property = std::make_unique<ReactiveProperty<bool>>(value);
        property->SetReactiveEvents(std::string(trigger.Text()), std::string(request.Text()));
        return property;
    };
    // The progress and result properties have to exist before the service is started below, since
    // its callbacks lead to the passes and the preload, which set them without checking for null.
    _downloadProgress = std::make_unique<ReactiveProperty<float>>(0.0f);
    _downloadProgress->SetReactiveEvents(
        std::string(CoreEvents::Assets::Trigger_OnDownloadProgressPercentageChanged.Text()),
        std::string(CoreEvents::Assets::Request_GetDownloadProgressPercentage.Text()));
    _coreAssetsDownloaded = make(false, CoreEvents::Assets::Trigger_OnAssetsFinishedDownloadingChanged,
                                 CoreEvents::Assets::Request_GetAssetsFinishedDownloading);
    _delayedAssetsDownloaded =
        make(false, CoreEvents::Assets::Trigger_OnDelayedAssetsFinishedDownloadingChanged,
             CoreEvents::Assets::Request_GetDelayedAssetsFinishedDownloading);
    _assetsPreloaded = make(false, CoreEvents::Assets::Trigger_OnAssetsFinishedPreloadingChanged,
                            CoreEvents::Assets::Request_GetAssetsFinishedPreloading);

    // The callbacks hold the manager weakly: the service keeps itself alive while it initialises,
    // and a strong pointer here would keep the manager alive along with it. A callback that comes
    // too late does nothing.
    std::weak_ptr<AssetsManager> weakSelf = Self();
    // The service calls the first callback and then the second once the built-in catalogue is in:
    // the first starts the remote catalogues, the second sets the built-in half of the gate. The
    // third reports error 3.
    _assetsService->Initialize(
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->AssetServiceInitialised();
            }
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->InitialAssetBundlesLoaded();
            }
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->OnInitializeError(3, ManagerErrorTypes::Default);
            }
        });
}

void AssetsManager::AssetServiceInitialised() {
    _remoteAssetsService = std::make_shared<RemoteAssetsService>(_assetsService, _settings);
    // Subscribed before the locations are asked for, so that a result that comes at once isn't
    // missed.
    _remoteAssetsService->RemoteCataloguesFinishedLoading.Subscribe(
        Platform::Event<bool>::Handler::Bind(this, &AssetsManager::RemoteAssetSourcesLoaded));
    _remoteAssetsService->GetRemoteAssetLocations(_settings->RemoteAssetLocationURL);
}

// Sets the built-in half of the gate. DownloadAssets is called from both halves because either may
// arrive last.
void AssetsManager::InitialAssetBundlesLoaded() {
    CustomLogger::Log(this, "[AssetManager]InitialAssetBundlesLoaded " + Now());
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                  std::string("Assets Manager InitialAssetBundlesLoaded"));
    _initialAssetBundlesLoaded = true;
    DownloadAssets();
}

void AssetsManager::RemoteAssetSourcesLoaded(bool success) {
    CustomLogger::Log(this, "[AssetManager]RemoteAssetSourcesLoaded " + Now());
    // The subscription is dropped at the first report, so one catalogue round counts once and
    // can't start the downloads again.
    if (_remoteAssetsService) {
        _remoteAssetsService->RemoteCataloguesFinishedLoading.Unsubscribe(
            Platform::Event<bool>::Handler::Bind(this, &AssetsManager::RemoteAssetSourcesLoaded));
    }
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                  std::string("Assets Manager RemoteAssetSourcesLoaded"));
    if (success) {
        _remoteAssetSourcesLoaded = true;
        DownloadAssets();
    } else {
        // With the remote flag still false the gate in DownloadAssets stays shut, so no download
        // pass follows this error.
        OnInitializeError(1, ManagerErrorTypes::Default);
    }
}

void AssetsManager::DownloadAssets() {
    CustomLogger::Log(this, fmt::format("[AssetManager]DownloadAssets _remoteAssetSourcesLoaded:{0}, "
                                        "_initialAssetBundlesLoaded:{1} ",
                                        _remoteAssetSourcesLoaded, _initialAssetBundlesLoaded));
    // The first of the two callers returns here and the second goes on. If the built-in half
    // arrives first, the flags are false and true; the remote half then makes both true and the
    // downloads start.
    if (!_remoteAssetSourcesLoaded || !_initialAssetBundlesLoaded) {
        return;
    }
    // Ready means that the catalogues are known, not that content has been downloaded: the passes
    // start only after this.
    _assetsServiceReady->SetValue(true);
    CustomLogger::Log(this, "[AssetManager]DownloadAssets " + Now());
    // Dispose resets this map, so null here means that the manager was disposed before the
    // catalogues were in.
    if (!_assetsHandlerServices) {
        CustomLogger::LogError(this, "[AssetManager] assetsHandlerServices is null");
        return;
    }
    (*_assetsHandlerServices)[AudioHandlerName] = std::make_shared<AudioAssetsHandlerService>();
    // Both branches start a coroutine and return at once. The size check starts
    // DownloadAssetsAsync itself when there is nothing to ask or the player agrees.
    if (_settings->AskUserAboutDownloadSize) {
        CheckDownloadSizeAsync(Self()).Forget();
    } else {
        DownloadAssetsAsync(Self()).Forget();
    }
}

// Adds up the outstanding download sizes and asks the player before any bytes are fetched. A
// refusal, a failed dialog and a failed size check all end in error 2, and no download starts.
Platform::Task<> AssetsManager::CheckDownloadSizeAsync(std::weak_ptr<AssetsManager> weakSelf) {
    try {
        std::vector<AddressablesAssetsService::Handle> sizes;
        if (auto self = weakSelf.lock()) {
            // The Delayed priority also covers Core catalogues, so the question is asked once for
            // everything that both passes will fetch.
            sizes = self->_assetsService->GetDownloadSizeAsync(AssetBundleDownloadPriorities::Delayed);
        }
        std::int64_t total = 0;
        for (auto& size : sizes) {
            // The list has one slot per catalogue, and those the pass doesn't select are null.
            if (!size) {
                continue;
            }
            auto completion = size->Completion();
            Platform::Value value = co_await completion;
            std::int64_t bytes = 0;
            // A result that holds no 64-bit integer adds nothing. Sizes of 300 and 200 with one
            // unreadable result give a total of 500.
            if (value.TryGet(bytes)) {
                total += bytes;
            }
        }
        // The manager is looked up only after the waits, so waiting for sizes doesn't keep it
        // alive.
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            CustomLogger::Log(typeid(AssetsManager), DisposedLine);
            co_return;
        }
        // Nothing is left to download, so the player isn't asked and the passes start directly.
        if (total < 1) {
            DownloadAssetsAsync(self).Forget();
            co_return;
        }
        int answer = -1;
        try {
            auto alert = Platform::NativeDialog::Current()->ShowTwoButtonAlert(
                "Download Content",
                fmt::format(
                    "In order to continue, the app needs to download {0} bytes of content.\nContinue?",
                    total),
                "Yes", "No");
            // Answer 0 starts the download and answer 1 counts as a refusal, matching the order of
            // the two button texts.
            answer = co_await alert;
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation is caught ahead of the general handler so that it leaves the coroutine
            // as a cancellation and isn't taken for a refusal.
            throw;
        } catch (const std::exception&) {
            answer = 1;
        }
        // From here on the manager is held strongly across the dialog, so it can't be gone, but it
        // may have been disposed while the player was deciding.
        if (self->IsDisposed()) {
            CustomLogger::Log(self.get(), DisposedLine);
            co_return;
        }
        if (answer == 0) {
            DownloadAssetsAsync(self).Forget();
        } else if (answer == 1) {
            self->OnInitializeError(2, ManagerErrorTypes::Default);
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(typeid(AssetsManager), fmt::format("CheckDownloadSizeAsync exception: {0}",
                                                                  Platform::DescribeException(e)));
        if (auto self = weakSelf.lock(); self && !self->IsDisposed()) {
            self->OnInitializeError(2, ManagerErrorTypes::Default);
        }
    }
}

// Runs the core pass to its end, starts the preload without waiting for it, and then runs the
// delayed pass. The preload completes the manager, so dependants don't wait for delayed content. A
// failed pass sets its flag and returns normally, so the preload follows a failed core pass too.
Platform::Task<> AssetsManager::DownloadAssetsAsync(std::weak_ptr<AssetsManager> weakSelf) {
    try {
        auto core = DownloadDependenciesAsync(weakSelf, AssetBundleDownloadPriorities::Core);
        co_await core;
        {
            // This block lets go of the strong pointer before the delayed pass is awaited, so that
            // a long download doesn't keep the manager alive.
            auto self = weakSelf.lock();
            if (!self || self->IsDisposed()) {
                co_return;
            }
            CustomLogger::Log(self.get(), "[AssetManager]DownloadDependenciesAsync Core " + Now());
            self->_assetsService->ManagePreLoadAssets(Core::GameGlobalsBase::ScreenNames::ScreensToPreload(),
                                                      [weakSelf] {
                                                          if (auto manager = weakSelf.lock()) {
                                                              manager->AssetsFinishedPreloading();
                                                          }
                                                      });
        }
        auto delayed = DownloadDependenciesAsync(weakSelf, AssetBundleDownloadPriorities::Delayed);
        co_await delayed;
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            CustomLogger::Log(typeid(AssetsManager), DisposedLine);
            co_return;
        }
        // The cache is cleared only when both passes have ended, so the clearing doesn't run
        // beside them.
        if (self->_settings->ClearAddressablesCacheEnabled) {
            self->ClearCache();
        }
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                      std::string(Events::CoreAnalyticEvents::InitialAppLoad::AssetsDownloaded));
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(typeid(AssetsManager), fmt::format("DownloadAssetsAsync exception: {0}",
                                                                  Platform::DescribeException(e)));
        // As after a failed pass: the manager still completes, dependants find missing assets empty.
        if (auto self = weakSelf.lock(); self && !self->IsDisposed()) {
            // The preload may already have completed the manager by now; the check in
            // OnInitializeComplete makes a second call harmless.
            self->OnInitializeComplete();
        }
    }
}

// Starts the downloads of one priority and polls them once per frame until all are done, the token
// is cancelled or the manager is gone. Only the core pass publishes progress; each pass sets its
// own finished flag.
Platform::Task<> AssetsManager::DownloadDependenciesAsync(std::weak_ptr<AssetsManager> weakSelf,
                                                          AssetBundleDownloadPriorities priority) {
    std::vector<AddressablesAssetsService::Handle> handles;
    Platform::CancellationToken token;
    {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        handles = self->_assetsService->DownloadDependenciesAsync(priority);
        token = self->ManagerCancellationToken();
    }
    // One rate per catalogue slot. A null slot stays at 0 but still counts in the mean: with two
    // slots, one of them null and the other at 0.8, the progress shown is 0.4.
    std::vector<float> rates(handles.size(), 0.0f);
    bool unfinished = true;
    bool cancelled = false;
    while (unfinished && !token.IsCancellationRequested()) {
        // Assumed finished until a running handle says otherwise. The frame wait below still
        // follows the last check, so even a pass with nothing to fetch takes a frame unless it is
        // cancelled first.
        unfinished = false;
        {
            // The strong pointer lives only for this block, so it isn't held during the frame
            // wait.
            auto self = weakSelf.lock();
            if (!self) {
                co_return;
            }
            for (size_t i = 0; i < handles.size(); ++i) {
                if (handles[i] && !handles[i]->IsDone()) {
                    unfinished = true;
                    rates[i] = handles[i]->PercentComplete();
                }
            }
            if (priority == AssetBundleDownloadPriorities::Core && !rates.empty()) {
                float sum = 0;
                for (float rate : rates) {
                    sum += rate;
                }
                self->_downloadProgress->SetValue(sum / static_cast<float>(rates.size()));
            }
        }
        try {
            auto frame = Platform::NextFrame(token);
            co_await frame;
        } catch (const Platform::OperationCanceledException&) {
            // The cancellation is only noted here, so that the disposal checks below can end the
            // pass with a log line instead of an exception.
            cancelled = true;
        }
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            CustomLogger::Log(typeid(AssetsManager), DisposedLine);
            co_return;
        }
        if (cancelled) {
            break;
        }
    }
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    if (cancelled || token.IsCancellationRequested()) {
        // Disposed mid-download (a restart, the game closing): told, but no error.
        CustomLogger::Log(self.get(), "Failed to download assets. Manager got disposed.");
        co_return;
    }
    bool failed = false;
    for (const auto& handle : handles) {
        // Null slots are skipped, since a catalogue outside this pass has no status to judge. One
        // failed handle is enough to fail the whole pass.
        if (handle && handle->Status() != OperationStatus::Succeeded) {
            failed = true;
        }
    }
    if (failed) {
        CustomLogger::LogError(self.get(), "Failed to download assets.");
        (priority == AssetBundleDownloadPriorities::Core ? self->_coreAssetsDownloaded
                                                         : self->_delayedAssetsDownloaded)
            ->SetValue(false);
    } else if (priority == AssetBundleDownloadPriorities::Delayed) {
        self->_delayedAssetsDownloaded->SetValue(true);
    } else {
        // A handle's rate isn't read again once it is done, so the mean can stop short: last
        // readings of 0.9 and 0.8 leave 0.85. Success therefore sets the full value itself, before
        // the finished flag tells listeners to look.
        self->_downloadProgress->SetValue(1.0f);
        self->_coreAssetsDownloaded->SetValue(true);
    }
}

// Called by the service when the preload ends, also when some of its assets failed. The flag is
// set before completion, so whoever completion lets go on finds it true.
void AssetsManager::AssetsFinishedPreloading() {
    CustomLogger::Log(this, "[AssetManager]AssetsFinishedPreloading " + Now());
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string("Assets Finished Preloading"));
    _assetsPreloaded->SetValue(true);
    OnInitializeComplete();
}

// Completion can come from the end of the preload and from the error path of DownloadAssetsAsync;
// only the first call reaches the base class.
void AssetsManager::OnInitializeComplete() {
    if (IsInitialized()) {
        return;
    }
    BaseManager::OnInitializeComplete();
}

void AssetsManager::ClearCache() {
    if (_showLogs) {
        CustomLogger::Log(this, "ClearCache");
    }
    _assetsService->ClearDependenciesCacheAsync();
}

// ---- loads

Platform::Task<Platform::Value> AssetsManager::AwaitLoadAsset(std::string assetLookupKey, bool asSprite) {
    // Hands back the service's own task, which may already be complete when the asset is cached.
    return _assetsService->LoadAddressableAssetAsync(std::move(assetLookupKey),
                                                     asSprite ? AddressablesAssetsService::AssetType::Sprite
                                                              : AddressablesAssetsService::AssetType::Object);
}

void AssetsManager::GetAssetAsync(std::string assetLookupKey, bool asSprite, LoadCallback callback) {
    RunGetAssetAsync(Self(), std::move(assetLookupKey), asSprite, std::move(callback)).Forget();
}

// Loads one asset and passes it to the callback. An empty result is logged and still delivered,
// while an exception is logged and the callback isn't called. A disposed manager delivers nothing.
Platform::Task<> AssetsManager::RunGetAssetAsync(std::weak_ptr<AssetsManager> weakSelf, std::string key,
                                                 bool asSprite, LoadCallback callback) {
    Platform::Value asset;
    try {
        Platform::Task<Platform::Value> load;
        if (auto self = weakSelf.lock()) {
            load = self->AwaitLoadAsset(key, asSprite);
        } else {
            co_return;
        }
        try {
            asset = co_await load;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            CustomLogger::LogError(typeid(AssetsManager), fmt::format("Asset {0} not found. Exception: {1}",
                                                                      key, Platform::DescribeException(e)));
            // Logged here because the key is at hand, then passed to the outer handler, which
            // skips the callback and ends the coroutine.
            throw;
        }
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            CustomLogger::Log(typeid(AssetsManager), DisposedLine);
            co_return;
        }
        if (!asset.HasValue()) {
            CustomLogger::LogError(self.get(), "Asset " + key + " not found.");
        }
        // Checked only after the load, so a request without a callback still leaves the asset in
        // the service for later requests.
        if (!callback) {
            CustomLogger::LogError(self.get(), "No callback set");
            co_return;
        }
        // An exception thrown by the callback is caught below and logged as a failure of this
        // request.
        callback(asset);
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(typeid(AssetsManager),
                               fmt::format("GetAssetAsync exception: {0}", Platform::DescribeException(e)));
    }
}

// ---- bus

void AssetsManager::RegisterEvents() {
    // The two callback requests answer at once and deliver later, the two Async requests answer
    // with a task to await, and availability is answered directly. Release is a plain event
    // without an answer.
    RegisterEventDTOs({ListenerEventDTO(std::string(CoreEvents::Assets::Trigger_ReleaseAsset.Text()),
                                        EventListener::Bind(this, &AssetsManager::ReleaseAsset))},
                      {EventDTO(std::string(CoreEvents::Assets::Request_LoadAssetByKeyCallback.Text()),
                                RequestHandler::Bind(this, &AssetsManager::LoadAssetAsyncByKey)),
                       EventDTO(std::string(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback.Text()),
                                RequestHandler::Bind(this, &AssetsManager::LoadSpriteAssetAsyncByKey)),
                       EventDTO(std::string(CoreEvents::Assets::Request_LoadAssetByKeyAsync.Text()),
                                RequestHandler::Bind(this, &AssetsManager::LoadAssetByKeyAsync)),
                       EventDTO(std::string(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync.Text()),
                                RequestHandler::Bind(this, &AssetsManager::AwaitLoadSpriteAssetByKey)),
                       EventDTO(std::string(CoreEvents::Assets::Request_IsAssetAvailable.Text()),
                                RequestHandler::Bind(this, &AssetsManager::IsAssetAvailable))});
}

Platform::Value AssetsManager::LoadAssetAsyncByKey(const Platform::ArgsPtr& args) {
    auto key = Extensions::GetNextArg<std::string>(args);
    // The arguments are read in order, and reading the last one also disposes of the list, so the
    // key has to be taken first.
    auto callback = Extensions::GetNextArgAndDispose<LoadCallback>(args);
    GetAssetAsync(ShortKey(key), false, std::move(callback));
    // The 1 only says that the request was taken; the asset, or its absence, reaches the callback.
    return Platform::Value(1);
}

Platform::Value AssetsManager::LoadSpriteAssetAsyncByKey(const Platform::ArgsPtr& args) {
    auto key = Extensions::GetNextArg<std::string>(args);
    auto callback = Extensions::GetNextArgAndDispose<LoadCallback>(args);
    GetAssetAsync(ShortKey(key), true, std::move(callback));
    return Platform::Value(1);
}

Platform::Value AssetsManager::LoadAssetByKeyAsync(const Platform::ArgsPtr& args) {
    auto key = Extensions::GetNextArgAndDispose<std::string>(args);
    // Without a key the answer is an empty value and holds no task.
    if (key.empty()) {
        CustomLogger::LogError(this, "Asset key is null");
        return Platform::Value();
    }
    // The value wraps the task, not the asset, so the requester takes the task out and awaits it.
    return Platform::Value(AwaitLoadAsset(ShortKey(key), false));
}

Platform::Value AssetsManager::AwaitLoadSpriteAssetByKey(const Platform::ArgsPtr& args) {
    auto key = Extensions::GetNextArgAndDispose<std::string>(args);
    if (key.empty()) {
        // An empty key still gets a task, already completed with an empty value, so the requester
        // can await it as usual.
        return Platform::Value(Platform::Task<Platform::Value>::FromResult(Platform::Value()));
    }
    return Platform::Value(AwaitLoadAsset(ShortKey(key), true));
}

// Asked often (every image, sound and theme check): the key is read in place, nothing is allocated.
Platform::Value AssetsManager::IsAssetAvailable(const Platform::ArgsPtr& args) {
    // A missing argument, or a first argument that isn't a string, leaves the key null and makes
    // the answer false.
    const std::string* key = args && args->Length() > 0 ? args->Items()[0].Peek<std::string>() : nullptr;
    if (args) {
        args->ReleaseCursor();
    }
    // The tests run from left to right, so the content catalogue is searched only with a key and a
    // live service.
    return Platform::Value(key && _assetsService && !_assetsService->IsDisposed() &&
                           _assetsService->IsAssetAvailable(*key));
}

void AssetsManager::ReleaseAsset(const Platform::ArgsPtr& args) {
    auto key = Extensions::GetNextArgAndDispose<std::string>(args);
    if (_assetsService) {
        _assetsService->ReleaseHandle(key);
    }
}

bool AssetsManager::Dispose() {
    // The base class decides whether this call does the work; when it returns false, nothing below
    // runs again.
    if (!BaseManager::Dispose()) {
        return false;
    }
    // Unsubscribed before the service goes, so that a late catalogue report can't reach a disposed
    // manager.
    if (_remoteAssetsService) {
        _remoteAssetsService->RemoteCataloguesFinishedLoading.Unsubscribe(
            Platform::Event<bool>::Handler::Bind(this, &AssetsManager::RemoteAssetSourcesLoaded));
    }
    _assetsService->Dispose();
    // The null map is what DownloadAssets tests for before it registers the audio handler.
    _assetsHandlerServices.reset();
    return true;
}

} // namespace VIDazedize::Managers::Assets
