/*
 * Runs the remote catalogue start-up as a chain of callbacks. Two list requests go out together,
 * each reply is parsed and its usable entries are added to one shared list, and the reply that
 * completes the pair starts the registration of every catalogue collected. A shared countdown then
 * decides when success is raised. Callbacks hold the service weakly, so a reply that arrives after
 * its destruction does nothing.
 */
#include "Core/Managers/Assets/AssetsService/RemoteAssetsService.h"

#include "Core/Core/BuildInfo.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Managers/Assets/AssetsService/AddressablesAssetsService.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/Addressable/AddressableConstants.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Console/Console.h"
#include "Platform/Content/ContentPaths.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

#include <optional>

namespace VIDazedize::Managers::Assets {

using VIDazedize::Utils::CustomLogger;

RemoteAssetsService::RemoteAssetsService(std::shared_ptr<AddressablesAssetsService> assetsService,
                                         std::shared_ptr<Settings::AssetsManagerSettingsBase> settings)
    : _assetsService(std::move(assetsService)), _settings(std::move(settings)) {}

// A leading slash marks a path on the configured backend, so "/lists" gets the backend base
// address in front; other input, including an empty string, is used as it stands. The versions are
// escaped because they become query values.
std::array<std::string, 2> RemoteAssetsService::BuildUrls(const std::string& remoteAssetLocationURL) {
    using Platform::Http::EscapeDataString;
    std::string base =
        !remoteAssetLocationURL.empty() && remoteAssetLocationURL.front() == '/'
            ? Settings::BuildConfiguration::Current().BackendBaseAddress + remoteAssetLocationURL
            : remoteAssetLocationURL;
    const std::string platform = "Android";
    return {base + fmt::format("?libVersion={0}&library=Game&Platform={1}",
                               EscapeDataString(Core::BuildInfo::version()), platform),
            base + fmt::format("?libVersion={0}&library=Core&Platform={1}",
                               EscapeDataString(Core::GameGlobalsBase::CoreVersion), platform)};
}

std::string RemoteAssetsService::CatalogueUrl(const RemoteAssetLocationDTO& location) {
    using TGAddressables::AddressableConstants;
    // The match is exact and case-sensitive: any library name other than "Game" resolves to the
    // shared bucket.
    const std::string base = location.Library == "Game" ? AddressableConstants::GameAssetBundleURL()
                                                        : AddressableConstants::SharedAssetBundleURL();
    return Platform::Content::ContentPaths::Join(base, location.URL);
}

// The counter and URLs are set before the first request, since the replies compare one with the
// other. The service must already be owned by a shared_ptr, because shared_from_this is called for
// each request.
void RemoteAssetsService::GetRemoteAssetLocations(const std::string& remoteAssetLocationURL) {
    _assetLocationsDownloaded = 0;
    _remoteUrls = BuildUrls(remoteAssetLocationURL);
    try {
        for (const auto& url : _remoteUrls) {
            auto dto = std::make_shared<Network::APICallDto>();
            dto->Url = url;
            dto->ShowRetryPopupOnFailure = true;
            dto->RetryAmount = 2;
            std::weak_ptr<RemoteAssetsService> weakSelf = shared_from_this();
            dto->OnSuccess = [weakSelf](const Network::ApiSuccessResult& result) {
                RemoteAssetLocationsReceived(weakSelf, result.Message).Forget();
            };
            dto->OnError = [weakSelf, url](const Network::APIErrorResult&) {
                if (auto self = weakSelf.lock()) {
                    self->RemoteAssetLocationsFailed(url);
                }
            };
            Network::Networking::Instance().GetWithURLAsync(std::move(dto));
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this,
            fmt::format("An exception occurred while getting the remote asset locations. Exception: {0}",
                        Platform::DescribeException(e)));
    }
}

// Static, with its arguments taken by value, so the coroutine frame owns the body and holds no
// strong reference to the service while parsing.
Platform::Task<>
RemoteAssetsService::RemoteAssetLocationsReceived(std::weak_ptr<RemoteAssetsService> weakSelf,
                                                  std::string body) {
    try {
        auto parse = VIDazedize::Utils::JsonConvertCustom::DeserializeObjectAsync<
            std::vector<std::optional<RemoteAssetLocationDTO>>>(std::move(body));
        auto locations = co_await parse;
        // Locked only after the await, as the service may have been destroyed during parsing; from
        // here the strong reference keeps it alive to the end of the handling.
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        try {
            for (auto& location : locations) {
                // Null entries, deleted entries and entries without a path are dropped here, so
                // the countdown in LoadCatalogues counts only catalogues that will be attempted.
                if (location && !location->IsDeleted && !location->URL.empty()) {
                    self->_remoteAssetLocations.push_back(std::move(*location));
                }
            }
            // An empty list still counts as a reply. With two URLs the first reply brings the
            // counter to 1 and nothing starts; the second brings it to 2 and the merged list is
            // registered.
            self->_assetLocationsDownloaded += 1;
            if (self->_assetLocationsDownloaded == static_cast<int>(self->_remoteUrls.size())) {
                self->LoadCatalogues();
            }
        } catch (const std::exception& e) {
            CustomLogger::LogError(self.get(), fmt::format("RemoteAssetLocationsReceived exception: {0}",
                                                           Platform::DescribeException(e)));
            // The list could not be handled: start-up fails as with a failed list.
            self->RemoteCataloguesFinishedLoading.Invoke(false);
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    }
}

// The reply counter is not advanced, so one failed list keeps LoadCatalogues from starting for
// this pair of requests.
void RemoteAssetsService::RemoteAssetLocationsFailed(const std::string& url) {
    CustomLogger::LogError(this, "Failed to Load Remote asset Locations " + Platform::Http::UrlForLog(url));
    RemoteCataloguesFinishedLoading.Invoke(false);
}

// The value is compared before the cast, so only the two listed priorities pass through unchanged.
AssetBundleDownloadPriorities RemoteAssetsService::PriorityOf(int loadingPriority) {
    if (loadingPriority == static_cast<int>(AssetBundleDownloadPriorities::Core) ||
        loadingPriority == static_cast<int>(AssetBundleDownloadPriorities::Delayed)) {
        return static_cast<AssetBundleDownloadPriorities>(loadingPriority);
    }
    // A value neither pass asks for would leave the catalogue never downloaded: it goes with the later pass.
    Platform::Console::LogWarning(
        fmt::format("A remote catalogue's LoadingPriority {0} is not known: it loads with "
                    "the delayed ones.",
                    loadingPriority));
    return AssetBundleDownloadPriorities::Delayed;
}

void RemoteAssetsService::LoadCatalogues() {
    // The full total is set before any registration starts, so an early completion cannot bring it
    // to zero too soon. With three catalogues it goes 3, 2, 1, 0 and the third success raises
    // true.
    _countdown = std::make_shared<int>(static_cast<int>(_remoteAssetLocations.size()));
    // With no catalogues no callback would ever run, so success is raised here directly.
    if (_remoteAssetLocations.empty()) {
        RemoteCataloguesFinishedLoading.Invoke(true);
        return;
    }
    std::weak_ptr<RemoteAssetsService> weakSelf = shared_from_this();
    for (const auto& location : _remoteAssetLocations) {
        // With delayed downloading switched off, each catalogue joins the Core pass whatever
        // priority was served.
        auto priority = _settings->AllowDelayedAssetDownloading ? PriorityOf(location.LoadingPriority)
                                                                : AssetBundleDownloadPriorities::Core;
        std::string url;
        try {
            url = CatalogueUrl(location);
        } catch (const std::exception&) {
            // The url is still empty when building it throws, so the served path is logged
            // instead. The loop goes on with the remaining catalogues, but this one never lowers
            // the countdown, so true is not raised for this run.
            CustomLogger::LogError(this, "Failed to Load Remote catalogue at " + location.URL);
            RemoteCataloguesFinishedLoading.Invoke(false);
            continue;
        }
        // The callbacks share this run's counter through their own copy of the pointer, so it
        // outlives the service and a later run that replaces the member does not disturb it.
        auto countdown = _countdown;
        _assetsService->LoadRemoteAssetsSource(
            url, priority,
            [weakSelf, countdown] {
                *countdown -= 1;
                if (*countdown <= 0) {
                    if (auto self = weakSelf.lock()) {
                        self->RemoteCataloguesFinishedLoading.Invoke(true);
                    }
                }
            },
            [weakSelf, url] {
                if (auto self = weakSelf.lock()) {
                    CustomLogger::LogError(self.get(), "Failed to Load Remote catalogue at " +
                                                           Platform::Http::UrlForLog(url));
                    self->RemoteCataloguesFinishedLoading.Invoke(false);
                }
            });
    }
}

} // namespace VIDazedize::Managers::Assets
