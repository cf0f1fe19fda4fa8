#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/Managers/DataCachingService/DataCacheServiceEvents.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace VIDazedize::Managers::CRM {

class CRMUserFilterUtils;
class CRMUserActionService;
class CRMLocalTrackingService;

// The CRM content list from the backend and the manager of its content cache.
class CRMContentDataCacheService
    : public DataCache::SingleDataCacheServiceEvents<std::shared_ptr<CRMContentList>> {
public:
    using DataCache::SingleDataCacheServiceEvents<std::shared_ptr<CRMContentList>>::UpdateCacheData;
    // Drops the list, so the next read fetches it.
    void DropList() { this->InvalidateCache(); }
};

// Owns the player's CRM content: fetches and caches the list, preloads its templates, serves it one request
// at a time, decides whether an item may show, shows items as popups, confirms displays, injects and
// consumes items, reports offer purchases and refetches when offers run out. Main thread only.
class CRMManager : public BaseManager {
public:
    enum class CrmDisplayBehaviour : int { Default = 0, ForceShow = 1, Hide = 2 };

    // A group id prefix whose items another subsystem vouches for. StateLoaded, when set, is the trigger by
    // which that subsystem says its state arrived: items it could not vouch for at the first validation,
    // for want of that state, are asked about again then.
    struct GroupRequest {
        std::string Prefix;
        EventKey Key;
        EventKey StateLoaded = "";
    };
    static const std::vector<GroupRequest> PreValidationCRMContentGroupTypes;
    static const std::vector<GroupRequest> FilterStateCRMContentGroupTypes;

    CRMManager();
    ~CRMManager() override;

    int ErrorCode() const override;
    void RegisterEvents() override;
    void AssignEventListeners() override;
    void RemoveEventListeners() override;
    bool Dispose() override;

    // The assets manager finished: one of the two conditions of completing start-up.
    void AssetsReady(const std::string& managerType);

    bool CheckUserFiltersFor(const std::shared_ptr<CRMContentDTO>& item);
    bool CheckGeneralFiltersFor(const std::shared_ptr<CRMContentDTO>& item);
    void ShowCrmPopup(const std::shared_ptr<CRMContentDTO>& item, Platform::ArgsPtr args, bool forceOnTop);
    void GetCurrentCRMData(std::function<void(std::shared_ptr<CRMContentList>)> onSuccess);
    void InvalidateCache();
    bool IsCRMContentValid(const std::shared_ptr<CRMContentDTO>& item, bool firstTimeLoad);
    CrmDisplayBehaviour GetCrmDisplayBehaviour(const std::shared_ptr<CRMContentDTO>& item);
    Platform::Task<bool> ConsumeUserCRM(std::shared_ptr<CRMContentDTO> item,
                                        std::shared_ptr<CRMConsumeClaim> claim = nullptr);
    void UpdatePayoutList(const CRMContentList& list);
    void UpdateEndSaleTimers(const CRMContentList& list);
    // How long a refresh timer waits for a moment, in milliseconds.
    static double RefreshWaitMilliseconds(const Platform::DateTime& moment, const Platform::DateTime& now);

    const std::shared_ptr<Settings::CRMSettingsBase>& SettingsForServices() const noexcept {
        return _settings;
    }
    const std::set<Platform::DateTime>& EndTimers() const noexcept { return _endTimers; }
    const std::map<std::string, std::string>& ContentIDbyPayoutId() const noexcept {
        return _contentIDbyPayoutId;
    }
    const CRMContentList& LocalCrmData() const noexcept { return _localCrmData; }
    std::shared_ptr<CRMContentList> CachedList() const;
    CRMLocalTrackingService* LocalTrackingService() const noexcept { return _localTrackingService.get(); }
    CRMUserActionService* UserActionService() const noexcept { return _userActionService.get(); }
    std::optional<double> PendingTimerWaitMs() const noexcept { return _pendingTimerWaitMs; }

protected:
    void Initialize() override;

private:
    static Platform::Task<> InitializeAsync(std::weak_ptr<CRMManager> weakSelf);
    static Platform::Task<> CompleteAsync(std::weak_ptr<CRMManager> weakSelf);
    static Platform::Task<> LoadTemplates(std::weak_ptr<CRMManager> weakSelf,
                                          std::shared_ptr<CRMContentList> list);
    static Platform::Task<> LoadTemplate(std::weak_ptr<CRMManager> weakSelf, std::string address);
    static Platform::Task<> OnCrmInjectedAsync(std::weak_ptr<CRMManager> weakSelf, std::string json);
    static Platform::Task<> LoadNewTemplatesAndTriggerCacheInvalidated(std::weak_ptr<CRMManager> weakSelf,
                                                                       std::shared_ptr<CRMContentList> list);
    static Platform::Task<> EndTimerAsync(std::weak_ptr<CRMManager> weakSelf,
                                          Platform::CancellationToken token, double waitMs);
    static Platform::Task<> ReportPurchaseAsync(std::weak_ptr<CRMManager> weakSelf, std::string contentId);

    void OnContentListArrived(std::shared_ptr<CRMContentList> list);
    void TryComplete();
    void StartContentRequest(std::shared_ptr<CRMDataCacheDTO> dto);
    void FinishContentRequest();
    void ValidateList(CRMContentList& list, bool firstTimeLoad);
    std::shared_ptr<CRMContentList> FullList(const std::shared_ptr<CRMContentList>& cached) const;
    void ConfirmDisplay(const std::shared_ptr<CRMContentDTO>& item);
    void ListenForGroupStates(bool listen);
    void KeepUntilGroupState(const std::shared_ptr<CRMContentDTO>& item, size_t index);
    void OnGroupStateLoaded(const std::string& prefix);
    void Renew(std::shared_ptr<CRMContentList> list);

    Platform::Value OnGetCRMContentData(const Platform::ArgsPtr& args);
    Platform::Value OnGetTemplate(const Platform::ArgsPtr& args);
    Platform::Value OnDoCloseChainOfferPopups(const Platform::ArgsPtr& args);
    Platform::Value OnUserCRMConsumed(const Platform::ArgsPtr& args);
    void OnCacheUpdated(const Platform::ArgsPtr& args);
    void OnGoToTopUpOption(const Platform::ArgsPtr& args);
    void OnStartMakingTopUp(const Platform::ArgsPtr& args);
    void OnTopUpSuccess(const Platform::ArgsPtr& args);
    void OnShowGenericPopup(const Platform::ArgsPtr& args);
    void OnShowLiveOpPopup(const Platform::ArgsPtr& args);
    void OnShowGenericPopupWithTemplateType(const Platform::ArgsPtr& args);
    void OnLocalCrmInjected(const Platform::ArgsPtr& args);
    void OnCrmInjected(const Platform::ArgsPtr& args);
    void OnPopupShown(const Platform::ArgsPtr& args);
    void OnBannerShown(const Platform::ArgsPtr& args);
    void OnActionWhileDisabled(const Platform::ArgsPtr& args);

    std::shared_ptr<Settings::CRMSettingsBase> _settings;
    std::string _userID;
    CRMContentList _localCrmData;
    std::unique_ptr<CRMContentDataCacheService> _crmContentDataCacheService;
    std::vector<std::string> _crmContentRefreshEvents;
    std::map<std::string, Platform::Value> _templatesCached;
    std::map<std::string, std::string> _contentIDbyPayoutId;
    std::set<Platform::DateTime> _endTimers;
    std::string _topUpOptionId;
    std::optional<Platform::CancellationTokenSource> _endTimerCancellationToken;
    std::unique_ptr<CRMUserFilterUtils> _userFilters;
    std::shared_ptr<CRMUserActionService> _userActionService;
    std::shared_ptr<CRMLocalTrackingService> _localTrackingService;
    bool _isRequestingCRMData = false;
    bool _assetsAreReady = false;
    bool _contentCacheReady = false;
    bool _completing = false;
    bool _enabled = true;
    std::deque<std::shared_ptr<CRMDataCacheDTO>> _crmContentRequestQueue;
    std::shared_ptr<CRMDataCacheDTO> _requestInFlight;
    // Ids of items whose consume call is under way: a second press sends nothing.
    std::set<std::string> _consumesInFlight;
    std::optional<double> _pendingTimerWaitMs;
    // Prefixes of the groups whose state trigger came since start-up.
    std::set<std::string> _groupStatesLoaded;
    // Items the first validation refused before their group's state came, with their place in the list.
    std::vector<std::pair<size_t, std::shared_ptr<CRMContentDTO>>> _awaitingGroupState;
};

} // namespace VIDazedize::Managers::CRM
