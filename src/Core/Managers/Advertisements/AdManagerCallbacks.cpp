// What the ad network service reports back: find the record concerned, answer the waiting caller, fire the
// bus triggers, post the claim of a watched ad, count rewarded ads and send analytics.
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManager.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::Advertisements {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Utils::CustomLogger;
using Ads = Events::CoreEvents::Advertisements;
using AdEvents = Events::CoreAnalyticEvents::Advertisements;

AdNetworkServiceConfig AdManager::MakeServiceConfig() {
    AdNetworkServiceConfig config;
    config.TestDeviceAdvertisingIdentifiers = _testDeviceAdvertisingIdentifiers;
    config.LogAdLoadFailuresAsErrors = _logAdLoadFailuresAsErrors;
    // The callbacks hold the manager weakly. The manager keeps both the config and the services,
    // so a strong pointer in a callback would form a cycle and it would never be freed. Because of
    // shared_from_this, this method can't be called from the constructor, only once a shared_ptr
    // owns the manager.
    const std::weak_ptr<AdManager> weak = std::static_pointer_cast<AdManager>(shared_from_this());
    // Wraps a member function of any signature as a callback. The manager is locked for the length
    // of the call, so it can't be destroyed halfway through a handler, and a callback that comes
    // after its end does nothing.
    const auto with = [weak](auto method) {
        return [weak, method](const auto&... values) {
            if (const auto self = weak.lock()) {
                ((*self).*method)(values...);
            }
        };
    };
    config.OnRewardedAdLoaded = with(&AdManager::OnRewardedAdLoaded);
    config.OnRewardedAdLoadFailed = with(&AdManager::OnRewardedAdLoadFailed);
    // Rewarded and interstitial ads share the handlers for displayed, display failed and hidden.
    // Those handlers tell the kinds apart by the record or by the request that is waiting.
    config.OnRewardedAdDisplayFailed = with(&AdManager::OnAdDisplayFailed);
    config.OnRewardedAdDisplayed = with(&AdManager::OnAdDisplayed);
    // The service passes no ad type with a click or a payment, so these callbacks are written out
    // to add it.
    config.OnRewardedAdClicked = [weak](const std::string& id, const std::string& placement) {
        if (const auto self = weak.lock()) {
            self->OnAdClicked(id, placement, AdPlacementType::Rewarded);
        }
    };
    config.OnRewardedAdHidden = with(&AdManager::OnAdHidden);
    config.OnRewardedAdReceivedReward = with(&AdManager::OnRewardedAdReceivedReward);
    config.OnRewardedAdRevenuePaid = [weak](const std::string& id, const std::string& placement,
                                            const RevenuePaidInfo& info) {
        if (const auto self = weak.lock()) {
            self->OnAdRevenuePaid(id, placement, info, AdPlacementType::Rewarded);
        }
    };
    config.OnInterstitialAdLoaded = with(&AdManager::OnInterstitialAdLoaded);
    config.OnInterstitialAdLoadFailed = with(&AdManager::OnInterstitialAdLoadFailed);
    config.OnInterstitialDisplayedEvent = with(&AdManager::OnAdDisplayed);
    config.OnInterstitialAdFailedToDisplayEvent = with(&AdManager::OnAdDisplayFailed);
    config.OnInterstitialClickedEvent = [weak](const std::string& id, const std::string& placement) {
        if (const auto self = weak.lock()) {
            self->OnAdClicked(id, placement, AdPlacementType::Interstitial);
        }
    };
    config.OnInterstitialHiddenEvent = with(&AdManager::OnAdHidden);
    config.OnInterstitialAdRevenuePaid = [weak](const std::string& id, const std::string& placement,
                                                const RevenuePaidInfo& info) {
        if (const auto self = weak.lock()) {
            self->OnAdRevenuePaid(id, placement, info, AdPlacementType::Interstitial);
        }
    };
    config.OnBannerAdLoadedEvent = with(&AdManager::OnBannerAdLoaded);
    config.OnBannerAdLoadFailedEvent = with(&AdManager::OnBannerAdLoadFailed);
    config.OnBannerAdRevenuePaid = [weak](const std::string& id, const std::string& placement,
                                          const RevenuePaidInfo& info) {
        if (const auto self = weak.lock()) {
            self->OnAdRevenuePaid(id, placement, info, AdPlacementType::Banner);
        }
    };
    config.OnBannerAdClickedEvent = [weak](const std::string& id, const std::string& placement) {
        if (const auto self = weak.lock()) {
            self->OnAdClicked(id, placement, AdPlacementType::Banner);
        }
    };
    return config;
}

// Finds the record a callback is about. The expected record wins if its network id fits; otherwise
// the mismatch is logged and the id is looked up, first with the placement and then without. Null
// comes back only when no unit has the id. The handler name picks the log wording, so it has to
// match the strings compared below.
std::shared_ptr<AdUnitDTO> AdManager::Resolve(const std::shared_ptr<AdUnitDTO>& current,
                                              const std::string& id, const std::string& placement,
                                              const char* handler, bool hasPlacement) {
    // The placement is not compared here. One network id can serve several placements, and the
    // record the manager is holding is the better evidence. If units for two placements share an
    // id and the second is current, the second is returned whatever placement is reported.
    if (current && current->AdUnitId == id) {
        return current;
    }
    const std::string name(handler);
    // A wrong current record is logged but does not end the search; the lookup below may still
    // find the right one.
    if (current) {
        const char* expected = name == "OnRewardedAdDisplayFailed" ? ". Expected  " : ". Expected ";
        const std::string what = name == "OnRewardedAdDisplayFailed" ? "Current visible"
                                 : name == "OnRewardedAdHidden" || name == "OnRewardedAdReceivedReward"
                                     ? "Currently displayed"
                                     : "Currently loaded";
        CustomLogger::LogError(this, "Error on " + name + ". " + what + " Ad Unit has the wrong adUnitId " +
                                         current->AdUnitId + expected + id);
    } else if (hasPlacement) {
        // The suffix test covers the three revenue handler names with one branch.
        if (name == "OnAdDisplayed" || name.ends_with("RevenuePaid")) {
            CustomLogger::LogError(this, "Error on " + name + ". Currently loaded Ad Unit is not found");
        } else if (name == "OnRewardedAdDisplayFailed") {
            CustomLogger::LogError(
                this, "Error on OnRewardedAdDisplayFailed. Current visible Ad Unit is not found");
        } else if (name == "OnRewardedAdReceivedReward") {
            CustomLogger::LogError(this, "Error on " + name +
                                             ". Currently displayed Ad Unit is not defined for adUnitId " +
                                             id + " placement " + placement);
        } else if (name == "OnRewardedAdHidden") {
            CustomLogger::LogError(this, "Error on " + name +
                                             ". Currently displayed Ad Unit is not defined for adUnitId " +
                                             id + " and placement " + placement);
        } else {
            CustomLogger::LogError(this, "Error on " + name +
                                             ". Currently loaded Ad Unit is not defined for adUnitId " + id +
                                             " and placement " + placement);
        }
    }
    const auto group = _adUnitsByAdUnitId.find(id);
    // The empty group is ruled out here, which is what allows front() at the end of the method.
    if (group == _adUnitsByAdUnitId.end() || group->second.empty()) {
        return nullptr;
    }
    for (const auto& record : group->second) {
        if (record->Placement == placement) {
            return record;
        }
    }
    const std::string what = name == "OnRewardedAdDisplayFailed" ? "Current"
                             : name == "OnRewardedAdHidden" || name == "OnRewardedAdReceivedReward"
                                 ? "Currently displayed"
                                 : "Currently loaded";
    CustomLogger::LogError(this, "Error on " + name + ". " + what + " Ad Unit is not found for adUnitId " +
                                     id + " and placement " + placement);
    // With an unknown placement the first unit of the id is used, so the event is still reported,
    // though possibly under another placement of the same network unit.
    return group->second.front();
}

void AdManager::SendAdAnalytics(std::string_view name, const std::shared_ptr<AdUnitDTO>& record,
                                std::vector<std::pair<std::string, Platform::Value>> extra) {
    // These four fields go with each ad event, and the caller's extras follow them. The record is
    // read without a test, so callers must pass one that is not null.
    Analytics::PropertyLogList properties{
        {"id", record->Id},
        {"adNetworkManager", std::string(AdNetworkManagerName(record->AdNetworkManager))},
        {"adUnitId", record->AdUnitId},
        {"placement", record->Placement},
    };
    for (auto& [key, value] : extra) {
        properties.push_back({key, std::move(value)});
    }
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name), std::move(properties));
}

void AdManager::OnRewardedAdLoaded(const std::string& id) {
    if (IsDisposed()) {
        return;
    }
    // The success is noted before the id is looked up, so an ad with an unknown id still counts as
    // proof that ads can load. It also has to come before the hook, which would otherwise start an
    // ad-block check.
    NoteFirstSuccessfulLoad();
    FirstLoadResultHook();
    const auto group = _adUnitsByAdUnitId.find(id);
    if (group == _adUnitsByAdUnitId.end()) {
        CustomLogger::LogError(
            this, "Error on OnRewardedAdLoaded. Loading ad units are not found for adUnitId " + id + ".");
        return;
    }
    // Every placement the network unit serves hears the load.
    const auto records = group->second;
    // The loop runs over a copy of the group, so a listener that changes the unit map during the
    // trigger can't invalidate it.
    for (const auto& record : records) {
        Bus().Trigger(Ads::Trigger_OnRewardedAdLoaded, record);
        SendAdAnalytics(AdEvents::OnRewardedAdLoaded, record);
    }
}

void AdManager::OnInterstitialAdLoaded(const std::string& id) {
    if (IsDisposed()) {
        return;
    }
    NoteFirstSuccessfulLoad();
    FirstLoadResultHook();
    const auto group = _adUnitsByAdUnitId.find(id);
    if (group == _adUnitsByAdUnitId.end()) {
        CustomLogger::LogError(
            this, "Error on OnInterstitialAdLoaded. Loading ad units are not found for adUnitId " + id + ".");
        return;
    }
    // As for rewarded ads, the group is copied before listeners run. Interstitial loads send the
    // trigger only, without analytics.
    const auto records = group->second;
    for (const auto& record : records) {
        Bus().Trigger(Ads::Trigger_OnInterstitialAdLoaded, record);
    }
}

void AdManager::OnRewardedAdLoadFailed(const std::string& id, const std::string& message) {
    if (IsDisposed()) {
        return;
    }
    // There is no successful load to note here, so a failure that comes first lets the hook start
    // the ad-block check.
    FirstLoadResultHook();
    const auto group = _adUnitsByAdUnitId.find(id);
    if (group == _adUnitsByAdUnitId.end()) {
        CustomLogger::LogError(
            this, "Error on OnRewardedAdLoadFailed. Loading ad units are not found for adUnitId " + id + ".");
        return;
    }
    // A failed load is reported once for each placement the network unit serves. Two placements on
    // one id give two analytic events with the same message.
    const auto records = group->second;
    for (const auto& record : records) {
        SendAdAnalytics(AdEvents::OnRewardedAdLoadFailed, record, {{"errorMessage", message}});
    }
}

// A failed interstitial matters only as a possible first load result; neither its id nor its
// message is used.
void AdManager::OnInterstitialAdLoadFailed(const std::string& /*id*/, const std::string& /*message*/) {
    if (!IsDisposed()) {
        FirstLoadResultHook();
    }
}

void AdManager::DisplayedReport(const std::shared_ptr<AdUnitDTO>& record, AdPlacementType type) {
    // The claim for an interstitial is posted as soon as it is displayed. A rewarded ad is claimed
    // in OnRewardedAdReceivedReward instead, so closing it early claims nothing.
    if (type == AdPlacementType::Interstitial) {
        PostClaim(record, "interstitial");
    }
    // The last branch takes any type other than rewarded or interstitial, which is how the banner
    // gets its event.
    const std::string_view name = type == AdPlacementType::Rewarded       ? AdEvents::OnRewardedAdDisplayed
                                  : type == AdPlacementType::Interstitial ? AdEvents::OnIntersitialAdDisplayed
                                                                          : AdEvents::OnBannerAdDisplayed;
    SendAdAnalytics(name, record, {{"adPlacementType", type}});
}

void AdManager::PostClaim(const std::shared_ptr<AdUnitDTO>& record, const char* kind) {
    try {
        // Without a cloud service the claim is skipped silently. The request is not awaited, and
        // the catch covers a throw while it is being started, so a claim that fails there can't
        // stop the caller's remaining steps.
        if (_adCloudService) {
            _adCloudService->PostShopAdWatched(record->Id, ManagerCancellationToken()).Forget();
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("An exception occurred while sending PostShopAdWatched request for {} "
                              "ad {}. Exception: {}",
                              kind, record->Id, Platform::DescribeException(e)));
    }
}

void AdManager::OnAdDisplayed(const std::string& id, const std::string& placement) {
    if (IsDisposed()) {
        return;
    }
    // The displayed ad is expected to be the one held in _adUnitToShow.
    const auto record = Resolve(_adUnitToShow, id, placement, "OnAdDisplayed", true);
    if (!record) {
        CustomLogger::LogError(
            this, "Error on OnRewardedAdDisplayed. Currently loaded Ad Unit is not found for adUnitId " + id);
        return;
    }
    // The type is taken from the record because both full-screen kinds arrive through this
    // handler.
    DisplayedReport(record, record->AdType);
    // The record moves from the waiting field to the displayed one. The click, reward and hidden
    // handlers look there, so the move has to happen before their events arrive.
    _adUnitToShow = nullptr;
    _displayedAdUnit = record;
}

void AdManager::OnAdClicked(const std::string& id, const std::string& placement, AdPlacementType type) {
    // The banner has its own lasting record and never passes through _displayedAdUnit, so its
    // clicks are resolved against _bannerAdUnit.
    const bool banner = type == AdPlacementType::Banner;
    const auto record =
        Resolve(banner ? _bannerAdUnit : _displayedAdUnit, id, placement, "OnRewardedAdClicked", !banner);
    if (!record) {
        CustomLogger::LogError(
            this, "Error on OnRewardedAdClicked. Currently loaded Ad Unit is not found for adUnitId " + id);
        return;
    }
    const std::string_view name = type == AdPlacementType::Rewarded       ? AdEvents::OnRewardedAdClicked
                                  : type == AdPlacementType::Interstitial ? AdEvents::OnIntersitialAdClicked
                                                                          : AdEvents::OnBannerAdClicked;
    SendAdAnalytics(name, record, {{"adPlacementType", type}});
}

void AdManager::OnAdDisplayFailed(const std::string& id, const std::string& placement,
                                  const std::string& message) {
    CustomLogger::LogError(this, "OnRewardedAdDisplayFailed raised for adUnitId " + id + " placement " +
                                     placement + ". Error: " + message);
    // The result is stored back in the field, so the waiting callers, the trigger and the
    // analytics below all get the same record.
    _adUnitToShow = Resolve(_adUnitToShow, id, placement, "OnRewardedAdDisplayFailed", true);
    // A request knows its ad by the local id, the service by the network id, and this joins the
    // two. If the request names unit "a" and that unit has network id "n1", a report for "n1"
    // matches and one for "n2" leaves the request waiting.
    const auto matches = [this, &id](const std::string& localId) {
        for (const auto& unit : _adUnits) {
            if (unit->Id == localId) {
                return unit->AdUnitId == id;
            }
        }
        return false;
    };
    if (_showRewardedAdDTO && matches(_showRewardedAdDTO->AdUnitLocalId)) {
        // The request is taken out of the field before its callback runs, so it can't be answered
        // a second time by a later event or by a call made from inside the callback.
        const auto request = std::exchange(_showRewardedAdDTO, nullptr);
        if (request->OnRewardedAdDisplayFailed) {
            request->OnRewardedAdDisplayFailed(_adUnitToShow);
        }
    }
    if (_showInterstitialAdDTO && matches(_showInterstitialAdDTO->AdUnitLocalId)) {
        const auto request = std::exchange(_showInterstitialAdDTO, nullptr);
        if (request->OnInterstitialAdDisplayFailed) {
            request->OnInterstitialAdDisplayFailed(_adUnitToShow);
        }
    }
    // The trigger and the analytics need a record; a waiting caller has been answered by now
    // whether or not one was found.
    if (const auto record = _adUnitToShow) {
        Bus().Trigger(Ads::Trigger_OnRewardedAdDisplayFailed, record);
        SendAdAnalytics(AdEvents::OnRewardedAdDisplayFailed, record, {{"errorMessage", message}});
    }
    // This ad will not reach the screen, so it must not stay behind as the expected record for the
    // next callback.
    _adUnitToShow = nullptr;
    SetIsAdCurrentlyVisibleOrToBeShown(false);
}

void AdManager::OnAdHidden(const std::string& id, const std::string& placement) {
    _displayedAdUnit = Resolve(_displayedAdUnit, id, placement, "OnRewardedAdHidden", true);
    if (!_displayedAdUnit) {
        CustomLogger::LogError(
            this, "Error on OnRewardedAdHidden. Currently displayed Ad Unit is not found for adUnitId " + id);
        // The flag has to drop even when the record is unknown, or the manager would go on
        // reporting an ad on screen after it has closed.
        SetIsAdCurrentlyVisibleOrToBeShown(false);
        return;
    }
    // The local copy keeps the record alive through the callbacks and triggers below, whatever
    // they do to the field.
    const auto record = _displayedAdUnit;
    const auto matches = [this, &id](const std::string& localId) {
        for (const auto& unit : _adUnits) {
            if (unit->Id == localId) {
                return unit->AdUnitId == id;
            }
        }
        return false;
    };
    // OnRewardedAdReceivedReward takes the request away, so one that is still here means the ad
    // closed before any reward was reported. Reward and then hidden gives no dismissal; hidden
    // alone gives the dismissed trigger and callback.
    if (_showRewardedAdDTO && matches(_showRewardedAdDTO->AdUnitLocalId)) {
        const auto request = std::exchange(_showRewardedAdDTO, nullptr);
        Bus().Trigger(Ads::Trigger_OnRewardedAdDismissed, record);
        if (request->OnRewardedAdDismissed) {
            request->OnRewardedAdDismissed(record);
        }
    }
    // For an interstitial, closing is the normal end, so the same event that dismisses it
    // completes the caller's request.
    if (_showInterstitialAdDTO && matches(_showInterstitialAdDTO->AdUnitLocalId)) {
        const auto request = std::exchange(_showInterstitialAdDTO, nullptr);
        Bus().Trigger(Ads::Trigger_OnInterstitialAdDismissed, record);
        if (request->OnInterstitialAdCompleted) {
            request->OnInterstitialAdCompleted(record);
        }
    }
    // This trigger goes out for both full-screen kinds and regardless of any request, after the
    // more specific ones.
    Bus().Trigger(Ads::Trigger_OnRewardedAdHidden, record);
    SendAdAnalytics(AdEvents::OnRewardedAdHidden, record);
    // The displayed record and the visible flag are cleared last, so callbacks and listeners above
    // still see the ad as showing.
    _displayedAdUnit = nullptr;
    SetIsAdCurrentlyVisibleOrToBeShown(false);
}

void AdManager::OnRewardedAdReceivedReward(const std::string& id, const std::string& placement) {
    _displayedAdUnit = Resolve(_displayedAdUnit, id, placement, "OnRewardedAdReceivedReward", true);
    if (!_displayedAdUnit) {
        CustomLogger::LogError(
            this,
            "Error on OnRewardedAdReceivedReward. Currently displayed Ad Unit is not found for adUnitId " +
                id);
        return;
    }
    const auto record = _displayedAdUnit;
    // The request is cleared even if it has no reward callback. That is what keeps OnAdHidden from
    // reporting a rewarded ad as dismissed.
    if (auto request = std::exchange(_showRewardedAdDTO, nullptr);
        request && request->OnRewardedAdReceivedReward) {
        request->OnRewardedAdReceivedReward(record);
    }
    // An exception from a listener is held here so that the claim, the saved counts and the
    // analytics still follow.
    try {
        Bus().Trigger(Ads::Trigger_OnRewardedAdReceivedReward, record);
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, "An exception occurred while dispatching the Trigger_OnRewardedAdReceivedReward "
                  "event. Exception: " +
                      Platform::DescribeException(e));
    }
    // The claim goes out after the waiting caller and the listeners have been told of the reward,
    // and doesn't depend on a request having been present.
    PostClaim(record, "rewarded");
    if (const auto saved = Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject)) {
        // TRADW grows with each reward, D0RADW only while IsDayX(0) holds. From 4 and 4, a reward
        // outside that day gives 5 and 4.
        saved->TRADW += 1;
        if (saved->IsDayX(0)) {
            saved->D0RADW += 1;
        }
        // One save follows both counts, so they are stored together.
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    // _displayedAdUnit stays set on return, because the hidden event for the same ad still needs
    // it.
    SendAdAnalytics(AdEvents::OnRewardedAdReceivedReward, record);
}

void AdManager::OnAdRevenuePaid(const std::string& id, const std::string& placement,
                                const RevenuePaidInfo& info, AdPlacementType type) {
    const bool banner = type == AdPlacementType::Banner;
    // All three names end in RevenuePaid, the suffix Resolve tests for, so a new type needs a name
    // with the same ending.
    const char* handler = type == AdPlacementType::Rewarded       ? "OnRewardedAdRevenuePaid"
                          : type == AdPlacementType::Interstitial ? "OnInterstitialAdRevenuePaid"
                                                                  : "OnBannerAdRevenuePaid";
    const auto record = Resolve(banner ? _bannerAdUnit : _adUnitToShow, id, placement, handler, !banner);
    if (!record) {
        CustomLogger::LogError(this, std::string("Error on ") + handler +
                                         ". Currently loaded Ad Unit is not found for adUnitId " + id);
        return;
    }
    const std::string_view name = type == AdPlacementType::Rewarded ? AdEvents::OnRewardedAdRevenuePaid
                                  : type == AdPlacementType::Interstitial
                                      ? AdEvents::OnInterstitialAdRevenuePaid
                                      : AdEvents::OnBannerAdRevenuePaid;
    // The type sent is the one bound to the callback, not the record's own AdType, so it is right
    // even when Resolve fell back to another unit of the same id.
    SendAdAnalytics(name, record,
                    {{"networkName", info.NetworkName},
                     {"revenue", info.Revenue},
                     {"countryCode", info.CountryCode},
                     {"adPlacementType", type}});
}

} // namespace VIDazedize::Managers::Advertisements
