#pragma once

#include "Core/Core/CoreEngineBase.h"
#include "Core/Managers/EventManager/EventDTO.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

namespace VIDazedize::Core {

// The framework's root engine: one lives in the main scene; its start is the start of the game. It sends
// the load-time analytics and empties the bus when the game restarts.
class REDeduvaduVidaVovore : public CoreEngineBase {
public:
    bool IsCoreEngine() const override { return true; }
    // Set on the scene object when it is placed (no code writes it at run time).
    void SetIsCorePlatformRunning(bool running) noexcept { _isCorePlatformRunning = running; }

protected:
    void Start() override;
    void Initialize() override;
    // Appends the framework's managers built so far; a subclass first creates the app settings, saved user
    // data and deep-link managers into their fields, then calls this last.
    void RegisterManagers() override;
    void Dispose(bool isAppClosing) override;
    void OnDestroy() override;
    void ManagersFinishedInitialising() override;
    void AssignEventListeners() override {}
    void RemoveEventListeners() override {}
    void AssignEventRequests() override;
    void RemoveEventRequests() override;

    bool _isCorePlatformRunning = false;
    // Set by the game's engine before the framework registers them.
    std::shared_ptr<Managers::BaseManager> _appSettingsBase;
    std::shared_ptr<Managers::BaseManager> _persistentUserDataManager;
    std::shared_ptr<Managers::BaseManager> _deepLinkManager;
    bool _restartGameAfterAd = false;
    bool _restartGameAfterAdAndAfterNetworkCalls = false;

private:
    Platform::Value IsCorePlatformRunning(const Platform::ArgsPtr& args);
    Managers::EventDTO IsCorePlatformRunningHandler();
};

} // namespace VIDazedize::Core
