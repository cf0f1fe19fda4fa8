#pragma once

#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Settings {
class AdSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::Advertisements {

// The ad subsystem's backend client: the ad unit list, and the claim for a watched ad. Claims wait in a
// queue and go one at a time, so a second claim of one unit never aborts the first (the HTTP layer allows
// one call per URL). Main thread only.
class AdCloudService : public std::enable_shared_from_this<AdCloudService> {
public:
    // Android in the platform numbering.
    static constexpr int PlatformNumber = 1;

    explicit AdCloudService(std::shared_ptr<Settings::AdSettingsBase> settings);

    std::string GetAdUnitsEndpoint() const;
    std::string PostFindAdsGameEndpoint() const;
    std::string PostShopAdClaimGenericEndpoint() const;

    Platform::Task<std::shared_ptr<AdUnitList>> Initialize(Platform::CancellationToken token);
    // None for an empty or unreadable answer, or a failed call.
    Platform::Task<std::shared_ptr<AdUnitList>> GetAdUnits(Platform::CancellationToken token);
    // `adUnitId` is the record id (AdUnitDTO::Id), percent-encoded into the URL. The task ends with the
    // answer (none for an empty body) once this claim's turn in the queue is over.
    Platform::Task<std::shared_ptr<AdClaimResult>> PostShopAdWatched(std::string adUnitId,
                                                                     Platform::CancellationToken token);
    // The URL of a claim for the record id.
    std::string ClaimUrl(const std::string& adUnitId) const;
    size_t QueuedClaims() const noexcept { return _claims.size(); }

private:
    struct Claim {
        std::string url;
        Platform::CancellationToken token;
        Platform::TaskCompletionSource<std::shared_ptr<AdClaimResult>> done;
    };
    static Platform::Task<> DrainClaims(std::weak_ptr<AdCloudService> weakSelf);

    std::shared_ptr<Settings::AdSettingsBase> _settings;
    std::deque<std::shared_ptr<Claim>> _claims;
    bool _draining = false;
};

} // namespace VIDazedize::Managers::Advertisements
