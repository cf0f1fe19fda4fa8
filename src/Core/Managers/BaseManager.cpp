/*
 * Takes a manager from waiting on its dependencies to live, failed or disposed, with one
 * completion signal that dependants wait on. StartInitializingAsync awaits the dependencies'
 * signals and then calls Initialize on the main thread. OnInitializeComplete and OnInitializeError
 * may come from another thread, so both hand their work to the main thread through OnMain. Each
 * announces its outcome on the bus before it settles the signal, because settling resumes the
 * waiting managers at once.
 */
#include "Core/Managers/BaseManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

namespace VIDazedize::Managers {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

// Without an application there is no queue to post to, so the caller's thread counts as the main
// one and steps run in place.
bool OnMainThread() {
    auto* app = Platform::Application::TryCurrent();
    return !app || app->IsMainThread();
}

// Runs the step on the main thread: at once when already there, else through the main-thread queue.
template <class Step>
void OnMain(const std::shared_ptr<BaseManager>& self, Step step) {
    if (OnMainThread()) {
        step();
        return;
    }
    // The queued step holds the manager, so it is still alive when the queue gets there. The
    // caller returns before the step has run.
    Platform::Application::Current().PostToMainThread([self, step] { step(); });
}

} // namespace

std::shared_ptr<BaseManager> BaseManager::DependsOn(std::vector<std::shared_ptr<BaseManager>> dependencies) {
    for (const auto& dependency : dependencies) {
        if (dependency.get() == this) {
            Platform::Console::LogError("Dependency on self created");
        }
    }
    // Replaces an earlier list. Call it before StartInitializing, which reads the dependencies
    // once at its start.
    _dependencies = std::move(dependencies);
    // Works only on a manager already owned by a shared_ptr; otherwise this throws
    // std::bad_weak_ptr.
    return shared_from_this();
}

const std::string& BaseManager::FullName() const {
    // An empty text marks a name not worked out yet. The returned reference points into the
    // manager and lives as long as it does.
    if (_fullName.empty()) {
        _fullName = TypeName();
    }
    return _fullName;
}

const std::string& BaseManager::ShortName() const {
    if (_shortName.empty()) {
        _shortName = Platform::TypeNames::SimpleName(FullName());
    }
    return _shortName;
}

void BaseManager::StartInitializing() {
    // Stays set after a successful start, which is how Dispose can later tell that a start-up had
    // begun.
    _isInitializing = true;
    StartInitializingAsync(weak_from_this()).Forget();
}

Platform::Task<> BaseManager::StartInitializingAsync(std::weak_ptr<BaseManager> weakSelf) {
    // While waiting the start-up holds neither the manager nor its dependencies, only their signals: a
    // manager graph dropped before it finished starting is freed instead of keeping itself alive.
    std::vector<Platform::Task<bool>> signals;
    // This strong reference ends with the block, before the first wait.
    if (auto self = weakSelf.lock()) {
        signals.reserve(self->_dependencies.size());
        for (const auto& dependency : self->_dependencies) {
            signals.push_back(dependency->ManagerInitialisationTask());
        }
    }
    // The waits run in list order, but the dependencies start on their own, so the total is the
    // slowest one's time, not the sum. A cancelled second dependency is noticed only once the
    // first has settled.
    for (auto& signal : signals) {
        try {
            co_await signal;
        } catch (const Platform::OperationCanceledException&) {
            // A dependency failed or was disposed: this manager never starts, and says nothing.
            co_return;
        } catch (const std::exception& e) {
            // Another error is only logged and the wait goes on with the next signal. The
            // temporary from lock() lives until the call returns; the pointer is null if the
            // manager is gone.
            Utils::CustomLogger::LogError(weakSelf.lock().get(), Platform::DescribeException(e));
        }
    }
    // From here on the coroutine itself keeps the manager alive, across the switch to the main
    // thread and through Initialize.
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    try {
        Platform::SwitchToMainThread toMain;
        co_await toMain;
        // Started after the waits, so the load time leaves them out: waiting from 2.0, started at
        // 5.0 and live at 5.5 records 0.5.
        self->StartStopWatch();
        // The catch below sees only what Initialize throws before it returns. Work that carries on
        // asynchronously has to report its own failure, for example through OnInitializeException.
        self->Initialize();
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            self.get(), fmt::format("StartInitializing exception: {0}", Platform::DescribeException(e)));
        self->_isInitializing = false;
        self->OnInitializeError(0, ManagerErrorTypes::Default);
    }
}

void BaseManager::StartStopWatch() {
    _timeStarted = Platform::Time::time();
    _startFrame = Platform::Time::frameCount();
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                     "Manager Started " + ShortName());
}

void BaseManager::OnInitializeComplete() {
    // A repeated completion ends here; the check is made again on the main thread.
    if (_isInitialized) {
        return;
    }
    OnMain(shared_from_this(), [self = shared_from_this()] { self->CompleteOnMainThread(); });
}

void BaseManager::CompleteOnMainThread() {
    // A completion posted from another thread may arrive after an earlier one.
    if (_isInitialized) {
        return;
    }
    try {
        // Records a manager attached earlier are not attached a second time.
        if (!_areEventListenersAssigned) {
            InitializeEvents();
        }
        // Set before the announcements, so their listeners already find the manager live.
        _isInitialized = true;
        const std::string& fullName = FullName();
        const std::string& shortName = ShortName();
        auto& bus = EventManager::Instance();
        bus.Trigger(CoreEvents::CoreEngine::Trigger_OnManagerInitialized, fullName);
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                    std::string(CoreAnalyticEvents::Core::OnInitializeComplete),
                    Analytics::PropertyLogList{{"Manager", shortName}});
        bus.Trigger(CoreEvents::Crash::Trigger_SendLogMessage, "Manager Finished " + shortName);
        RecordLoadTime(fullName);
        ManagerInitialised.Invoke(fullName);
        // Last on purpose: this resumes the waiting managers inside the call, and by then the bus
        // and ManagerInitialised have told of this one.
        _managerInitialisationTask.TrySetResult(true);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("OnInitializeComplete exception: {0}", Platform::DescribeException(e)));
    }
}

void BaseManager::RecordLoadTime(const std::string& name) {
    // Needs StartStopWatch first, as _timeStarted is 0 until then. Started at 12.0 and finished at
    // 12.5, a DeviceRangeManager sends "ManagerLoad_DeviceRangeManager" with 0.5.
    _initTimeElapsed = Platform::Time::time() - _timeStarted;
    EventManager::Instance().Trigger(CoreEvents::HealthMonitor::Trigger_HealthMonitorTimerEvent,
                                     "ManagerLoad_" + Platform::TypeNames::SimpleName(name),
                                     _initTimeElapsed);
}

void BaseManager::OnInitializeError(int errorCode, ManagerErrorTypes errorCodeType) {
    OnMain(shared_from_this(), [self = shared_from_this(), errorCode, errorCodeType] {
        self->ReportErrorOnMainThread(errorCode, errorCodeType);
    });
}

void BaseManager::OnInitializeException(std::string_view name, const std::exception_ptr& error) {
    // Logged at once on the calling thread; only the report that follows moves to the main thread.
    Utils::CustomLogger::LogError(typeid(*this), fmt::format("{0} Initialize exception: {1}", name,
                                                             Platform::DescribeException(error)));
    OnInitializeError(0, ManagerErrorTypes::Default);
}

void BaseManager::ReportErrorOnMainThread(int errorCode, ManagerErrorTypes errorCodeType) {
    try {
        // The last digit carries the kind as long as the base code is a multiple of 10: base 300,
        // error 2 and User (5) give 300 + 20 + 5 = 325. Error 0 of the default kind gives the bare
        // base code.
        const int reported = ErrorCode() + errorCode * 10 + static_cast<int>(errorCodeType);
        Platform::Console::Write(
            Platform::LogType::Exception,
            fmt::format("Could not properly initialize the manager {0}  {1}", reported, FullName()));
        EventManager::Instance().Trigger(CoreEvents::CoreEngine::Trigger_ManagerFailed, reported);
        // Waiting managers get an OperationCanceledException from their co_await and end without
        // starting.
        _managerInitialisationTask.TrySetCanceled();
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("OnInitializeError exception: {0}", Platform::DescribeException(e)));
    }
}

Platform::CancellationToken BaseManager::ManagerCancellationToken() const {
    if (_cancellationTokenSource) {
        return _cancellationTokenSource->Token();
    }
    // Released by Dispose: work started afterwards is cancelled at once.
    static const auto cancelled = [] {
        // Built once, on the first request after a Dispose, and shared by all managers. Nothing
        // resets it, so its token stays cancelled.
        auto source = std::make_shared<Platform::CancellationTokenSource>();
        source->Cancel();
        return source;
    }();
    return cancelled->Token();
}

bool BaseManager::Dispose() {
    if (_cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested()) {
        // Cancelled before anything is taken down, so the manager's own work is told to stop
        // first. A second Dispose finds no source and skips this.
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    _isDisposed = true;
    // Managers still waiting on this one give up; a signal that already completed keeps its
    // result.
    _managerInitialisationTask.TrySetCanceled();
    // Remembered before the flag is cleared, as the return value needs it.
    const bool wasInitialized = _isInitialized;
    _isInitialized = false;
    // Also a manager that never went live may have attached keys (some answer from construction on), and
    // some attach keys outside their records: whatever it attached goes with it.
    RemoveEventListeners();
    RemoveEventRequests();
    EventManager::Instance().RemoveOwner(*this);
    return wasInitialized || _isInitializing;
}

} // namespace VIDazedize::Managers
