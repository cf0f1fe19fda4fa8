#include "Core/Managers/Rewards/RewardsService/RewardService.h"

#include "Core/Core/PlatformUtils.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::Rewards {

using Utils::CustomLogger;

RewardService::RewardService(std::shared_ptr<Settings::RewardsSettingsBase> settings)
    : _settings(std::move(settings)) {}

void RewardService::Dispose() {
    _cancellationToken.Cancel();
}

std::string RewardService::GetRewardsCompleteEndpoint() const {
    using Platform::Http::EscapeDataString;
    const std::string platform =
        Core::PlatformUtils::CurrentPlatform() == Core::PlatformEnums::Platform::iOS ? "iOS" : "Android";
    std::string endpoint;
    try {
        endpoint = fmt::format(fmt::runtime(_settings->RewardsEndpoint), EscapeDataString(_userId),
                               EscapeDataString(platform));
    } catch (const fmt::format_error&) {
        throw Platform::ArgumentException("The rewards endpoint setting is not a valid address pattern.");
    }
    if (!endpoint.empty() && endpoint.front() == '/') {
        return Settings::BuildConfiguration::Current().BackendBaseAddress + endpoint;
    }
    return endpoint;
}

std::string RewardService::GetClaimNextRewardCompleteEndpoint(const std::string& /*eTag*/) const {
    return std::string();
}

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
            return;
        }
        onSuccess();
    };
    dto->OnError = [onFailed](const Network::APIErrorResult& error) { onFailed(error.Message); };
    Network::Networking::Instance().GetWithURLAsync(std::move(dto));
}

void RewardService::RewardsApiSuccess(const std::string& response) {
    auto rewards = Utils::JsonConvertCustom::DeserializeObject<std::shared_ptr<GameRewards>>(response);
    if (!rewards) {
        throw Platform::ArgumentException("The rewards answer holds no configuration.");
    }
    _gameRewards = std::move(rewards);
    if (_onRewardsCreated) {
        _onRewardsCreated(_gameRewards);
    }
    ManageTime();
}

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
