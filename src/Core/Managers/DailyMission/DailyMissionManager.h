#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/DailyMission/IDailyMissionDataProvider.h"
#include "Core/Managers/EventManager/EventKey.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Settings {
class DailyMissionSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::CRM {
class CRMContentDTO;
} // namespace VIDazedize::Managers::CRM

namespace VIDazedize::Managers::DailyMission {

using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;
using VIDazedize::DailyMission::DailyMissionState;
using VIDazedize::DailyMission::IDailyMissionDataProvider;

// Owns the player's daily-mission state: loads it through its provider, reloads it when a running set has
// ended, applies the progress the server pushes, forwards claims, decides when a set's claim popup is pushed
// and answers the CRM manager about contents that belong to a set. Everything runs on the main thread;
// other parts reach it over the bus only. With "DailyMissionEnabled" false it keeps off the bus, but still
// loads the state once and announces it.
class DailyMissionManager : public BaseManager {
public:
    // Fired with the set when a claim fails: whoever waits on the claim learns that nothing was paid.
    static constexpr EventKey Trigger_OnDailyMissionCollectFailed =
        "DailyMission.Trigger_OnDailyMissionCollectFailed";
    // Fired with the set when the backend has paid its claim, before the set is announced as updated: the
    // claim's own answer, which a pushed progress (also announced as an update) never stands in for.
    static constexpr EventKey Trigger_OnDailyMissionCollectSucceeded =
        "DailyMission.Trigger_OnDailyMissionCollectSucceeded";

    DailyMissionManager();
    // A provider of the caller's (tests); none: the backend provider, made at initialisation.
    explicit DailyMissionManager(std::shared_ptr<IDailyMissionDataProvider> provider);
    ~DailyMissionManager() override;

    int ErrorCode() const override;
    void RegisterEvents() override;
    bool Dispose() override;

    // The state last loaded; none before the first load succeeds.
    const std::shared_ptr<DailyMissionState>& State() const noexcept { return _state; }
    const std::shared_ptr<DailyMissionSetData>& PendingSet() const noexcept {
        return _pendingDailyMissionSetData;
    }
    bool CanShowPopups() const noexcept { return _canShowPopups; }

protected:
    void Initialize() override;

private:
    void LoadState();
    void OnStateLoaded(std::shared_ptr<DailyMissionState> state);
    static Platform::Task<> ReloadStateWhenExpired(std::weak_ptr<DailyMissionManager> weak,
                                                   Platform::CancellationToken token);
    void CancelWatcher();
    void ShowPendingDailyMissionSetDataPopup();
    std::shared_ptr<DailyMissionSetData> FindSet(DailyMissionSetType type);
    void Collect(const Platform::ArgsPtr& args, bool allMissions);

    // Listeners
    void OnOpenDailyMissionPopup(const Platform::ArgsPtr& args);
    void OnDailyMissionPopupOpen(const Platform::ArgsPtr& args);
    void OnDailyMissionPopupClose(const Platform::ArgsPtr& args);
    void OnCollectDailyMissionSet(const Platform::ArgsPtr& args);
    void OnCollectAllSingleDailyMissionSet(const Platform::ArgsPtr& args);
    void OnCRMsFinishedProcessing(const Platform::ArgsPtr& args);
    // Requests
    Platform::Value OnGetOpenDailyMissionPopup(const Platform::ArgsPtr& args);
    Platform::Value OnGetActiveDailyMissionSet(const Platform::ArgsPtr& args);
    Platform::Value OnGetActiveDailyMissionSetFromId(const Platform::ArgsPtr& args);
    Platform::Value OnGetIsDailyMissionCRMContentValid(const Platform::ArgsPtr& args);
    Platform::Value OnGetFilterStateMissionCRMContent(const Platform::ArgsPtr& args);
    Platform::Value OnDailyMissionProgressEvent(const Platform::ArgsPtr& args);

    // The set a CRM content names in its group ("DailyMission.<type>"), after the checks both CRM requests
    // share; none (logged) when a check fails. `validity` picks the log text of the state check.
    std::shared_ptr<DailyMissionSetData> SetOfContent(const std::shared_ptr<CRM::CRMContentDTO>& content,
                                                      bool validity, DailyMissionSetType& type);

    std::shared_ptr<Settings::DailyMissionSettingsBase> _dailyMissionSettingsBase;
    std::shared_ptr<IDailyMissionDataProvider> _dataProvider;
    std::shared_ptr<DailyMissionState> _state;
    std::optional<Platform::CancellationTokenSource> _reloadStateCancellationTokenSource;
    bool _canShowPopups = false;
    bool _collectingReward = false;
    std::shared_ptr<DailyMissionSetData> _openDailyMissionSetData;
    std::shared_ptr<DailyMissionSetData> _pendingDailyMissionSetData;
    std::map<DailyMissionSetType, std::string> _dailyMissionPopupNames;
    std::map<DailyMissionSetType, bool> _firstLoadCollectedStatusCached;
};

} // namespace VIDazedize::Managers::DailyMission
