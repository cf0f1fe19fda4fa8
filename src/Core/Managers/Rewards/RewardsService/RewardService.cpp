/*
 * Fetches the player's reward configuration, keeps it in _gameRewards and claims timed rewards
 * against it. A claim stores its type in _rewardType, posts it, and writes the unlock time from
 * the answer back into the configuration. Lookups return rows of whichever configuration is
 * current, so they find nothing before the first successful fetch. Requests carry the service's
 * cancellation token and hold the service weakly, while coroutines hold it strongly and test for
 * disposal after they resume. The service must therefore be owned by a shared pointer before a
 * request is started.
 */
#include "Core/Managers/Rewards/RewardsService/RewardService.h"

#include "Core/Core/PlatformUtils.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RangeExceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::Rewards {

using Utils::CustomLogger;

RewardService::RewardService(std::shared_ptr<Settings::RewardsSettingsBase> settings)
    : _settings(std::move(settings)) {}

// The requests started by this service carry this token as their OwnerToken, so one cancel covers
// them all.
void RewardService::Dispose() {
    _cancellationToken.Cancel();
}

std::string RewardService::GetRewardsCompleteEndpoint() const {
    // Any platform other than iOS is sent as "Android".
    const std::string platform =
        Core::PlatformUtils::CurrentPlatform() == Core::PlatformEnums::Platform::iOS ? "iOS" : "Android";
    // The server's template: a stray brace stays as it is instead of failing the whole fetch.
    return Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress,
                           Network::FormatEndpoint(_settings->RewardsEndpoint, {_userId, platform}));
}

// The tag is escaped before it is appended, so reserved characters in it cannot change the shape
// of the URL.
std::string RewardService::GetClaimNextRewardCompleteEndpoint(const std::string& eTag) const {
    return Settings::BuildConfiguration::Current().BackendBaseAddress + ClaimPath +
           Platform::Http::EscapeDataString(eTag);
}

namespace {
// What a failed call's log line says: the backend's own error message, never the whole body.
std::string FailureText(const Network::APIErrorResult& error) {
    // A record without a message is no help in a log, so the text then falls back to the status
    // code, such as "status 503".
    if (auto record = Network::Networking::ReadResponseError(error.Message);
        record && !record->Message.empty()) {
        return record->Message;
    }
    return "status " + std::to_string(static_cast<int>(error.StatusCode));
}

std::string RewardTypeName(RewardType type) {
    return Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<RewardType>(),
                                          static_cast<long long>(type));
}
} // namespace

// Reports through one of the two callbacks. A URL that cannot be built calls onFailed before this
// method returns; a service that is gone when a successful answer arrives calls neither.
void RewardService::Initialize(std::function<void()> onSuccess,
                               std::function<void(const std::string&)> onFailed) {
    auto dto = std::make_shared<Network::APICallDto>();
    try {
        dto->Url = GetRewardsCompleteEndpoint();
    } catch (const std::exception& e) {
        onFailed(e.what());
        return;
    }
    dto->ShowRetryPopupOnFailure = true;
    dto->OwnerToken = _cancellationToken.Token();
    std::weak_ptr<RewardService> weakSelf = shared_from_this();
    dto->OnSuccess = [weakSelf, onSuccess, onFailed](const Network::ApiSuccessResult& result) {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        try {
            self->RewardsApiSuccess(result.Message);
        } catch (const std::exception& e) {
            // An answer that is no configuration ends the start-up as a failed call does.
            onFailed(e.what());
            // Without this return a rejected answer would report failure and then success.
            return;
        }
        // Kept outside the try block, so an exception thrown by the caller's own callback is not
        // reported as a failed fetch.
        onSuccess();
    };
    dto->OnError = [onFailed](const Network::APIErrorResult& error) { onFailed(FailureText(error)); };
    Network::Networking::Instance().GetWithURLAsync(std::move(dto));
}

void RewardService::RewardsApiSuccess(const std::string& response) {
    auto rewards = Utils::JsonConvertCustom::DeserializeObject<std::shared_ptr<GameRewards>>(response);
    if (!rewards) {
        throw Platform::ArgumentException("The rewards answer holds no configuration.");
    }
    // Stored only after the answer has been read and checked, so a bad answer leaves the earlier
    // configuration in place. It also has to precede the callback and ManageTime, which work on
    // the new one.
    _gameRewards = std::move(rewards);
    if (_onRewardsCreated) {
        _onRewardsCreated(_gameRewards);
    }
    ManageTime();
}

// The first row of the type wins, later duplicates are ignored and null rows are skipped. A
// missing configuration is logged, but a type without a row just gives null, so callers must test
// the result.
std::shared_ptr<RewardSettings> RewardService::FirstOfType(RewardType type) const {
    if (!_gameRewards || !_gameRewards->rewardSettings) {
        CustomLogger::LogError(this, "_gameRewards is null");
        return nullptr;
    }
    for (const auto& row : *_gameRewards->rewardSettings) {
        if (row && row->rewardType == type) {
            return row;
        }
    }
    return nullptr;
}

std::shared_ptr<RewardSettings> RewardService::GetDailyLoginRewards() const {
    return FirstOfType(RewardType::DailyLogin);
}

std::shared_ptr<RewardSettings> RewardService::GetBonusWheelRewards() const {
    return FirstOfType(RewardType::DailyWheelBonusCash);
}

std::shared_ptr<RewardSettings> RewardService::GetLevelChestRewards() const {
    return FirstOfType(RewardType::LevelChest);
}

} // namespace VIDazedize::Managers::Rewards

namespace VIDazedize::Managers::Rewards {

// Replaces the configuration without announcing it; the callers do that. It throws when the answer
// cannot be read and returns normally when the service was disposed meanwhile.
Platform::Task<> RewardService::RefreshRewardsAsync(std::string response) {
    // Keeps the service alive while the coroutine is suspended, since the members are used after
    // the await.
    auto keep = shared_from_this();
    auto read = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<std::shared_ptr<GameRewards>>(
        std::move(response));
    auto [ok, rewards] = co_await read;
    if (!ok || !rewards) {
        throw Platform::ArgumentException("The rewards answer holds no configuration.");
    }
    if (IsDisposed()) {
        co_return;
    }
    // Swaps in a new object instead of editing the old one, so rows handed out earlier still
    // belong to the previous configuration. Unlock times written by claims are replaced by the
    // backend's list.
    _gameRewards = std::move(rewards);
}

// The awaitable counterpart of RewardsApiSuccess: the same store, announce and ManageTime order,
// but a bad answer is logged here instead of thrown to the caller.
Platform::Task<> RewardService::InitializeRewardsAsync(std::string response) {
    auto keep = shared_from_this();
    try {
        auto refresh = RefreshRewardsAsync(std::move(response));
        co_await refresh;
        // RefreshRewardsAsync returns without an error on disposal, so the test is repeated before
        // anyone is notified.
        if (IsDisposed()) {
            co_return;
        }
        if (_onRewardsCreated) {
            _onRewardsCreated(_gameRewards);
        }
        ManageTime();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("InitializeRewardsAsync exception: {0}", Platform::DescribeException(e)));
    }
}

namespace {
// Announces through _onRefreshConditionCompleted and, unlike the start-up path, calls neither
// _onRewardsCreated nor ManageTime.
Platform::Task<> RunRefresh(std::shared_ptr<RewardService> self, std::string body) {
    try {
        auto refresh = self->RefreshRewardsAsync(std::move(body));
        co_await refresh;
        if (self->_onRefreshConditionCompleted) {
            self->_onRefreshConditionCompleted(self->Rewards());
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is passed on and not logged, as it is no failure of the refresh.
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("RefreshCondition OnSuccess exception: {0}",
                                                       Platform::DescribeException(e)));
    }
}
} // namespace

// Fetches the configuration again from the start-up endpoint. Failures are only logged and the
// configuration already held stays in use, so a caller waiting for the completion callback may
// never get it.
void RewardService::RefreshCondition() {
    auto dto = std::make_shared<Network::APICallDto>();
    try {
        dto->Url = GetRewardsCompleteEndpoint();
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("RefreshCondition exception: {0}", e.what()));
        return;
    }
    dto->ShowRetryPopupOnFailure = true;
    dto->OwnerToken = _cancellationToken.Token();
    std::weak_ptr<RewardService> weakSelf = shared_from_this();
    dto->OnSuccess = [weakSelf](const Network::ApiSuccessResult& result) {
        if (auto self = weakSelf.lock(); self && !self->IsDisposed()) {
            RunRefresh(self, result.Message).Forget();
        }
    };
    dto->OnError = [weakSelf](const Network::APIErrorResult& error) {
        if (auto self = weakSelf.lock()) {
            CustomLogger::LogError(self.get(), "RefreshCondition failed: " + FailureText(error));
        }
    };
    Network::Networking::Instance().GetWithURLAsync(std::move(dto));
}

void RewardService::ClaimTimedReward(RewardType rewardType, const Notification& /*onSuccess*/) {
    // Stored first because the overload called below takes no argument: the row lookup, the claim
    // URL and the unlock slot read the type from here.
    _rewardType = rewardType;
    switch (rewardType) {
    case RewardType::ShortTerm:
    case RewardType::LongTerm:
        // A virtual call, so a derived service can compute its result before it posts the claim.
        ClaimTimedReward();
        return;
    // The other kinds are not claimed this way; Daily, for example, throws.
    default:
        throw Platform::ArgumentOutOfRangeException("rewardType");
    }
}

void RewardService::ClaimTimedReward() {
    PostClaim();
}

void RewardService::ReportClaimFailed() {
    if (_onClaimFailed && !IsDisposed()) {
        _onClaimFailed(Platform::Args::Of(_rewardType));
    }
}

// The type travels by name, not by number: a LongTerm claim appends "LongTerm" to the claim path.
void RewardService::PostClaim() {
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = GetClaimNextRewardCompleteEndpoint(RewardTypeName(_rewardType));
    dto->ShowRetryPopupOnFailure = true;
    dto->OwnerToken = _cancellationToken.Token();
    std::weak_ptr<RewardService> weakSelf = shared_from_this();
    dto->OnSuccess = [weakSelf](const Network::ApiSuccessResult& result) {
        // An answer that arrives after disposal is dropped before it is parsed.
        if (auto self = weakSelf.lock(); self && !self->IsDisposed()) {
            RunClaimResponse(self, result.Message).Forget();
        }
    };
    dto->OnError = [weakSelf](const Network::APIErrorResult& /*error*/) {
        if (auto self = weakSelf.lock()) {
            self->ReportClaimFailed();
        }
    };
    Network::Networking::Instance().PostWithURLAsync(std::move(dto));
}

Platform::Task<> RewardService::RunClaimResponse(std::shared_ptr<RewardService> self, std::string response) {
    try {
        // A virtual call: the derived service redirects the server's answer to its own callback
        // here. Its exceptions come back through the await and become a failed claim below.
        auto claim = self->ClaimResponse(std::move(response));
        co_await claim;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("ClaimTimedReward OnSuccess exception: {0}",
                                                       Platform::DescribeException(e)));
        // An answer that is no claim is a failed claim, not a silent one.
        self->ReportClaimFailed();
    }
}

// Has three outcomes: the claim once its unlock time is stored, null when the service was disposed
// during parsing, and an exception when the text holds no claim. Callers notify only on the first.
Platform::Task<std::shared_ptr<ClaimedRewardResponse>>
RewardService::ApplyClaimResponse(std::string response) {
    auto keep = shared_from_this();
    auto read =
        Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<std::shared_ptr<ClaimedRewardResponse>>(
            std::move(response));
    auto [ok, claimed] = co_await read;
    if (!ok || !claimed) {
        throw Platform::ArgumentException("The claim answer holds no claimed reward.");
    }
    if (IsDisposed()) {
        co_return nullptr;
    }
    ApplyUnlockTime(*claimed);
    co_return claimed;
}

void RewardService::ApplyUnlockTime(const ClaimedRewardResponse& claimed) {
    // The slot comes from the stored type, not from the rewardType in the answer.
    const auto index = static_cast<size_t>(_rewardType);
    // Bounds the resize below. A negative enumeration value becomes a very large size_t and is
    // turned away by the same test.
    if (!_gameRewards || index > static_cast<size_t>(RewardType::LevelChest)) {
        return;
    }
    // The list is indexed by type; one sent shorter grows to hold the claimed type.
    auto& seconds = _gameRewards->secondsToUnlock;
    if (!seconds) {
        seconds.emplace();
    }
    // An absent list and a LongTerm claim (index 1) give two entries: 0 for ShortTerm, then the
    // claimed seconds. Existing entries keep their values.
    if (seconds->size() <= index) {
        seconds->resize(index + 1, 0.0);
    }
    (*seconds)[index] = claimed.secondsToUnlock;
}

Platform::Task<> RewardService::ClaimResponse(std::string response) {
    auto keep = shared_from_this();
    auto apply = ApplyClaimResponse(std::move(response));
    auto claimed = co_await apply;
    // Null means the service was disposed while reading, so no success is announced.
    if (claimed && _onClaimSuccessful) {
        _onClaimSuccessful(Platform::Args::Of(claimed));
    }
}

// Starts the post and returns an already completed task holding null, so awaiting it says nothing
// about whether the claim worked. A failure shows up in the log alone.
Platform::Task<std::shared_ptr<DailyRewardsResponse>>
RewardService::ClaimDoubleReward(std::string url, std::string genericErrorMessage) {
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = std::move(url);
    dto->ErrorRequestResults = {Platform::WebRequestResult::ProtocolError};
    dto->ShowRetryPopupOnFailure = true;
    dto->CheckShowRetryPopupOnFailure = [generic =
                                             std::move(genericErrorMessage)](const Network::APICall& call) {
        // The retry popup is allowed unless the call's message equals the generic text exactly. A
        // call without a message is compared as an empty string.
        return call.Message().value_or(std::string()) != generic;
    };
    dto->OwnerToken = _cancellationToken.Token();
    std::weak_ptr<RewardService> weakSelf = shared_from_this();
    dto->OnError = [weakSelf](const Network::APIErrorResult& error) {
        if (auto self = weakSelf.lock()) {
            CustomLogger::LogError(self.get(), "An error occurred while claiming the double reward. Error: " +
                                                   FailureText(error));
        }
    };
    Network::Networking::Instance().PostWithURLAsync(std::move(dto));
    // The caller does not wait for the call: it gets no response.
    return Platform::Task<std::shared_ptr<DailyRewardsResponse>>::FromResult(nullptr);
}

} // namespace VIDazedize::Managers::Rewards
