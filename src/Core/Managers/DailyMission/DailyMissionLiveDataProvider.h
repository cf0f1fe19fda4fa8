#pragma once

#include "Core/Managers/DailyMission/IDailyMissionDataProvider.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace VIDazedize::Settings {
class DailyMissionSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::DailyMission {

// The backend provider: the state call and the two claims through the HTTP layer. The endpoints are read
// from the settings at each call. Callbacks that arrive after ownerToken is cancelled are dropped.
class DailyMissionLiveDataProvider : public IDailyMissionDataProvider,
                                     public Platform::Object,
                                     public std::enable_shared_from_this<DailyMissionLiveDataProvider> {
public:
    explicit DailyMissionLiveDataProvider(std::shared_ptr<Settings::DailyMissionSettingsBase> settings,
                                          Platform::CancellationToken ownerToken = {});

    void LoadState(std::shared_ptr<DailyMissionLoadStateDto> dto) override;
    void Collect(std::shared_ptr<DailyMissionCollectDto> dto) override;
    void CollectAllSingleMissions(std::shared_ptr<DailyMissionCollectDto> dto) override;

    // The claims' body for a set id.
    static std::string CollectBody(const std::string& dailyMissionSetId);

    // The log texts of one claim kind.
    struct ClaimTexts;

private:
    void SendClaim(std::string url, std::shared_ptr<DailyMissionCollectDto> dto, const ClaimTexts& texts);
    static Platform::Task<> OnClaimAnswered(std::weak_ptr<DailyMissionLiveDataProvider> weak,
                                            std::string body, std::shared_ptr<DailyMissionCollectDto> dto,
                                            const ClaimTexts* texts);

    std::shared_ptr<Settings::DailyMissionSettingsBase> _dailyMissionSettings;
    Platform::CancellationToken _ownerToken;
};

} // namespace VIDazedize::DailyMission
