// The banner at the bottom of the screen, its native close button, the removal of non-rewarded ads for the
// user, and the ad-block detection.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManager.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/BannerCloseButton.h"
#include "Platform/Tasks/Awaitables.h"

#include <cmath>
#include <fmt/format.h>

namespace VIDazedize::Managers::Advertisements {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;
using Ads = Events::CoreEvents::Advertisements;

namespace {

using VIDazedize::Managers::Bus;

// The record is asked for on each use instead of being kept in a field, and the callers test it
// for null before they touch it.
std::shared_ptr<LocalSession::PersistentUserDataDTO> SavedUserData() {
    return Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// The end of a timed removal is both calculated and tested with this clock, so the two values can
// be compared.
Platform::DateTime NetworkTime() {
    return Bus().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
}

} // namespace

// [SECTION] Banner ---------------------------------------------------------------------------------------

void AdManager::CreateBanner() {
    // A missing record or service is thrown and caught in this same method, so every failure ends
    // in one log line and callers never see an exception. The throw comes before the fields are
    // set, so in that case an earlier banner id stays as it was.
    try {
        const auto record =
            _adPlacements ? _adPlacements->RequestAdUnitFromID(AdManagerPlacements::PlacementID::LobbyBanner)
                          : nullptr;
        const auto service = CurrentAdNetworkService();
        if (!record || !service) {
            throw Platform::InvalidOperationException("No ad unit serves the banner.");
        }
        // Both fields are set before the service is called, because the banner callbacks drop
        // their event while _bannerAdUnitId is empty. A load reported from inside CreateAdBanner
        // would be lost with the order reversed.
        _bannerAdUnit = record;
        _bannerAdUnitId = record->AdUnitId;
        service->CreateAdBanner(_bannerAdUnitId, Platform::Color(0, 0, 0, 1));
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, "An exception occurred while creating the banner ad. Exception: " +
                                         Platform::DescribeException(e));
    }
}

void AdManager::OnBannerAdLoaded(const std::string& /*id*/, const std::string& /*placement*/) {
    // A load that finishes after ads were removed for the user must not bring the banner back, so
    // the removal flag is tested here as well as at creation time.
    if (IsDisposed() || _bannerAdUnitId.empty() || !AreAdsEnabled() || _blockNonRewardAdsForUser) {
        return;
    }
    // This must come before FirstLoadResultHook. The hook starts an ad-block check unless a
    // successful load is already noted, so the reverse order would start a check right after an ad
    // had loaded.
    NoteFirstSuccessfulLoad();
    FirstLoadResultHook();
    if (const auto service = CurrentAdNetworkService()) {
        service->ShowBanner(_bannerAdUnitId);
        _bannerOnScreen = true;
    }
    // The banner is already on screen at this point, so a failure in reporting is logged and the
    // displayed event below still goes out.
    try {
        DisplayedReport(_bannerAdUnit, AdPlacementType::Banner);
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, "An exception occurred while calling banner ad displayed. Exception: " +
                                         Platform::DescribeException(e));
    }
    ReportBannerDisplayed(std::static_pointer_cast<AdManager>(shared_from_this())).Forget();
}

// The event is sent one frame later, so it never runs inside the load callback. The manager is
// held only through a weak pointer during the wait, and the token is copied out first because it
// is needed after the strong reference has gone.
Platform::Task<> AdManager::ReportBannerDisplayed(std::weak_ptr<AdManager> weakSelf) {
    Platform::CancellationToken token;
    if (const auto self = weakSelf.lock()) {
        token = self->ManagerCancellationToken();
    } else {
        co_return;
    }
    try {
        auto frame = Platform::NextFrame(token);
        co_await frame;
        // Cancellation can show up as a set token after the wait or as an exception from it. Both
        // end the task without an event.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        Bus().Trigger(Ads::Trigger_BannerAdDisplayed);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        // The type stands in for the sender here, since this static task holds no manager instance
        // after the wait.
        CustomLogger::LogError(typeid(AdManager),
                               "An exception occurred while dispatching the Trigger_BannerAdDisplayed event. "
                               "Exception: " +
                                   Platform::DescribeException(e));
    }
}

void AdManager::OnBannerAdLoadFailed(const std::string& /*id*/, const std::string& /*message*/) {
    if (IsDisposed() || _bannerAdUnitId.empty() || !AreAdsEnabled() || _blockNonRewardAdsForUser) {
        return;
    }
    // A failed banner counts as a first load result but not as a success, so if it is the first
    // result of any ad it can start the ad-block check.
    FirstLoadResultHook();
}

Platform::Value AdManager::RequestAdBannerSize(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const auto service = CurrentAdNetworkService();
    // Without a banner id or a service the height is 0, so a layout that asks early reserves no
    // room.
    if (_bannerAdUnitId.empty() || !service) {
        return 0.0f;
    }
    return service->GetBannerHeight(_bannerAdUnitId);
}

// [SECTION] Close button ---------------------------------------------------------------------------------

void AdManager::LoadClosePlugin() {
    // If the class can't be loaded, _pluginClass stays null and ShowCloseButton and
    // HideCloseButton return at once. The banner itself works without the button.
    _pluginClass = Platform::BannerCloseButton::LoadClass(BannerCloseButtonPluginClass);
    if (!_pluginClass) {
        CustomLogger::LogError(this, std::string("The banner close-button plug-in class ") +
                                         BannerCloseButtonPluginClass + " could not be loaded.");
        return;
    }
    // The receiver captures nothing from the manager, so a press that arrives after the manager
    // has gone touches no dead object. It is passed on only if the event raiser exists.
    _pluginClass->SetPressReceiver([](const std::string& message) {
        if (const auto raiser = LifecycleEvents::LifecycleEventRaiser::Instance()) {
            raiser->NoticeAdClosePressed(message);
        }
    });
}

bool AdManager::IsPopupShowingOrInQueue() const {
    return Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
}

// With remember set, the wish for the button is stored even if a popup keeps it from appearing
// now. Without it, the call only restores a button that was wished for earlier. For example, a
// show asked under a popup sets _showBannerAd and draws nothing; when the popups lose focus,
// ShowCloseButton(false) finds the wish and draws the button.
void AdManager::ShowCloseButton(bool remember) {
    if (!_pluginClass || !_adSettings || !_adSettings->BannerCloseBtnEnabled) {
        return;
    }
    if (remember) {
        _showBannerAd = true;
    } else if (!_showBannerAd) {
        return;
    }
    if (!IsPopupShowingOrInQueue()) {
        _pluginClass->CallStatic(Platform::BannerCloseButton::ShowCloseButton,
                                 _adSettings->BannerCloseBtnSize);
    }
}

void AdManager::HideCloseButton(bool forget) {
    // Unlike the show path, missing settings do not stop a hide; only settings that switch the
    // button off do.
    if (!_pluginClass || (_adSettings && !_adSettings->BannerCloseBtnEnabled)) {
        return;
    }
    // A temporary hide keeps the wish, so a later unhide or the loss of popup focus brings the
    // button back. A full hide clears it, and those calls then do nothing until the button is
    // asked for again or a banner is on screen as a screen opens.
    if (forget) {
        _showBannerAd = false;
    }
    _pluginClass->CallStatic(Platform::BannerCloseButton::HideCloseButton);
}

void AdManager::OnShowBannerCloseBtn(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    ShowCloseButton(true);
}

// With no banner on screen the argument is false, and the button returns only if an earlier wish
// is still stored.
void AdManager::OnUnhideBannerCloseBtn(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Screens that show the banner ask this as they open. The banner's display may have been announced
    // before any of them listened (it loads during start-up, the first screen comes later); a screen that
    // opens over a banner on screen wants its close button all the same.
    ShowCloseButton(_bannerOnScreen);
}

void AdManager::OnAllPopupsHaveLostFocus(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    ShowCloseButton(false);
}

void AdManager::OnTempHideBannerCloseBtn(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    HideCloseButton(false);
}

void AdManager::OnHideBannerCloseBtn(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    HideCloseButton(true);
}

// [SECTION] Removal of non-rewarded ads ------------------------------------------------------------------

void AdManager::OnBlockAdsForUser(const Platform::ArgsPtr& args) {
    const bool block = Extensions::GetNextArgAndDispose<bool>(args);
    if (!_savedRemovalRead) {
        // The missing duration marks a removal without a time limit and tells this entry apart
        // from the timed ones queued by the next handler.
        _earlyBlocks.push_back({block, std::nullopt});
        return;
    }
    BlockAdsForUser(block);
}

void AdManager::OnBlockAdsForUserTimeDuration(const Platform::ArgsPtr& args) {
    // The arguments are read in order, the flag first and the duration second, and the last read
    // also disposes them. Another read must go before that one.
    const bool block = Extensions::GetNextArg<bool>(args);
    const auto duration = Extensions::GetNextArgAndDispose<Platform::TimeSpan>(args);
    if (!_savedRemovalRead) {
        _earlyBlocks.push_back({block, duration});
        return;
    }
    BlockAdsForUserFor(block, duration);
}

void AdManager::BlockAdsForUser(bool block) {
    // The flag changes before the banner does. When blocking, a load that arrives late is then
    // ignored by OnBannerAdLoaded; when unblocking, the load of the new banner is accepted.
    _blockNonRewardAdsForUser = block;
    // The id is kept when the banner is destroyed. It records that this game uses a banner, which
    // lets a later unblock create it again.
    if (!_bannerAdUnitId.empty()) {
        if (block) {
            if (const auto service = CurrentAdNetworkService()) {
                service->DestroyBanner(_bannerAdUnitId);
            }
            _bannerOnScreen = false;
        } else {
            CreateBanner();
        }
    }
    if (const auto record = SavedUserData()) {
        record->BNRAFU = block;
        // MaxValue means no end. It is also written on unblocking, so the test in OnLobbyEntered
        // does not fire again on each later visit; BlockAdsForUserFor replaces it with the real
        // end.
        record->RAAD = Platform::DateTime::MaxValue;
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    // Listeners are told last, when the flag, the banner and the saved record already hold the new
    // state. The event goes out even without a saved record.
    Bus().Trigger(Ads::Trigger_BlockStatusChanged);
}

void AdManager::BlockAdsForUserFor(bool block, Platform::TimeSpan duration) {
    // The old state has to be read before BlockAdsForUser, which overwrites both saved fields.
    const auto record = SavedUserData();
    const bool wasBlocked = record && record->BNRAFU;
    const auto previousEnd = record ? record->RAAD : Platform::DateTime::MaxValue;
    BlockAdsForUser(block);
    // Without a saved record the block still applies in memory, but there is nowhere to keep its
    // end.
    if (!record) {
        return;
    }
    auto end = NetworkTime() + duration;
    // The test of wasBlocked matters because an unblocked record also holds MaxValue, which would
    // turn a timed removal into an endless one. Example: a two-hour removal bought at 10:00 ends
    // at 12:00; if an active one runs until 15:00, 15:00 is kept, and if it runs until 11:00,
    // 12:00 wins.
    if (block && wasBlocked && previousEnd > end) {
        // A removal for good stays for good, and a timed one only ever moves to a later end.
        end = previousEnd;
    }
    // BlockAdsForUser has just saved the record with no end, so the real end needs a second save.
    record->RAAD = end;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

void AdManager::OnLobbyEntered(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const auto record = SavedUserData();
    // This handler looks at the end only on entry to the lobby, so a removal that runs out during
    // play is not lifted by it until the next visit. A removal without end never passes the test.
    if (record && NetworkTime() > record->RAAD) {
        BlockAdsForUser(false);
    }
}

// [SECTION] Ad-block detection ---------------------------------------------------------------------------

void AdManager::NoteFirstSuccessfulLoad() {
    if (_anyAdLoadedSuccessfully) {
        return;
    }
    // The flag is never reset here. From now on it keeps delayed and periodic checks from starting
    // and makes a periodic one already running drop its result.
    _anyAdLoadedSuccessfully = true;
    // An ad that loaded outweighs an earlier detection, so the detection is withdrawn and the
    // change announced.
    if (_adBlockDetected) {
        _adBlockDetected = false;
        Bus().Trigger(Ads::Trigger_AdBlockDetectedChanged, false);
    }
}

void AdManager::FirstLoadResultHook() {
    if (IsDisposed() || _anyAdLoadedSuccessfullyOrFailed) {
        return;
    }
    // Only the first result of any ad, loaded or failed, gets past this point. It starts a check
    // if nothing has loaded and no checker exists yet, since DelayedFirstCheck may have made one
    // already.
    _anyAdLoadedSuccessfullyOrFailed = true;
    if (_anyAdLoadedSuccessfully || _adBlockerService) {
        return;
    }
    RunFirstCheck(std::static_pointer_cast<AdManager>(shared_from_this()),
                  "AdBlock detected after ad loaded or failed: {0}")
        .Forget();
}

Platform::Task<> AdManager::DelayedFirstCheck(std::weak_ptr<AdManager> weakSelf) {
    double delay = 0;
    Platform::CancellationToken token;
    {
        const auto self = weakSelf.lock();
        // A negative start delay turns the timed first check off; the check after a first failed
        // load is still possible.
        if (!self || !self->_adSettings || self->_adSettings->AdBlockerCheckStartDelay < 0) {
            co_return;
        }
        // Whole milliseconds, halves to even.
        delay = std::nearbyint(static_cast<double>(self->_adSettings->AdBlockerCheckStartDelay) * 1000.0) /
                1000.0;
        token = self->ManagerCancellationToken();
    }
    try {
        // The wait takes the delay rounded above: a setting of 0.0625 s is 62.5 ms, which goes to
        // the even 62, so the wait is 0.062 s.
        auto wait = Platform::Delay(delay, Platform::TimeBase::Realtime, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    const auto self = weakSelf.lock();
    // All of this can change during the wait: an ad may have loaded, or a failed load may have
    // started the first check through FirstLoadResultHook.
    if (!self || self->IsDisposed() || self->_anyAdLoadedSuccessfully || self->_adBlockerService) {
        co_return;
    }
    auto check = RunFirstCheck(weakSelf, "AdBlock detected at start after timeout: {0}");
    co_await check;
}

Platform::Task<> AdManager::RunFirstCheck(std::weak_ptr<AdManager> weakSelf, const char* breadcrumb) {
    std::shared_ptr<AdBlockerService> checker;
    Platform::CancellationToken token;
    {
        const auto self = weakSelf.lock();
        // The checker object doubles as the mark that the first check has begun. There is no wait
        // between this test and the assignment below, so two callers on the main thread can't both
        // pass.
        if (!self || !self->_adSettings || self->_adSettings->AdBlockerUrls.empty() ||
            self->_adBlockerService) {
            co_return;
        }
        // The interval of the periodic check is counted from here, the start of the first one.
        self->_adBlockCheckTime = Platform::Time::realtimeSinceStartup();
        self->_adBlockerService =
            std::make_shared<AdBlockerService>(self->_adSettings, self->_internetConnectionSettings);
        // The local pointer keeps the checker alive during the wait even if the manager goes away
        // meanwhile.
        checker = self->_adBlockerService;
        token = self->ManagerCancellationToken();
    }
    bool detected = false;
    try {
        auto check = checker->CheckAdBlock(token);
        detected = co_await check;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        if (const auto self = weakSelf.lock()) {
            CustomLogger::LogError(self.get(),
                                   "An exception occurred while checking the ad block. Exception: " +
                                       Platform::DescribeException(e));
        }
        // After a failure the checker stays in place, so the first check is not tried again, but
        // StartPeriodicCheck is able to run.
        co_return;
    }
    const auto self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        co_return;
    }
    // Kept silently: the first check announces nothing.
    self->_adBlockDetected = detected;
    // The text comes in as a parameter, so fmt can check its format only at run time. It needs a
    // single {0}, which becomes True or False.
    self->Breadcrumb(fmt::format(fmt::runtime(breadcrumb), detected ? "True" : "False"));
}

void AdManager::StartPeriodicCheck(bool skipInterval) {
    // The periodic check needs the checker made by RunFirstCheck, so it can't run ahead of the
    // first check.
    if (IsDisposed() || !_adSettings || _adSettings->AdBlockerUrls.empty() || _anyAdLoadedSuccessfully ||
        !_adBlockerService) {
        return;
    }
    const float now = Platform::Time::realtimeSinceStartup();
    // With a last check at 100 s and an interval of 60 s, a call at 159 s returns and one at 160 s
    // goes on.
    if (!skipInterval && now < _adBlockCheckTime + _adSettings->AdBlockerCheckInterval) {
        return;
    }
    // The time is noted at the start, not at the end, so further calls within the interval don't
    // pile up behind a slow check.
    _adBlockCheckTime = now;
    PeriodicCheck(std::static_pointer_cast<AdManager>(shared_from_this()), skipInterval).Forget();
}

Platform::Task<> AdManager::PeriodicCheck(std::weak_ptr<AdManager> weakSelf, bool /*skipInterval*/) {
    std::shared_ptr<AdBlockerService> checker;
    Platform::CancellationToken token;
    {
        const auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        checker = self->_adBlockerService;
        token = self->ManagerCancellationToken();
    }
    bool detected = false;
    try {
        auto check = checker->CheckAdBlock(token);
        detected = co_await check;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        if (const auto self = weakSelf.lock()) {
            CustomLogger::LogError(self.get(),
                                   "An exception occurred while checking ad block detected. Exception: " +
                                       Platform::DescribeException(e));
        }
        co_return;
    }
    const auto self = weakSelf.lock();
    // An ad that loaded while the check was running overrules its result, since
    // NoteFirstSuccessfulLoad has already settled the state.
    if (!self || self->IsDisposed() || self->_anyAdLoadedSuccessfully) {
        co_return;
    }
    // Only a change is stored and announced, so repeated checks with the same result stay quiet.
    if (detected != self->_adBlockDetected) {
        self->_adBlockDetected = detected;
        Bus().Trigger(Ads::Trigger_AdBlockDetectedChanged, detected);
    }
}

void AdManager::OnCRMsFinishedProcessing(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    if (IsDisposed() || !_adBlockDetected || _adBlockDetectedLobbyPopupShown) {
        return;
    }
    // The popup is pushed at most once in the life of this manager, even if the detection is
    // withdrawn and made again later.
    _adBlockDetectedLobbyPopupShown = true;
    auto dto = std::make_shared<UI::Managers::Popups::ModalPopupDTO>();
    dto->HasCloseButton = true;
    dto->CanBePushedOverElementsOfTheSameType = true;
    dto->PushThisOverCurrentElement = false;
    dto->Priority = 10;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string("AdBlockerDetectedPopup"), dto);
}

} // namespace VIDazedize::Managers::Advertisements
