/*
 * Runs the player's ads: keeps the configured ad units, answers bus requests about them and passes
 * loads and shows to the ad network service. Start-up reads the saved ad removal first, then the
 * settings, the user and the unit list, and creates the service last because it is built from all
 * of these. Loads, load queries and shows share one path: PreAdLoadedChecks is the gate,
 * GetAdUnitFromInternalID turns a local id into a unit, and the service gets that unit's network
 * id. A full-screen show also raises a flag that makes RefuseWhileAdShows turn down the next one.
 */
#include "Core/Managers/Advertisements/AdManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdService/AppLovinMaxAdNetworkService.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Core/Settings/InternetConnectionSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/ManagedThreadId.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Sdk/ConsentSdk.h"

#include <algorithm>
#include <thread>

namespace VIDazedize::Managers::Advertisements {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;
using Ads = Events::CoreEvents::Advertisements;
using PlacementID = AdManagerPlacements::PlacementID;

namespace {

using VIDazedize::Managers::Bus;

std::shared_ptr<LocalSession::PersistentUserDataDTO> SavedUserData() {
    return Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

Platform::DateTime NetworkTime() {
    return Bus().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
}

int CurrentThreadId() {
    return Platform::ManagedThreadId::Current();
}

// Splits the setting into ids at semicolons, commas and spaces after dropping braces. "{a1;
// b2,c3}" gives a1, b2 and c3: the empty piece between the semicolon and the space is trimmed away
// and skipped. The flush after the loop is needed for the last id, which has no separator behind
// it.
std::vector<std::string> ParseTestDeviceIds(std::string text) {
    std::erase(text, '{');
    std::erase(text, '}');
    std::vector<std::string> ids;
    std::string piece;
    const auto flush = [&] {
        if (const auto id = Platform::Text::Trim(piece, Platform::Text::LineWhiteSpace); !id.empty()) {
            ids.emplace_back(id);
        }
        piece.clear();
    };
    for (const char c : text) {
        if (c == ';' || c == ',' || c == ' ') {
            flush();
        } else {
            piece.push_back(c);
        }
    }
    flush();
    return ids;
}

} // namespace

// [SECTION] Construction and bus keys -------------------------------------------------------------------

AdManager::AdManager() {
    // Heard from construction: a removal bought while the managers start is never lost.
    _blockListeners = {
        ListenerEventDTO(std::string(Ads::Trigger_BlockAdsForUser.Text()),
                         EventListener::Bind(this, &AdManager::OnBlockAdsForUser)),
        ListenerEventDTO(std::string(Ads::Trigger_BlockAdsForUserTimeDuration.Text()),
                         EventListener::Bind(this, &AdManager::OnBlockAdsForUserTimeDuration)),
    };
    for (const auto& listener : _blockListeners) {
        Bus().AddEventListener(listener);
    }
}

// Repeats the removal done in Dispose, because the listeners are bound to this object and must not
// outlive it when Dispose was never called.
AdManager::~AdManager() {
    for (const auto& listener : _blockListeners) {
        Bus().RemoveEventListener(listener);
    }
}

int AdManager::ErrorCode() const {
    return ManagerErrorCodes::AdManager;
}

// Connects the bus keys to the member functions. Listeners take a trigger and return nothing,
// while handlers answer a request with a value. A popup gaining focus shares its method with the
// temporary hide of the banner close button. The two keys that block ads are absent here because
// the constructor has already registered them.
void AdManager::RegisterEvents() {
    using Self = AdManager;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    RegisterEventDTOs(
        {
            listener(CoreEvents::LifecycleEvents::Trigger_OnApplicationResumeFocus,
                     &Self::OnApplicationResumeFocus),
            listener(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted,
                     &Self::OnUserAppStartupCompleted),
            listener(Ads::Trigger_LoadRewardedAd, &Self::OnLoadRewardedAd),
            listener(Ads::Trigger_ShowRewardedAd, &Self::OnShowRewardedAd),
            listener(Ads::Trigger_LoadInterstitialAd, &Self::OnLoadInterstitialAd),
            listener(Ads::Trigger_ShowMediationDebugger, &Self::OnShowMediationDebugger),
            listener(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, &Self::OnCRMsFinishedProcessing),
            listener(CoreEvents::GameLobby::Trigger_LobbyEntered, &Self::OnLobbyEntered),
            listener(Ads::Trigger_ShowBannerCloseBtn, &Self::OnShowBannerCloseBtn),
            listener(Ads::Trigger_HideBannerCloseBtn, &Self::OnHideBannerCloseBtn),
            listener(Ads::Trigger_TempHideBannerCloseBtn, &Self::OnTempHideBannerCloseBtn),
            listener(Ads::Trigger_UnhideBannerCloseBtn, &Self::OnUnhideBannerCloseBtn),
            listener(CoreEvents::UI::Trigger_OnPopupGainFocus, &Self::OnTempHideBannerCloseBtn),
            listener(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus, &Self::OnAllPopupsHaveLostFocus),
        },
        {
            handler(Ads::Request_AreAdsEnabled, &Self::RequestAreAdsEnabled),
            handler(Ads::Request_IsRewardedAdLoaded, &Self::RequestIsRewardedAdLoaded),
            handler(Ads::Request_IsInterstitialAdLoaded, &Self::RequestIsInterstitialAdLoaded),
            handler(Ads::Request_IsAdEnabledForPlacement, &Self::RequestIsAdEnabledForPlacement),
            handler(Ads::Request_IsAdEnabledForID, &Self::RequestIsAdEnabledForID),
            handler(Ads::Request_AdInternalIdFromPlacement, &Self::RequestAdInternalIdFromPlacement),
            handler(Ads::Request_AdRewardEndpointFromID, &Self::RequestAdRewardEndpointFromID),
            handler(Ads::Request_AdUnitFromID, &Self::RequestAdUnitFromID),
            handler(Ads::Request_AttemptToShowInterstitialAd, &Self::RequestAttemptToShowInterstitialAd),
            handler(Ads::Request_PrecheckShowInterstitialAd, &Self::RequestPrecheckShowInterstitialAd),
            handler(Ads::Request_PostDoubleBonusWheelRewardEndpointHandledError,
                    &Self::RequestPostDoubleBonusWheelRewardEndpointHandledError),
            handler(Ads::Request_DoubleBonusWheelRewardFactor, &Self::RequestDoubleBonusWheelRewardFactor),
            handler(Ads::Request_GetLobbySlotPayableWithAdsLockText,
                    &Self::RequestGetLobbySlotPayableWithAdsLockText),
            handler(Ads::Request_AdBlockDetected, &Self::RequestAdBlockDetected),
            handler(Ads::Request_AdBannerSize, &Self::RequestAdBannerSize),
            handler(Ads::Request_InterstitialAdGuideEnabled, &Self::RequestInterstitialAdGuideEnabled),
            handler(Ads::Request_IsAdCurrentlyVisibleOrToBeShown,
                    &Self::RequestIsAdCurrentlyVisibleOrToBeShown),
        });
}

// `_blockListeners` is not touched here; those listeners go in Dispose or in the destructor.
void AdManager::RemoveEventListeners() {
    BaseManager::RemoveEventListeners();
}

bool AdManager::AreAdsEnabled() const {
    return _adSettings && _adSettings->IsEnabled;
}

// Null until InitializeAdNetworkServices has added a service. The callers here use the result
// without a null check only after PreAdLoadedChecks has returned true, so a new caller must pass
// that gate or test the pointer itself.
std::shared_ptr<AdNetworkService> AdManager::CurrentAdNetworkService() const {
    return _adNetworkServices.empty() ? nullptr : _adNetworkServices.front();
}

// The field is set before the trigger goes out, so a listener that asks back through
// Request_IsAdCurrentlyVisibleOrToBeShown gets the new value. The trigger is sent even when the
// value stays the same.
void AdManager::SetIsAdCurrentlyVisibleOrToBeShown(bool value) {
    _isAdCurrentlyVisibleOrToBeShown = value;
    Bus().Trigger(Ads::Trigger_AdCurrentlyVisibleOrToBeShownChanged, value);
}

void AdManager::Breadcrumb(const std::string& text) const {
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, text);
}

// [SECTION] Start-up -------------------------------------------------------------------------------------

void AdManager::Initialize() {
    // shared_from_this needs a shared_ptr owner, so the manager must be held by one before this
    // runs. The coroutine itself receives only a weak pointer.
    InitializeAsync(std::static_pointer_cast<AdManager>(shared_from_this())).Forget();
}

// Brings `_blockNonRewardAdsForUser` in line with the saved record and then replays the removals
// heard before this point. InitializeAdNetworkServices reads that flag to decide on the banner, so
// this has to run before the service is created.
void AdManager::ReadSavedRemoval() {
    const auto record = SavedUserData();
    if (record) {
        // With RAAD at 10 May and a network time of 11 May, the removal is over: the block is
        // cleared and RAAD moves to the maximum date. No later time can exceed that date, so a
        // record holding it does not run out here.
        if (NetworkTime() > record->RAAD) {
            // A timed removal has run out.
            record->BNRAFU = false;
            record->RAAD = Platform::DateTime::MaxValue;
        }
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        _blockNonRewardAdsForUser = record->BNRAFU;
    }
    // Set even when there is no saved record, and before the replay below.
    _savedRemovalRead = true;
    // Removals heard earlier, in the order they came, now that they can be saved.
    auto early = std::move(_earlyBlocks);
    // A moved-from container is valid but its content is unspecified, so it is emptied explicitly.
    // The loop works on the local copy, which calls made during the replay cannot change.
    _earlyBlocks.clear();
    for (const auto& block : early) {
        // An entry with a duration is a timed removal or its reversal; one without a duration goes
        // to the untimed call. `block.block` carries the wanted state in both cases.
        if (block.duration) {
            BlockAdsForUserFor(block.block, *block.duration);
        } else {
            BlockAdsForUser(block.block);
        }
    }
}

// Start-up in two halves around the request for the ad units. The first half collects settings,
// placements and the user, and the second stores the units and creates the service. While the
// manager is alive and not disposed, each way out reports either completion or an error, so that
// start-up does not wait for an answer that never comes.
Platform::Task<> AdManager::InitializeAsync(std::weak_ptr<AdManager> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    // First, whatever the ad settings say: a removal bought while ads are off or unconfigured is saved too.
    self->ReadSavedRemoval();
    self->_adSettings = Bus().Request<std::shared_ptr<Settings::AdSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings);
    if (!self->_adSettings) {
        self->OnInitializeError(0, ManagerErrorTypes::Settings);
        co_return;
    }
    // Disabled ads count as a successful start. `_adPlacements` and the service are not created on
    // this path, which is why the placement requests test for both the setting and the placements.
    if (!self->_adSettings->IsEnabled) {
        self->OnInitializeComplete();
        co_return;
    }
    if (!Platform::Text::IsBlank(self->_adSettings->TestDeviceAdvertisingIdentifiers,
                                 Platform::Text::LineWhiteSpace)) {
        self->_testDeviceAdvertisingIdentifiers =
            ParseTestDeviceIds(self->_adSettings->TestDeviceAdvertisingIdentifiers);
    }
    self->_logAdLoadFailuresAsErrors = self->_adSettings->LogAdLoadFailuresAsErrors;
    // Built before the unit list is known; SortAdUnits fills in the units in the second half.
    self->_adPlacements.emplace(self->_adSettings);
    self->_generalAppSettings = Bus().Request<std::shared_ptr<Settings::GeneralAppSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings);
    if (!self->_generalAppSettings) {
        self->OnInitializeError(1, ManagerErrorTypes::Settings);
        co_return;
    }
    self->_loggedUser =
        Bus().Request<std::shared_ptr<Authentication::User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!self->_loggedUser) {
        self->OnInitializeError(0, ManagerErrorTypes::User);
        co_return;
    }
    self->_adCloudService = std::make_shared<AdCloudService>(self->_adSettings);
    std::shared_ptr<AdUnitList> units;
    try {
        // The service pointer and the token are copied to locals because `self` is released before
        // the await. The local pointer keeps the cloud service alive while the request runs, and
        // the manager can be destroyed in the meantime.
        auto cloud = self->_adCloudService;
        auto token = self->ManagerCancellationToken();
        self.reset();
        auto fetch = cloud->Initialize(token);
        units = co_await fetch;
    } catch (const std::exception& e) {
        // The manager may be gone or disposed by the time the request fails. Only a live one logs
        // and reports the error.
        self = weakSelf.lock();
        if (self && !self->IsDisposed()) {
            CustomLogger::LogError(self.get(),
                                   "An exception occurred while requesting the ad units. Exception: " +
                                       Platform::DescribeException(e));
            self->OnInitializeError(3, ManagerErrorTypes::Default);
        }
        co_return;
    }
    // `self` was released before the await, so it must be locked again and tested before any
    // member is used.
    self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        co_return;
    }
    self->_internetConnectionSettings =
        Bus().Request<std::shared_ptr<Settings::InternetConnectionSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetInternetConnectionSettings);
    if (!self->_internetConnectionSettings) {
        self->OnInitializeError(0, ManagerErrorTypes::Settings);
        co_return;
    }
    // Started before the test for an empty list, so it also runs when no ad units came back.
    DelayedFirstCheck(weakSelf).Forget();
    // A null result is treated like an empty list. Null entries are removed next because the loops
    // below, and the searches by id later, dereference each unit without a test.
    self->_adUnits = units ? std::move(*units) : AdUnitList{};
    std::erase(self->_adUnits, nullptr);
    // Having no units is not an error. Start-up completes without a service being created here,
    // and PreAdLoadedChecks refuses requests as long as the list is empty.
    if (self->_adUnits.empty()) {
        self->OnInitializeComplete();
        co_return;
    }
    std::string list;
    for (const auto& unit : self->_adUnits) {
        list += (list.empty() ? "" : ", ") + unit->ToString();
    }
    self->Breadcrumb("AdManager Initialize. Ad units: " + list);
    for (const auto& unit : self->_adUnits) {
        // The map holds a list per network id because several units may share one. Units without a
        // network id are left out of the map but stay in `_adUnits`.
        if (!unit->AdUnitId.empty()) {
            self->_adUnitsByAdUnitId[unit->AdUnitId].push_back(unit);
        }
    }
    // Must come before the services are created, since InitializeAdNetworkServices reads the
    // rewarded and interstitial id lists from the placements.
    self->_adPlacements->SortAdUnits(self->_adUnits);
    self->InitializeAdNetworkServices();
    if (self->_adSettings->BannerCloseBtnEnabled) {
        self->LoadClosePlugin();
    }
    self->OnInitializeComplete();
}

// Creates the network service from the settings, the user, the ids of the sorted units and the
// consent state. It can be entered from start-up, from the end of the agreements and from
// PreAdLoadedChecks, so the flag at the top lets only the first call do the work.
void AdManager::InitializeAdNetworkServices() {
    if (_areServicesInitialized) {
        return;
    }
    _areServicesInitialized = true;
    if (!AreAdsEnabled()) {
        Breadcrumb("AdManager ads are disabled");
        return;
    }
    Breadcrumb("AdManager InitializeAdNetworkServices");
    _adNetworkServices.clear();
    _adNetworkServiceConfig = MakeServiceConfig();
    const auto rewarded = _adPlacements ? _adPlacements->GetRewardedAdUnitIDs() : std::vector<std::string>{};
    const auto interstitial =
        _adPlacements ? _adPlacements->GetInterstitialAdUnitIDs() : std::vector<std::string>{};
    // Only the states NotRequired and Obtained count as consent. Any other status is passed to the
    // service as false.
    const auto status =
        Bus().Request<Platform::ConsentStatus>(CoreEvents::Privacy::Request_GDPRConsentStatus);
    const bool consent =
        status == Platform::ConsentStatus::NotRequired || status == Platform::ConsentStatus::Obtained;
    _adNetworkServices.push_back(AppLovinMaxAdNetworkService::Create(
        _adNetworkServiceConfig, _adSettings, _loggedUser, rewarded, interstitial, consent));
    // The banner is a non-reward ad, so a player with an ad removal gets none. Rewarded ads still
    // work, which is why the service is created either way.
    if (!_blockNonRewardAdsForUser) {
        CreateBanner();
    }
}

// The common gate for loads, load queries and shows. True means that ads are on, a service exists
// and the unit list is not empty, so callers may use CurrentAdNetworkService directly afterwards.
// `force` lifts the ad removal only; the other conditions hold regardless. For rewarded calls the
// removal is not looked at, so `force` changes nothing there.
bool AdManager::PreAdLoadedChecks(bool isRewarded, bool force) {
    if (!AreAdsEnabled()) {
        return false;
    }
    if (!isRewarded && _blockNonRewardAdsForUser && !force) {
        return false;
    }
    // Only a clear "not the main thread" closes the gate. If nobody answers, the answer has no
    // value or another type, or the request throws, the check is passed over and the call goes on.
    try {
        Platform::Value answer;
        if (Bus().Request(CoreEvents::LifecycleEvents::Request_MainThreadCheck, answer,
                          Platform::Args::Of(CurrentThreadId())) &&
            answer.HasValue()) {
            bool onMain = true;
            if (answer.TryGet(onMain) && !onMain) {
                return false;
            }
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, "Request_MainThreadCheck Failed: " + Platform::DescribeException(e));
    }
    // A missing service is created on the spot if that has not been tried yet. The second test is
    // needed because InitializeAdNetworkServices can return without adding one.
    if (!CurrentAdNetworkService()) {
        CustomLogger::LogError(this, "Error on IsRewardedAdLoaded. Services not yet initialized.");
        InitializeAdNetworkServices();
        if (!CurrentAdNetworkService()) {
            return false;
        }
    }
    return !_adUnits.empty();
}

// Looks up the unit by the local id used in bus messages, not by the network id sent to the
// service. With duplicate ids the first in list order wins. An unknown id logs an error and gives
// null, so each caller has to test the result.
std::shared_ptr<AdUnitDTO> AdManager::GetAdUnitFromInternalID(const std::string& adUnitLocalId) const {
    for (const auto& unit : _adUnits) {
        if (unit->Id == adUnitLocalId) {
            return unit;
        }
    }
    CustomLogger::LogError(this, "Error on GetAdUnitFromInternalID. No ad unit with adUnitLocalId " +
                                     adUnitLocalId + " found.");
    return nullptr;
}

void AdManager::DoUpdate() {
    if (IsInitialized() && !IsDisposed()) {
        StartPeriodicCheck(false);
    }
}

// When the base class returns false, the rest is skipped. The banner is destroyed before the
// services are disposed because the call goes through the service. Each step has its own handler,
// so a service that throws does not keep the others, or the removal of the block listeners, from
// being reached.
bool AdManager::Dispose() {
    if (!BaseManager::Dispose()) {
        return false;
    }
    HideCloseButton(true);
    if (const auto service = CurrentAdNetworkService(); service && !_bannerAdUnitId.empty()) {
        try {
            service->DestroyBanner(_bannerAdUnitId);
        } catch (const std::exception& e) {
            CustomLogger::LogError(this, "An exception occurred while destroying the banner. Exception: " +
                                             Platform::DescribeException(e));
        }
    }
    for (const auto& service : _adNetworkServices) {
        try {
            service->Dispose();
        } catch (const std::exception& e) {
            CustomLogger::LogError(this, "An exception occurred while disposing the ad service. Exception: " +
                                             Platform::DescribeException(e));
        }
    }
    for (const auto& listener : _blockListeners) {
        Bus().RemoveEventListener(listener);
    }
    return true;
}

// [SECTION] Loads, queries and shows ---------------------------------------------------------------------

void AdManager::OnApplicationResumeFocus(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    StartPeriodicCheck(true);
}

void AdManager::OnUserAppStartupCompleted(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Covers the case where the agreements finish before start-up has reached the service step.
    if (!IsDisposed() && !_areServicesInitialized) {
        Breadcrumb("Services are not yet initialized. We are initializing manually.");
        InitializeAdNetworkServices();
    }
}

// The arguments are read in the sender's order: the local id, then the force flag. The type of the
// unit, not the name of the event, picks the load call, so a rewarded request can be served by an
// interstitial unit. A banner unit loads nothing.
void AdManager::OnLoadRewardedAd(const Platform::ArgsPtr& args) {
    const auto localId = Extensions::GetNextArg<std::string>(args);
    const auto force = Extensions::GetNextArgAndDispose<bool>(args);
    if (!PreAdLoadedChecks(true, force)) {
        return;
    }
    const auto record = GetAdUnitFromInternalID(localId);
    if (!record) {
        return;
    }
    if (record->AdType == AdPlacementType::Rewarded) {
        CurrentAdNetworkService()->LoadRewardedAd(record->AdUnitId);
    } else if (record->AdType == AdPlacementType::Interstitial) {
        CurrentAdNetworkService()->LoadInterstitialAd(record->AdUnitId);
    }
}

void AdManager::OnLoadInterstitialAd(const Platform::ArgsPtr& args) {
    const auto localId = Extensions::GetNextArgAndDispose<std::string>(args);
    if (!PreAdLoadedChecks(false, false)) {
        return;
    }
    if (const auto record = GetAdUnitFromInternalID(localId)) {
        CurrentAdNetworkService()->LoadInterstitialAd(record->AdUnitId);
    }
}

Platform::Value AdManager::RequestIsRewardedAdLoaded(const Platform::ArgsPtr& args) {
    const auto localId = Extensions::GetNextArg<std::string>(args);
    const auto force = Extensions::GetNextArgAndDispose<bool>(args);
    if (!PreAdLoadedChecks(true, force)) {
        return false;
    }
    const auto record = GetAdUnitFromInternalID(localId);
    if (!record) {
        return false;
    }
    // Follows the same choice by unit type as the load, so the query asks about the kind of ad
    // that OnLoadRewardedAd requested.
    switch (record->AdType) {
    case AdPlacementType::Rewarded:
        return CurrentAdNetworkService()->IsRewardedAdLoaded(record->AdUnitId);
    case AdPlacementType::Interstitial:
        return CurrentAdNetworkService()->IsInterstitialAdLoaded(record->AdUnitId);
    case AdPlacementType::Banner:
        break;
    }
    return false;
}

bool AdManager::IsInterstitialAdLoaded(const std::string& adUnitLocalId) {
    if (!PreAdLoadedChecks(false, false)) {
        return false;
    }
    const auto record = GetAdUnitFromInternalID(adUnitLocalId);
    return record && CurrentAdNetworkService()->IsInterstitialAdLoaded(record->AdUnitId);
}

Platform::Value AdManager::RequestIsInterstitialAdLoaded(const Platform::ArgsPtr& args) {
    return IsInterstitialAdLoaded(Extensions::GetNextArgAndDispose<std::string>(args));
}

// Tells whether an interstitial may show now. `isShowing` travels on as the cooldown manager's
// mark-as-shown argument: with true, a positive answer also restarts the group's timer, so it may
// be passed only when the show really follows.
bool AdManager::PrecheckShowInterstitialAd(const ShowInterstitialAdDTO& request, bool isShowing) {
    if (!PreAdLoadedChecks(false, request.ForceCheck)) {
        return false;
    }
    const auto record = GetAdUnitFromInternalID(request.AdUnitLocalId);
    if (!record) {
        return false;
    }
    const auto debug = Bus().Request<std::shared_ptr<Settings::DebugSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
    // The debug setting skips the cooldown request altogether, so no timer is started or moved
    // either.
    if (debug && debug->IgnoreAdCooldown) {
        return true;
    }
    return !Bus().Request<bool>(Ads::Request_IsAdInCooldown, record->Placement, isShowing);
}

Platform::Value AdManager::RequestPrecheckShowInterstitialAd(const Platform::ArgsPtr& args) {
    const auto request = Extensions::GetNextArgAndDispose<std::shared_ptr<ShowInterstitialAdDTO>>(args);
    return request ? PrecheckShowInterstitialAd(*request, false) : false;
}

bool AdManager::RefuseWhileAdShows(const std::string& adUnitLocalId) const {
    if (!_isAdCurrentlyVisibleOrToBeShown) {
        return false;
    }
    CustomLogger::LogError(this, "Show of adUnitLocalId " + adUnitLocalId +
                                     " refused: a full-screen ad is already on screen or asked for");
    return true;
}

// True means that the show was handed to the service, not that the ad has appeared. False means
// that nothing was started and the stored unit and request are unchanged.
bool AdManager::AttemptToShowInterstitialAd(const std::shared_ptr<ShowInterstitialAdDTO>& request) {
    Breadcrumb("OnShowInterstitialAd");
    // Refused before the pre-check, which would restart the group's cooldown for an ad never shown.
    if (!request || RefuseWhileAdShows(request->AdUnitLocalId) ||
        !PrecheckShowInterstitialAd(*request, true)) {
        return false;
    }
    const auto record = GetAdUnitFromInternalID(request->AdUnitLocalId);
    if (!record) {
        return false;
    }
    Breadcrumb("AdManager OnShowInterstitialAd adUnitLocalId " + request->AdUnitLocalId + " adUnitId " +
               record->AdUnitId);
    // The unit, the request and the flag are stored before the service is called, so anything that
    // call sets off already finds them. The same order is used for rewarded ads.
    _adUnitToShow = record;
    _showInterstitialAdDTO = request;
    SetIsAdCurrentlyVisibleOrToBeShown(true);
    SendAdAnalytics(Events::CoreAnalyticEvents::Advertisements::OnRewardedAdStartShow, record);
    CurrentAdNetworkService()->ShowInterstitialAd(record->AdUnitId, record->Placement);
    return true;
}

Platform::Value AdManager::RequestAttemptToShowInterstitialAd(const Platform::ArgsPtr& args) {
    return AttemptToShowInterstitialAd(
        Extensions::GetNextArgAndDispose<std::shared_ptr<ShowInterstitialAdDTO>>(args));
}

void AdManager::OnShowRewardedAd(const Platform::ArgsPtr& args) {
    const auto request = Extensions::GetNextArgAndDispose<std::shared_ptr<ShowRewardedAdDTO>>(args);
    if (!request || !PreAdLoadedChecks(true, request->ForceCheck)) {
        return;
    }
    Breadcrumb("OnShowRewardedAd");
    const auto record = GetAdUnitFromInternalID(request->AdUnitLocalId);
    if (!record) {
        return;
    }
    // The refused caller alone hears a failure; the ad on screen keeps its caller and its reward.
    if (record->AdType != AdPlacementType::Banner && RefuseWhileAdShows(request->AdUnitLocalId)) {
        if (request->OnRewardedAdDisplayFailed) {
            request->OnRewardedAdDisplayFailed(record);
        }
        return;
    }
    // An interstitial unit may stand behind a rewarded placement. The request is translated so
    // that finishing the interstitial calls the reward callback. ForceCheck is copied because the
    // second gate runs as a non-rewarded one, where an ad removal blocks the show unless it is
    // forced.
    if (record->AdType == AdPlacementType::Interstitial) {
        auto interstitial = std::make_shared<ShowInterstitialAdDTO>();
        interstitial->AdUnitLocalId = request->AdUnitLocalId;
        interstitial->ForceCheck = request->ForceCheck;
        interstitial->OnInterstitialAdCompleted = request->OnRewardedAdReceivedReward;
        interstitial->OnInterstitialAdDisplayFailed = request->OnRewardedAdDisplayFailed;
        AttemptToShowInterstitialAd(interstitial);
        return;
    }
    if (record->AdType != AdPlacementType::Rewarded) {
        return;
    }
    Breadcrumb("AdManager OnShowRewardedAd adUnitLocalId " + request->AdUnitLocalId + " adUnitId " +
               record->AdUnitId);
    _adUnitToShow = record;
    _showRewardedAdDTO = request;
    SetIsAdCurrentlyVisibleOrToBeShown(true);
    SendAdAnalytics(Events::CoreAnalyticEvents::Advertisements::OnRewardedAdStartShow, record);
    CurrentAdNetworkService()->ShowRewardedAd(record->AdUnitId, record->Placement);
}

void AdManager::OnShowMediationDebugger(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    if (const auto service = CurrentAdNetworkService()) {
        service->ShowMediationDebugger();
    }
}

// [SECTION] Placement and setting requests ---------------------------------------------------------------

Platform::Value AdManager::RequestAreAdsEnabled(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return AreAdsEnabled();
}

// The arguments are read before the test, so they are disposed even when ads are off. True also
// guarantees that `_adPlacements` has a value, and the callers rely on this by dereferencing it
// only after a true result.
bool AdManager::IsAdEnabledForPlacementValue(const Platform::ArgsPtr& args, PlacementID& placement) {
    placement = Extensions::GetNextArgAndDispose<PlacementID>(args);
    return AreAdsEnabled() && _adPlacements;
}

Platform::Value AdManager::RequestIsAdEnabledForPlacement(const Platform::ArgsPtr& args) {
    PlacementID placement{};
    return IsAdEnabledForPlacementValue(args, placement) && _adPlacements->RequestIsAdEnabledForID(placement);
}

Platform::Value AdManager::RequestIsAdEnabledForID(const Platform::ArgsPtr& args) {
    const auto localId = Extensions::GetNextArgAndDispose<std::string>(args);
    if (!AreAdsEnabled()) {
        return false;
    }
    // Searches the list directly instead of calling GetAdUnitFromInternalID, so an unknown id
    // answers false without an error line.
    const auto found = std::find_if(_adUnits.begin(), _adUnits.end(),
                                    [&localId](const auto& unit) { return unit->Id == localId; });
    return found != _adUnits.end() && (*found)->IsActive;
}

Platform::Value AdManager::RequestAdInternalIdFromPlacement(const Platform::ArgsPtr& args) {
    PlacementID placement{};
    return IsAdEnabledForPlacementValue(args, placement) ? _adPlacements->RequestAdInternalIdFromID(placement)
                                                         : std::string();
}

Platform::Value AdManager::RequestAdRewardEndpointFromID(const Platform::ArgsPtr& args) {
    PlacementID placement{};
    return IsAdEnabledForPlacementValue(args, placement)
               ? _adPlacements->RequestAdRewardEndpointFromID(placement)
               : std::string();
}

Platform::Value AdManager::RequestAdUnitFromID(const Platform::ArgsPtr& args) {
    PlacementID placement{};
    if (!IsAdEnabledForPlacementValue(args, placement)) {
        return Platform::Value();
    }
    const auto unit = _adPlacements->RequestAdUnitFromID(placement);
    // A null unit is turned into an empty value, the same answer as for disabled ads, so the
    // requester has one case to handle.
    return unit ? Platform::Value(unit) : Platform::Value();
}

Platform::Value
AdManager::RequestPostDoubleBonusWheelRewardEndpointHandledError(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _adSettings ? Platform::Value(_adSettings->PostDoubleBonusWheelRewardEndpointHandledError)
                       : Platform::Value();
}

Platform::Value AdManager::RequestDoubleBonusWheelRewardFactor(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Both branches wrap a std::optional<int>, so the requester reads the same type whether or not
    // the settings are there. Without settings the optional is empty.
    return _adSettings ? Platform::Value(std::optional<int>(_adSettings->DoubleBonusWheelRewardFactor))
                       : Platform::Value(std::optional<int>());
}

Platform::Value AdManager::RequestGetLobbySlotPayableWithAdsLockText(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _adSettings ? Platform::Value(_adSettings->LobbySlotPayableWithAdsLockText) : Platform::Value();
}

Platform::Value AdManager::RequestAdBlockDetected(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _adBlockDetected;
}

Platform::Value AdManager::RequestInterstitialAdGuideEnabled(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _adSettings && _adSettings->InterstitialAdGuideEnabled;
}

Platform::Value AdManager::RequestIsAdCurrentlyVisibleOrToBeShown(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _isAdCurrentlyVisibleOrToBeShown;
}

} // namespace VIDazedize::Managers::Advertisements
