/*
 * Fetches the ad unit list from the backend and posts claims for watched ads one at a time, in the
 * order they came. PostShopAdWatched queues a claim and hands back its task; DrainClaims posts the
 * front claim, settles that task and moves on until the queue is empty. Both share _claims and
 * _draining without a lock, so they need to run on one thread.
 */
#include "Core/Managers/Advertisements/AdService/AdCloudService.h"

#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <string_view>

namespace VIDazedize::Managers::Advertisements {

namespace {

std::string OnBackend(std::string url) {
    return Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress, std::move(url));
}

} // namespace

// The settings must not be null, since the endpoint methods dereference them unchecked.
AdCloudService::AdCloudService(std::shared_ptr<Settings::AdSettingsBase> settings)
    : _settings(std::move(settings)) {}

std::string AdCloudService::GetAdUnitsEndpoint() const {
    return OnBackend(
        Network::FormatEndpoint(_settings->GetAdUnitsPlatformEndpoint, {std::to_string(PlatformNumber)}));
}

std::string AdCloudService::PostFindAdsGameEndpoint() const {
    return _settings->PostFindAdsGameEndpoint;
}

// Returns the endpoint as configured, without host or ad unit id; ClaimUrl fills in both.
std::string AdCloudService::PostShopAdClaimGenericEndpoint() const {
    return _settings->PostShopAdClaimGenericEndpoint;
}

std::string AdCloudService::ClaimUrl(const std::string& adUnitId) const {
    return OnBackend(Network::FormatEndpoint(_settings->PostShopAdClaimGenericEndpoint, {adUnitId}));
}

Platform::Task<std::shared_ptr<AdUnitList>> AdCloudService::Initialize(Platform::CancellationToken token) {
    auto units = GetAdUnits(std::move(token));
    co_return co_await units;
}

Platform::Task<std::shared_ptr<AdUnitList>> AdCloudService::GetAdUnits(Platform::CancellationToken token) {
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = GetAdUnitsEndpoint();
    auto call = Network::Networking::Instance().GetWithURLAsyncTaskModel<std::shared_ptr<AdUnitList>>(
        std::move(dto), std::move(token));
    // The success flag is dropped, so callers have just the returned pointer to go by.
    auto [success, units] = co_await call;
    (void)success;
    co_return units;
}

Platform::Task<std::shared_ptr<AdClaimResult>>
AdCloudService::PostShopAdWatched(std::string adUnitId, Platform::CancellationToken token) {
    auto claim = std::make_shared<Claim>();
    claim->url = ClaimUrl(adUnitId);
    claim->token = std::move(token);
    _claims.push_back(claim);
    // The claim is queued before this test, so a running drain picks it up in its loop and a
    // second one is not started. The service has to be owned by a shared_ptr, or the weak pointer
    // is empty and the drain ends at once.
    if (!_draining) {
        DrainClaims(weak_from_this()).Forget();
    }
    return claim->done.Task();
}

Platform::Task<> AdCloudService::DrainClaims(std::weak_ptr<AdCloudService> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    self->_draining = true;
    while (!self->_claims.empty()) {
        const auto claim = self->_claims.front();
        // Released before the await so that a pending post doesn't keep the service alive; the
        // local claim pointer keeps the claim itself valid.
        self.reset();
        try {
            auto dto = std::make_shared<Network::APICallDto>();
            dto->Url = claim->url;
            auto post =
                Network::Networking::Instance().PostWithURLAsyncTaskModel<std::shared_ptr<AdClaimResult>>(
                    dto, claim->token);
            claim->done.TrySetResult(co_await post);
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation and failure settle this claim's task alone, and the claims behind it
            // still get their turn.
            claim->done.TrySetCanceled();
        } catch (...) {
            claim->done.TrySetException(std::current_exception());
        }
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // The claim stays at the front while its post runs. The queue may have changed across the
        // suspension, hence the comparison before popping.
        if (!self->_claims.empty() && self->_claims.front() == claim) {
            self->_claims.pop_front();
        }
    }
    // Nothing suspends between the last empty check and this line, so on one thread no claim can
    // slip in between and be left without a drain.
    self->_draining = false;
}

} // namespace VIDazedize::Managers::Advertisements
