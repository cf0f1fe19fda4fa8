// [SECTION] Start-up
// [SECTION] Framework manager registration: the framework's 39 managers, the one list, in order
// [SECTION] Load-time analytics
// [SECTION] Dispose
// [SECTION] Game restart
#include "Core/Core/REDeduvaduVidaVovore.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ABTestManager/ABTestManager.h"
#include "Core/Managers/AdCooldownManager/AdCooldownManager.h"
#include "Core/Managers/Advertisements/AdManager.h"
#include "Core/Managers/AgreementsManager/AgreementsManager.h"
#include "Core/Managers/Analytics/AnalyticsManager.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/AppTrackingTransparency/AppTrackingTransparencyManager.h"
#include "Core/Managers/Assets/AssetsManager.h"
#include "Core/Managers/Audio/AudioManager.h"
#include "Core/Managers/Auth/AuthenticationManager.h"
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/Crash/CrashMonitoringManager.h"
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/Managers/CustomerSupport/CustomerSupportManager.h"
#include "Core/Managers/DailyMission/DailyMissionManager.h"
#include "Core/Managers/DeviceRange/DeviceRangeManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Firebase/FirebaseManager.h"
#include "Core/Managers/GDPR/GDPRManager.h"
#include "Core/Managers/Haptics/HapticsManager.h"
#include "Core/Managers/InternetConnectionManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Core/Managers/NetworkTime/NetworkTimeManager.h"
#include "Core/Managers/Notification/NotificationManager.h"
#include "Core/Managers/Payments/InAppPurchaseManager.h"
#include "Core/Managers/Payments/StoreExchangeManager.h"
#include "Core/Managers/RateUs/RateUsManager.h"
#include "Core/Managers/Rewards/DailyLoginManager.h"
#include "Core/Managers/Rewards/RewardsManager.h"
#include "Core/Managers/Session/SessionManager.h"
#include "Core/Managers/Tracking/ShortTermMetricManager.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupsManager.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/Managers/UI/ToastsManager.h"
#include "Core/Managers/UserData/UserDataManager.h"
#include "Core/Managers/VersionControl/VersionControlManager.h"
#include "Core/Managers/WebSocket/WebSocketManager.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/Pool/PersistentPoolsData.h"
#include "Core/UI/PopupBlocker/PopupsBlockerManager.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

namespace VIDazedize::Core {

using Managers::BaseManager;
using Managers::EventKey;
using Managers::EventListener;
using Managers::EventManager;
using Managers::Analytics::PropertyLogList;

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {
constexpr int kTargetFrameRate = 120;
} // namespace

// [SECTION] Start-up ------------------------------------------------------------------------------------

void REDeduvaduVidaVovore::Start() {
    CoreEngineBase::Start();
    // The managers that the game's managers may name as dependencies are made here, in this order:
    // analytics, rewards, assets, authentication, GDPR, internet connection, CRM, ad, FirebaseManager (the
    // in-app purchase manager comes with the saved-user-data manager). Analytics listens from here on:
    // events of the start-up wait in its queue.
    _analyticsManager = std::make_shared<Managers::Analytics::AnalyticsManager>();
    _rewardsManager = std::make_shared<Managers::Rewards::RewardsManager>();
    _assetsManager = std::make_shared<Managers::Assets::AssetsManager>();
    _authenticationManager = std::make_shared<Managers::Authentication::AuthenticationManager>();
    _gdprManager = std::make_shared<Managers::GDPR::GDPRManager>();
    _internetConnectionManager = std::make_shared<Managers::InternetConnectionManager>();
    _crmManager = std::make_shared<Managers::CRM::CRMManager>();
    _adManager = std::make_shared<Managers::Advertisements::AdManager>();
    _firebaseManager = std::make_shared<Managers::Firebase::FirebaseManager>();
    GameGlobalsBase::SetEngineThread(_mainThreadId);
    auto& app = Platform::Application::Current();
    app.SetRunInBackground(true);
    app.SetSleepTimeout(Platform::Application::NeverSleep);
    app.SetTargetFrameRate(kTargetFrameRate);
    Initialize();
}

void REDeduvaduVidaVovore::Initialize() {
    // Every start, the first and each after a restart, begins with an empty pool registry.
    Utils::PersistentPoolsData::Initialize();
    CoreEngineBase::Initialize();
}

// [SECTION] Framework manager registration ------------------------------------------------------------
//
// The one list of the framework's managers. Each entry says what stands at its place: nothing more when
// its manager is appended there; "built; not appended" with the reason when the class exists but waits;
// "not built yet" when it does not exist. Later work fills the entries in where they stand, so the order
// stays the registration order (and the reverse of the update order). A test reads the list against what
// is appended.

void REDeduvaduVidaVovore::RegisterManagers() {
    auto& managers = *_managers;
    const auto append = [&managers](const std::shared_ptr<BaseManager>& manager,
                                    std::vector<std::shared_ptr<BaseManager>> dependsOn) {
        // A field a subclass left empty is nothing to wait for.
        std::erase(dependsOn, nullptr);
        if (manager) {
            managers.push_back(manager->DependsOn(std::move(dependsOn)));
        }
    };

    // First, the managers made here: DeviceRangeManager, LifecycleEventsManager (given _mainThreadId),
    // NetworkTimeManager, NetworkManager, AppTrackingTransparencyManager, PopupsManager and
    // VersionControlManager.
    auto deviceRangeManager = std::make_shared<Managers::DeviceRange::DeviceRangeManager>();
    auto lifecycleEventsManager =
        std::make_shared<Managers::LifecycleEvents::LifecycleEventsManager>(_mainThreadId);
    auto networkTimeManager = std::make_shared<Managers::NetworkTime::NetworkTimeManager>();
    auto networkManager = std::make_shared<Managers::InternetConnection::NetworkManager>();
    auto appTrackingTransparencyManager =
        std::make_shared<Managers::AppTrackingTransparency::AppTrackingTransparencyManager>();
    auto popupsManager = std::make_shared<UI::Managers::Popups::PopupsManager>();
    auto versionControlManager = std::make_shared<Managers::VersionControl::VersionControlManager>();
    //
    // Then the start-up hooks between managers, once their managers are built (both are given the full
    // name of the manager that finished):
    //   AuthenticationManager.SendInitialisationEvents on the analytics manager's ManagerInitialised;
    if (_analyticsManager && _authenticationManager) {
        _analyticsManager->ManagerInitialised.Subscribe(Platform::Delegate<void(const std::string&)>(
            this, "SendInitialisationEvents",
            [auth = std::weak_ptr(_authenticationManager)](const std::string& managerType) {
                if (auto authentication = auth.lock()) {
                    authentication->SendInitialisationEvents(managerType);
                }
            }));
    }
    //   CRMManager.AssetsReady on the assets manager's ManagerInitialised.
    if (_assetsManager && _crmManager) {
        _assetsManager->ManagerInitialised.Subscribe(Platform::Delegate<void(const std::string&)>(
            this, "AssetsReady", [crm = std::weak_ptr(_crmManager)](const std::string& managerType) {
                if (auto manager = crm.lock()) {
                    manager->AssetsReady(managerType);
                }
            }));
    }
    //
    // Then the 39, each with the managers it waits for, in that order. Managers not made above, by
    // the start hook or by the subclass are created here, without arguments, as they are appended.
    //  1 DeviceRangeManager [app settings]
    append(deviceRangeManager, {_appSettingsBase});
    //  2 NetworkManager []
    append(networkManager, {});
    //  3 FirebaseManager []
    append(_firebaseManager, {});
    //  4 InternetConnectionManager [network]
    append(_internetConnectionManager, {networkManager});
    //  5 GDPRManager [internet connection, app settings]
    append(_gdprManager, {_internetConnectionManager, _appSettingsBase});
    //  6 AuthenticationManager [deep link, internet connection] (the deep link: the game's manager, made by
    //    the subclass; a test engine without one leaves the field empty)
    append(_authenticationManager, {_deepLinkManager, _internetConnectionManager});
    //  7 NetworkTimeManager [internet connection]
    append(networkTimeManager, {_internetConnectionManager});
    //  8 app settings [internet connection]
    append(_appSettingsBase, {_internetConnectionManager});
    //  9 saved user data [internet connection]
    append(_persistentUserDataManager, {_internetConnectionManager});
    // 10 LifecycleEventsManager [internet connection]
    append(lifecycleEventsManager, {_internetConnectionManager});
    // 11 AppTrackingTransparencyManager [GDPR, life-cycle events]
    append(appTrackingTransparencyManager, {_gdprManager, lifecycleEventsManager});
    // 12 VersionControlManager [app settings, popups]
    append(versionControlManager, {_appSettingsBase, popupsManager});
    // 13 AssetsManager [app settings]
    append(_assetsManager, {_appSettingsBase});
    // 14 AnalyticsManager [GDPR, authentication, app settings, app tracking transparency, FirebaseManager]
    append(_analyticsManager, {_gdprManager, _authenticationManager, _appSettingsBase,
                               appTrackingTransparencyManager, _firebaseManager});
    // 15 CRMManager [authentication, app settings]
    append(_crmManager, {_authenticationManager, _appSettingsBase});
    // 16 PopupsManager [assets, authentication, app settings]
    append(popupsManager, {_assetsManager, _authenticationManager, _appSettingsBase});
    // 17 HapticsManager [] (an explicitly empty list)
    append(std::make_shared<Managers::Haptics::HapticsManager>(), {});
    // 18 SessionManager [internet connection]
    append(std::make_shared<Managers::Session::SessionManager>(), {_internetConnectionManager});
    // 19 AgreementsManager [assets, app settings, authentication, version control, CRM, app tracking
    //    transparency]
    append(std::make_shared<Managers::AgreementsManager::AgreementsManager>(),
           {_assetsManager, _appSettingsBase, _authenticationManager, versionControlManager, _crmManager,
            appTrackingTransparencyManager});
    // 20 AudioManager [app settings, assets, saved user data]
    append(std::make_shared<Managers::Audio::AudioManager>(),
           {_appSettingsBase, _assetsManager, _persistentUserDataManager});
    // 21 CurrenciesManager [app settings, authentication, saved user data]
    auto currenciesManager = std::make_shared<Managers::Currencies::CurrenciesManager>();
    append(currenciesManager, {_appSettingsBase, _authenticationManager, _persistentUserDataManager});
    // 22 CustomerSupportManager [authentication, app settings]
    append(std::make_shared<Managers::CustomerSupport::CustomerSupportManager>(),
           {_authenticationManager, _appSettingsBase});
    // 23 RateUsManager [authentication, app settings]
    append(std::make_shared<Managers::RateUs::RateUsManager>(), {_authenticationManager, _appSettingsBase});
    // 24 ScreensManager [assets, authentication, app settings]
    append(std::make_shared<UI::Managers::Screens::ScreensManager>(),
           {_assetsManager, _authenticationManager, _appSettingsBase});
    // 25 PopupsBlockerManager [assets, app settings]
    append(std::make_shared<UI::Managers::Popups::PopupsBlockerManager>(),
           {_assetsManager, _appSettingsBase});
    // 26 ToastsManager [assets, app settings]
    append(std::make_shared<UI::Managers::Toasts::ToastsManager>(), {_assetsManager, _appSettingsBase});
    // 27 ShortTermMetricManager [app settings]
    append(std::make_shared<Managers::Tracking::ShortTermMetricManager>(), {_appSettingsBase});
    // 28 UserDataManager [authentication, app settings]
    append(std::make_shared<Managers::UserData::UserDataManager>(),
           {_authenticationManager, _appSettingsBase});
    // 29 RewardsManager [authentication, app settings]
    append(_rewardsManager, {_authenticationManager, _appSettingsBase});
    // 30 NotificationManager [life-cycle events, app settings, authentication]
    append(std::make_shared<Managers::Notification::NotificationManager>(),
           {lifecycleEventsManager, _appSettingsBase, _authenticationManager});
    // 31 AdManager [GDPR, authentication, app settings, app tracking transparency, rewards, saved user
    //    data]
    append(_adManager, {_gdprManager, _authenticationManager, _appSettingsBase,
                        appTrackingTransparencyManager, _rewardsManager, _persistentUserDataManager});
    // 32 DailyLoginManager [rewards, saved user data, ad]
    append(std::make_shared<Managers::Rewards::DailyLoginManager>(),
           {_rewardsManager, _persistentUserDataManager, _adManager});
    // 33 AdCooldownManager [app settings]
    append(std::make_shared<Managers::AdCooldown::AdCooldownManager>(), {_appSettingsBase});
    // 34 InAppPurchaseManager [authentication, app settings, saved user data] (and the currencies
    //    manager: a purchase delivered at start-up is credited through it, so it must be live first)
    if (!_inAppPurchaseManager) {
        _inAppPurchaseManager = MakeInAppPurchaseManager();
    }
    append(_inAppPurchaseManager,
           {_authenticationManager, _appSettingsBase, _persistentUserDataManager, currenciesManager});
    // 35 StoreExchangeManager [authentication, app settings]
    append(std::make_shared<Managers::Payments::StoreExchangeManager>(),
           {_authenticationManager, _appSettingsBase});
    // 36 CrashMonitoringManager [authentication, app settings, FirebaseManager]
    append(std::make_shared<Managers::Crash::CrashMonitoringManager>(),
           {_authenticationManager, _appSettingsBase, _firebaseManager});
    // 37 WebSocketManager [authentication, app settings]
    append(std::make_shared<Managers::WebSocket::WebSocketManager>(),
           {_authenticationManager, _appSettingsBase});
    // 38 DailyMissionManager [authentication, app settings]
    append(std::make_shared<Managers::DailyMission::DailyMissionManager>(),
           {_authenticationManager, _appSettingsBase});
    // 39 ABTestManager [authentication, app settings, analytics]
    append(std::make_shared<Managers::ABTestManager>(),
           {_authenticationManager, _appSettingsBase, _analyticsManager});
}

std::shared_ptr<Managers::BaseManager> REDeduvaduVidaVovore::MakeInAppPurchaseManager() const {
    std::weak_ptr<Managers::LocalSession::DurableRecordSave> saver =
        std::dynamic_pointer_cast<Managers::LocalSession::DurableRecordSave>(_persistentUserDataManager);
    return std::make_shared<Managers::Payments::InAppPurchaseManager>([saver] {
        const auto owner = saver.lock();
        return owner && owner->SaveNow();
    });
}

// [SECTION] Load-time analytics -----------------------------------------------------------------------

Managers::EventDTO REDeduvaduVidaVovore::IsCorePlatformRunningHandler() {
    return Managers::EventDTO(
        std::string(CoreEvents::CoreEngine::Request_IsCorePlatformRunning.Text()),
        Managers::RequestHandler::Bind(this, &REDeduvaduVidaVovore::IsCorePlatformRunning));
}

void REDeduvaduVidaVovore::AssignEventRequests() {
    EventManager::Instance().SetRequestListener(IsCorePlatformRunningHandler());
}

void REDeduvaduVidaVovore::RemoveEventRequests() {
    EventManager::Instance().ClearRequestListener(IsCorePlatformRunningHandler());
}

Platform::Value REDeduvaduVidaVovore::IsCorePlatformRunning(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    return _isCorePlatformRunning;
}

void REDeduvaduVidaVovore::ManagersFinishedInitialising() {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string("ManagersFinishedInitialising"));
    const float t = Platform::Time::time() - _timeStarted;
    const float g = bus.Request<float>(CoreEvents::Privacy::Request_GDPRTimeTaken);
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::InitialAppLoad::GameFinishedLoading),
                PropertyLogList{{"u_time", t}, {"u_timewithoutGDPR", t - g}, {"GDPR_time", g}});
    CoreEngineBase::ManagersFinishedInitialising();
    const bool firstSession = bus.Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession);
    const auto& app = Platform::Application::Current();
    bus.Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(firstSession ? CoreAnalyticEvents::InitialAppLoad::FirstAppLoad
                                 : CoreAnalyticEvents::InitialAppLoad::AppLoad),
        PropertyLogList{{"InstallMode", app.installModeName()}, {"InstallName", app.installerName()}});
}

// [SECTION] Dispose -----------------------------------------------------------------------------------

void REDeduvaduVidaVovore::Dispose(bool isAppClosing) {
    if (isDisposed) {
        return;
    }
    CoreEngineBase::Dispose(isAppClosing);
    if (isAppClosing) {
        return;
    }
    // The listener lists and the request queue; handlers that owners did not remove stay.
    EventManager::Instance().Dispose();
    // Forgets the failure callback, sets the request index to 0, stops the polling task and aborts and
    // drops every call: those whose owner is disposed (APICallDto::OwnerToken) report nothing, the others
    // Aborted, and none answers later.
    Network::Networking::Instance().Dispose();
}

void REDeduvaduVidaVovore::OnDestroy() {
    if (_cancellationToken) {
        _cancellationToken->Cancel();
    }
    CoreEngineBase::OnDestroy();
}

// [SECTION] Game restart ------------------------------------------------------------------------------

void REDeduvaduVidaVovore::AssignEventListeners() {
    auto& bus = EventManager::Instance();
    bus.AddEventListener(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame,
                         EventListener::Bind(this, &REDeduvaduVidaVovore::RestartGame));
    bus.AddEventListener(
        CoreEvents::Advertisements::Trigger_AdCurrentlyVisibleOrToBeShownChanged,
        EventListener::Bind(this, &REDeduvaduVidaVovore::OnAdCurrentlyVisibleOrToBeShownChanged));
}

void REDeduvaduVidaVovore::RemoveEventListeners() {
    auto& bus = EventManager::Instance();
    bus.RemoveEventListener(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame,
                            EventListener::Bind(this, &REDeduvaduVidaVovore::RestartGame));
    bus.RemoveEventListener(
        CoreEvents::Advertisements::Trigger_AdCurrentlyVisibleOrToBeShownChanged,
        EventListener::Bind(this, &REDeduvaduVidaVovore::OnAdCurrentlyVisibleOrToBeShownChanged));
}

void REDeduvaduVidaVovore::RestartGame(const Platform::ArgsPtr& /*args*/) {
    if (_restartGameAfterAd || _restartGameAfterAdAndAfterNetworkCalls) {
        return; // a restart is pending already
    }
    // Unanswered (no ad manager live) reads as false.
    if (EventManager::Instance().Request<bool>(
            CoreEvents::Advertisements::Request_IsAdCurrentlyVisibleOrToBeShown)) {
        _restartGameAfterAd = true;
        _restartGameAfterAdAndAfterNetworkCalls = false;
        return;
    }
    InnerTryRestartGame().Forget();
}

void REDeduvaduVidaVovore::OnAdCurrentlyVisibleOrToBeShownChanged(const Platform::ArgsPtr& args) {
    if (_restartGameAfterAdAndAfterNetworkCalls) {
        return;
    }
    try {
        const bool adVisibleOrComing = Utils::Extensions::GetNextArgAndDispose<bool>(args);
        if (adVisibleOrComing || !_restartGameAfterAd) {
            return;
        }
        _restartGameAfterAd = false;
        auto& networking = Network::Networking::Instance();
        if (!networking.HasRequestsInProgress()) {
            InnerTryRestartGame().Forget();
            return;
        }
        _restartGameAfterAdAndAfterNetworkCalls = true;
        networking.AllRequestsCompleted +=
            Platform::Event<>::Handler::Bind(this, &REDeduvaduVidaVovore::OnNetworkingAllRequestsCompleted);
        auto loader = std::make_shared<UI::Managers::Popups::LoadingPopupDTO>();
        loader->ContextId = "LoadingPopup";
        loader->Priority = 99;
        loader->PushThisOverCurrentElement = true;
        loader->HasCloseButton = false;
        loader->Message = "";
        EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup,
                                         std::string(GameGlobalsBase::PopupNames::LoaderPopup), loader);
        ForceRestartGameAfterNetworkCalls().Forget();
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(this,
                                      fmt::format("OnAdCurrentlyVisibleOrToBeShownChanged exception: {0}",
                                                  Platform::DescribeException(e)));
    }
}

Platform::Task<> REDeduvaduVidaVovore::ForceRestartGameAfterNetworkCalls() {
    return ForceRestartGameAfterNetworkCallsAsync(WeakSelf(), EngineToken());
}

Platform::Task<>
REDeduvaduVidaVovore::ForceRestartGameAfterNetworkCallsAsync(std::weak_ptr<REDeduvaduVidaVovore> weakSelf,
                                                             Platform::CancellationToken token) {
    try {
        auto wait = Platform::Delay(NetworkCallsWaitSeconds, Platform::TimeBase::Unscaled, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return; // the engine was destroyed, or the loop ends
    }
    auto self = weakSelf.lock();
    if (self && self->_restartGameAfterAdAndAfterNetworkCalls) {
        self->OnNetworkingAllRequestsCompleted();
    }
}

void REDeduvaduVidaVovore::OnNetworkingAllRequestsCompleted() {
    // Disposing managers and loading the scene is main-thread work.
    if (std::this_thread::get_id() != _mainThreadId) {
        Platform::Application::Current().PostToMainThread([weakSelf = WeakSelf()] {
            if (auto self = weakSelf.lock()) {
                self->OnNetworkingAllRequestsCompleted();
            }
        });
        return;
    }
    Network::Networking::Instance().AllRequestsCompleted -=
        Platform::Event<>::Handler::Bind(this, &REDeduvaduVidaVovore::OnNetworkingAllRequestsCompleted);
    // The calls' end and the 5000 ms wait both come here; the first clears the flag, the second finds it
    // cleared.
    if (_restartGameAfterAdAndAfterNetworkCalls) {
        _restartGameAfterAdAndAfterNetworkCalls = false;
        InnerTryRestartGame().Forget();
    }
}

Platform::Task<> REDeduvaduVidaVovore::InnerTryRestartGame() {
    return InnerTryRestartGameAsync(WeakSelf());
}

namespace {

void LogRestartFailure(const REDeduvaduVidaVovore* engine, const std::exception& error) {
    Utils::CustomLogger::LogError(
        engine, fmt::format("Failed to restart game. Exception: {0}", Platform::DescribeException(error)));
}

// One pause of the restart; false when it failed or was cancelled (the restart then ends, silently).
Platform::Task<bool> RestartPause(Platform::CancellationToken token) {
    try {
        auto wait = Platform::Delay(REDeduvaduVidaVovore::RestartPauseSeconds, Platform::TimeBase::Unscaled,
                                    std::move(token));
        co_await wait;
    } catch (...) {
        co_return false;
    }
    co_return true;
}

} // namespace

Platform::Task<>
REDeduvaduVidaVovore::InnerTryRestartGameAsync(std::weak_ptr<REDeduvaduVidaVovore> weakSelf) {
    Platform::CancellationToken token;
    if (auto self = weakSelf.lock()) {
        try {
            EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                             std::string("RestartGame"));
            // The engine's keys, every manager and mediator, the bus's listeners and queue, the HTTP layer.
            // From here on the engine updates no manager.
            self->Dispose(false);
            token = self->EngineToken();
        } catch (const std::exception& e) {
            LogRestartFailure(self.get(), e);
            co_return;
        }
    } else {
        co_return;
    }

    auto first = RestartPause(token);
    if (!co_await first) {
        co_return;
    }
    if (auto self = weakSelf.lock()) {
        try {
            self->ReleaseDisposedManagers();
        } catch (const std::exception& e) {
            LogRestartFailure(self.get(), e);
            co_return;
        }
    } else {
        co_return;
    }

    auto second = RestartPause(token);
    if (!co_await second) {
        co_return;
    }
    if (auto self = weakSelf.lock()) {
        try {
            // A single-scene load at the end of this frame: the scene and this engine are destroyed, and the
            // new scene's root engine starts from scratch. This engine's destroy hook finds it disposed.
            auto& scene = Platform::Scene::Active();
            scene.LoadScene(scene.name());
        } catch (const std::exception& e) {
            LogRestartFailure(self.get(), e);
        }
    }
}

void REDeduvaduVidaVovore::ReleaseDisposedManagers() {
    _appSettingsBase.reset();
    _rewardsManager.reset();
    _persistentUserDataManager.reset();
    _deepLinkManager.reset();
    _inAppPurchaseManager.reset();
}

std::weak_ptr<REDeduvaduVidaVovore> REDeduvaduVidaVovore::WeakSelf() const {
    return std::static_pointer_cast<REDeduvaduVidaVovore>(SharedFromThis());
}

Platform::CancellationToken REDeduvaduVidaVovore::EngineToken() const {
    return _cancellationToken ? _cancellationToken->Token() : Platform::CancellationToken();
}

} // namespace VIDazedize::Core
