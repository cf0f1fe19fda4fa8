#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VIDazedize::Core {

// The scene component that owns and drives managers: registration, start-up of all managers at once,
// loading progress, the per-frame update of every manager (last registered first) and disposal. The root
// engine and the gameplay engine of a level derive from it.
class CoreEngineBase : public Platform::Component {
public:
    virtual bool IsCoreEngine() const { return false; }

    // Attaches the mediator's bus records at once and keeps it until the engine is disposed.
    void RegisterMediator(std::shared_ptr<Managers::EventObject> mediator);

    const std::vector<std::shared_ptr<Managers::BaseManager>>& Managers() const;
    bool AreAllManagersInitialized() const noexcept { return _areAllManagersInitialized; }
    bool IsDisposed() const noexcept { return isDisposed; }

protected:
    // The start hook records the main thread and makes the cancellation source; subclasses call
    // Initialize themselves when they are ready.
    void Start() override;
    virtual void Initialize();
    virtual void RegisterManagers() {}
    virtual void Dispose(bool isAppClosing);
    void OnDestroy() override;
    virtual void OnManagerInitialized(const std::string& managerType);
    virtual void ManagersFinishedInitialising();
    // The engine's own bus keys.
    virtual void AssignEventListeners() {}
    virtual void RemoveEventListeners() {}
    virtual void AssignEventRequests() {}
    virtual void RemoveEventRequests() {}

    void InitializeManagers();
    void Update() final;
    void UpdateManagers();
    void DisposeManagers();
    void DisposeMediators();

    std::optional<std::vector<std::shared_ptr<Managers::BaseManager>>> _managers;
    std::optional<std::vector<std::shared_ptr<Managers::EventObject>>> _mediators;
    bool isDisposed = false;
    std::optional<Platform::CancellationTokenSource> _cancellationToken;
    bool _areAllManagersInitialized = false;
    float _managersInitialisedCount = 0;
    float _timeStarted = 0;
    std::thread::id _mainThreadId;
};

} // namespace VIDazedize::Core
