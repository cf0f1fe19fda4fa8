/*
 * Runs the life of a set of managers from registration to disposal. Initialize makes the two
 * lists, lets the subclass fill in its managers and starts them; each completion event then comes
 * back to OnManagerInitialized, which reports progress on the bus and finishes loading once no
 * manager is pending. Update drives the managers every frame until Dispose sets isDisposed. Start
 * must have run before managers complete, because it records the thread that completions are
 * checked against.
 */
#include "Core/Core/CoreEngineBase.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"

#include <fmt/format.h>

namespace VIDazedize::Core {

using Managers::BaseManager;
using Managers::EventKey;
using Managers::EventManager;

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

// One shared empty list lets Managers() return a reference even before Initialize has made the
// real one.
const std::vector<std::shared_ptr<BaseManager>>& NoManagers() {
    static const std::vector<std::shared_ptr<BaseManager>> none;
    return none;
}
} // namespace

const std::vector<std::shared_ptr<BaseManager>>& CoreEngineBase::Managers() const {
    return _managers ? *_managers : NoManagers();
}

void CoreEngineBase::Start() {
    _mainThreadId = std::this_thread::get_id();
    _cancellationToken.emplace();
}

void CoreEngineBase::Initialize() {
    _timeStarted = Platform::Time::time();
    // Both lists must exist before the hooks below run, since RegisterMediator refuses a mediator
    // while its list is missing.
    _managers.emplace();
    _mediators.emplace();
    AssignEventListeners();
    AssignEventRequests();
    RegisterManagers();
    InitializeManagers();
}

void CoreEngineBase::RegisterMediator(std::shared_ptr<Managers::EventObject> mediator) {
    if (!_mediators) {
        Platform::Console::LogError("Can't add mediator, list is null");
        return;
    }
    // Reached only when the list exists, so a refused mediator is never attached to the bus
    // without an owner to detach it.
    mediator->InitializeEvents();
    _mediators->push_back(std::move(mediator));
}

void CoreEngineBase::InitializeManagers() {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::Core::InitializeManagers));
    // Copied: a manager that completes at once may make its dependants start inside this loop.
    auto managers = *_managers;
    for (const auto& manager : managers) {
        try {
            bus.Trigger(CoreEvents::CoreEngine::Trigger_OnManagerInitializeStart, manager->FullName());
            // Subscribed before the start call: a manager that completes inside StartInitializing
            // would otherwise raise its event unheard.
            manager->ManagerInitialised += Platform::Event<const std::string&>::Handler::Bind(
                this, &CoreEngineBase::OnManagerInitialized);
            manager->StartInitializing();
        } catch (const std::exception& e) {
            // A manager that throws here is logged and the loop goes on; while it stays
            // uninitialised, loading does not complete.
            Platform::Console::LogException(e, this);
        }
    }
}

void CoreEngineBase::OnManagerInitialized(const std::string& managerType) {
    if (std::this_thread::get_id() != _mainThreadId) {
        Utils::CustomLogger::LogError(this, "OnManagerInitialized on wrong thread " + managerType);
    }
    _managersInitialisedCount += 1;
    const auto& managers = Managers();
    // The count is a float, so this is no integer division: the third completion among 12 managers
    // gives 0.25. An empty list gives 1 instead of dividing by zero.
    const float fraction =
        managers.empty() ? 1.f : _managersInitialisedCount / static_cast<float>(managers.size());
    EventManager::Instance().Trigger(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, fraction);

    // Completion is decided by asking the managers themselves, not by the count, which only feeds
    // the fraction.
    std::string pending;
    bool anyPending = false;
    for (const auto& manager : managers) {
        if (!manager->IsInitialized()) {
            _areAllManagersInitialized = false;
            if (anyPending) {
                pending += ",";
            }
            pending += manager->ShortName();
            anyPending = true;
        }
    }
    Platform::Console::Log(
        fmt::format("Managers percentage completed {0}, pendingManagers {1}", fraction, pending));
    if (!anyPending) {
        ManagersFinishedInitialising();
    }
}

void CoreEngineBase::ManagersFinishedInitialising() {
    _areAllManagersInitialized = true;
    EventManager::Instance().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
}

void CoreEngineBase::Update() {
    if (!isDisposed) {
        UpdateManagers();
    }
}

void CoreEngineBase::UpdateManagers() {
    if (!_managers) {
        return;
    }
    // Last registered first; by index, so a manager may register work on the list without invalidating it.
    for (size_t i = _managers->size(); i-- > 0;) {
        if (i >= _managers->size()) {
            continue;
        }
        auto& manager = (*_managers)[i];
        // One failing manager must not keep the others from their frame.
        Platform::Console::RunLogged([&manager] { manager->DoUpdate(); }, this);
    }
}

void CoreEngineBase::Dispose(bool isAppClosing) {
    if (isDisposed) {
        return;
    }
    // Set before any work, so a nested Dispose returns at once and Update stops driving managers.
    isDisposed = true;
    Platform::Console::Log(fmt::format("Disposing CoreEngine {0}  - isAppClosing ", TypeName()) +
                           (isAppClosing ? "True" : "False"));
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                     std::string("Core Engine Base Dispose"));
    if (!isAppClosing) {
        RemoveEventListeners();
        RemoveEventRequests();
    }
    DisposeManagers();
    DisposeMediators();
}

void CoreEngineBase::DisposeManagers() {
    if (!_managers) {
        return;
    }
    for (const auto& manager : *_managers) {
        if (!manager) {
            continue;
        }
        try {
            // Caught one by one, so a failing manager does not keep the rest from being disposed.
            manager->Dispose();
        } catch (const std::exception& e) {
            Platform::Console::LogException(e, this);
        }
    }
    // The list is emptied but still exists, so Managers() then answers with an empty list.
    _managers->clear();
}

void CoreEngineBase::DisposeMediators() {
    if (!_mediators) {
        return;
    }
    for (const auto& mediator : *_mediators) {
        mediator->RemoveEventListeners();
        mediator->RemoveEventRequests();
        // Drops what the bus still holds under this mediator before the engine lets go of it.
        Managers::EventManager::Instance().RemoveOwner(*mediator);
    }
    _mediators->clear();
}

void CoreEngineBase::OnDestroy() {
    // An engine that answers true to IsCoreEngine treats its destruction as the application
    // closing and keeps its own bus keys; others remove theirs.
    Dispose(IsCoreEngine());
}

} // namespace VIDazedize::Core
