#pragma once

#include "Core/Core/CoreEngineBase.h"
#include "Core/Managers/EventManager/EventDTO.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace VIDazedize::Managers::CRM {
class CRMManager;
}
namespace VIDazedize::Managers::Authentication {
class AuthenticationManager;
} // namespace VIDazedize::Managers::Authentication

namespace VIDazedize::Core {

// The framework's root engine: one lives in the main scene; its start is the start of the game. It
// registers the framework's managers after the game's, sends the load-time analytics, and restarts the
// whole game on "REDeduvaduVidaVovore.Trigger_RestartGame": it waits for a visible ad to end (and then, for
// at most 5000 ms, for the HTTP calls in flight), disposes every manager and mediator, empties the bus,
// resets the HTTP layer and loads the scene again, which makes a new root engine. The bus and the HTTP
// layer survive the restart, emptied. Main thread only.
class REDeduvaduVidaVovore : public CoreEngineBase {
public:
    bool IsCoreEngine() const override { return true; }
    // Set on the scene object when it is placed (no code writes it at run time).
    void SetIsCorePlatformRunning(bool running) noexcept { _isCorePlatformRunning = running; }

    // What the ad wait of the restart gives the HTTP calls in flight, in unscaled seconds.
    static constexpr double NetworkCallsWaitSeconds = 5.0;
    // Each of the two pauses between the restart's dispose and the scene load, in unscaled seconds.
    static constexpr double RestartPauseSeconds = 0.03;

protected:
    void Start() override;
    void Initialize() override;
    // Appends the framework's managers after the subclass's own. A subclass first registers its mediators,
    // stores its app settings, saved-user-data and deep-link managers in their fields, appends its own
    // managers, then calls this last.
    void RegisterManagers() override;
    // Beyond the base: a restart's dispose (isAppClosing false) also empties the bus and resets the HTTP
    // layer, so that no call in flight reaches a disposed owner later.
    void Dispose(bool isAppClosing) override;
    void OnDestroy() override;
    void ManagersFinishedInitialising() override;
    void AssignEventListeners() override;
    void RemoveEventListeners() override;
    void AssignEventRequests() override;
    void RemoveEventRequests() override;

    // The in-app purchase manager, saving the record at once through the saved-user-data manager set now.
    std::shared_ptr<Managers::BaseManager> MakeInAppPurchaseManager() const;

    bool _isCorePlatformRunning = false;
    // The framework managers that exist before registration, so that the game's own managers can name them
    // as dependencies; in field order. The start hook makes nine of them:
    //   _authenticationManager (AuthenticationManager), made by the start hook:
    std::shared_ptr<Managers::Authentication::AuthenticationManager> _authenticationManager;
    //   _appSettingsBase, set by the subclass (the game's app settings manager):
    std::shared_ptr<Managers::BaseManager> _appSettingsBase;
    //   _persistentUserDataManager, set by the subclass (the saved-user-data manager):
    std::shared_ptr<Managers::BaseManager> _persistentUserDataManager;
    //   _rewardsManager (RewardsManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _rewardsManager;
    //   _assetsManager (AssetsManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _assetsManager;
    //   _deepLinkManager, set by the subclass (the game's deep-link manager):
    std::shared_ptr<Managers::BaseManager> _deepLinkManager;
    //   _analyticsManager (AnalyticsManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _analyticsManager;
    //   _gdprManager (GDPRManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _gdprManager;
    //   _adManager (AdManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _adManager;
    //   _internetConnectionManager (InternetConnectionManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _internetConnectionManager;
    //   _crmManager (CRMManager), made by the start hook:
    std::shared_ptr<Managers::CRM::CRMManager> _crmManager;
    //   _firebaseManager (FirebaseManager), made by the start hook:
    std::shared_ptr<Managers::BaseManager> _firebaseManager;
    //   _inAppPurchaseManager (InAppPurchaseManager), made by the subclass once the saved-user-data manager
    //   is set (MakeInAppPurchaseManager), else here as it is appended:
    std::shared_ptr<Managers::BaseManager> _inAppPurchaseManager;
    //
    // The restart's state; at most one is set. Neither is cleared when the restart runs: the reloaded scene
    // brings a new engine.
    // A restart was asked while an ad was visible or about to show; it goes on when the ad is gone.
    bool _restartGameAfterAd = false;
    // The ad is gone; the restart waits for the HTTP calls in flight, or 5000 ms.
    bool _restartGameAfterAdAndAfterNetworkCalls = false;

private:
    Platform::Value IsCorePlatformRunning(const Platform::ArgsPtr& args);
    Managers::EventDTO IsCorePlatformRunningHandler();

    // --- the restart
    void RestartGame(const Platform::ArgsPtr& args);
    void OnAdCurrentlyVisibleOrToBeShownChanged(const Platform::ArgsPtr& args);
    Platform::Task<> ForceRestartGameAfterNetworkCalls();
    void OnNetworkingAllRequestsCompleted();
    Platform::Task<> InnerTryRestartGame();
    // Where a managed runtime collects garbage: lets go of the managers the engine still names after they
    // were disposed and dropped from the lists.
    void ReleaseDisposedManagers();

    static Platform::Task<>
    ForceRestartGameAfterNetworkCallsAsync(std::weak_ptr<REDeduvaduVidaVovore> weakSelf,
                                           Platform::CancellationToken token);
    static Platform::Task<> InnerTryRestartGameAsync(std::weak_ptr<REDeduvaduVidaVovore> weakSelf);
    std::weak_ptr<REDeduvaduVidaVovore> WeakSelf() const;
    Platform::CancellationToken EngineToken() const;
};

} // namespace VIDazedize::Core
