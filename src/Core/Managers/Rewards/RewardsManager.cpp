/*
 * Connects the reward service to the event bus. Start-up asks the bus for the logged-in user and
 * the reward settings, builds the service from them and lets it fetch the configuration. The three
 * request handlers then read rows from that service, and they answer with an empty value while
 * there is no service or no matching row. Disposing the manager disposes the service first, then
 * the base.
 */
#include "Core/Managers/Rewards/RewardsManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"

namespace VIDazedize::Managers::Rewards {

using Events::CoreEvents;

void RewardsManager::RegisterEvents() {
    RegisterEventDTOs(
        {}, {EventDTO(std::string(CoreEvents::Rewards::DailyLogin::Request_DailyLoginRewards.Text()),
                      RequestHandler::Bind(this, &RewardsManager::OnDailyLoginRewardsRequested)),
             EventDTO(std::string(CoreEvents::Rewards::BonusWheel::Request_BonusWheelRewards.Text()),
                      RequestHandler::Bind(this, &RewardsManager::OnBonusWheelRewardsRequested)),
             EventDTO(std::string(CoreEvents::Rewards::LevelChest::Request_LevelChestRewards.Text()),
                      RequestHandler::Bind(this, &RewardsManager::OnLevelChestRewardsRequested))});
}

void RewardsManager::Initialize() {
    auto& bus = EventManager::Instance();
    _loggedUser = bus.Request<std::shared_ptr<Auth::User>>(CoreEvents::Authentication::Request_LoggedUser);
    _rewardsSettings = bus.Request<std::shared_ptr<Settings::RewardsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings);
    // Both are needed for the fetch: the settings supply the endpoint and the user supplies the id
    // placed in it. Without either one, start-up ends as an error and no service is created.
    if (!_loggedUser || !_rewardsSettings) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    _rewardsService = std::make_shared<PrecomputedGiftTimedRewardService>(
        _rewardsSettings, [this](const Platform::ArgsPtr& args) { OnServerClaimSuccessful(args); });
    // Must come before Initialize, which builds the request URL from this id straight away.
    _rewardsService->SetUserId(_loggedUser->UserId.value_or(""));
    // The callbacks can run long after this method returns. Holding the manager weakly means a
    // pending fetch does not keep it alive, and an answer that arrives after it is gone is
    // ignored.
    std::weak_ptr<BaseManager> weakSelf = shared_from_this();
    _rewardsService->Initialize(
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                std::static_pointer_cast<RewardsManager>(self)->OnInitializeComplete();
            }
        },
        [weakSelf](const std::string& message) {
            if (auto self = weakSelf.lock()) {
                Utils::CustomLogger::LogError(self.get(), "Failed to fetch rewards " + message);
                // Completes as in the success case, so the row requests will find no configuration
                // and answer with an empty value.
                std::static_pointer_cast<RewardsManager>(self)->OnInitializeComplete();
            }
        });
}

bool RewardsManager::Dispose() {
    // The service is absent if start-up never ran or ended early.
    if (_rewardsService) {
        _rewardsService->Dispose();
    }
    return BaseManager::Dispose();
}

void RewardsManager::OnServerClaimSuccessful(const Platform::ArgsPtr& /*args*/) {}

namespace {
// Turns a null row into an empty Value instead of a Value that wraps a null pointer.
Platform::Value Answer(const std::shared_ptr<RewardSettings>& row) {
    return row ? Platform::Value(row) : Platform::Value();
}
} // namespace

Platform::Value RewardsManager::OnDailyLoginRewardsRequested(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    return Answer(_rewardsService ? _rewardsService->GetDailyLoginRewards() : nullptr);
}

Platform::Value RewardsManager::OnBonusWheelRewardsRequested(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    return Answer(_rewardsService ? _rewardsService->GetBonusWheelRewards() : nullptr);
}

Platform::Value RewardsManager::OnLevelChestRewardsRequested(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    return Answer(_rewardsService ? _rewardsService->GetLevelChestRewards() : nullptr);
}

} // namespace VIDazedize::Managers::Rewards
