#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Managers {

// Base of every manager. The core engine declares each manager's dependencies, starts all managers at once,
// and each waits for its dependencies, then initialises on the main thread. Initialize ends, at once or
// later, in exactly one of OnInitializeComplete (live: bus records attached, completion signal set) or
// OnInitializeError (a code is reported and the signal cancelled, so dependants never start).
//
// Start-up is a synchronous cascade: waiting on a finished manager continues at once, and completing a
// manager resumes the managers waiting on it at once, in the order they began to wait.
class BaseManager : public EventObject, public std::enable_shared_from_this<BaseManager> {
public:
    enum class ManagerErrorTypes : int { Default = 0, User = 5, Settings = 9 };

    BaseManager() = default;
    ~BaseManager() override = default;

    // Stores the dependencies and returns the manager itself, for chaining in a registration list.
    std::shared_ptr<BaseManager> DependsOn(std::vector<std::shared_ptr<BaseManager>> dependencies);
    // Starts the start-up protocol; the caller does not wait.
    void StartInitializing();
    void StartStopWatch();

    // Completed with true when the manager is live; cancelled on failure or dispose.
    Platform::Task<bool> ManagerInitialisationTask() const { return _managerInitialisationTask.Task(); }
    bool IsInitialized() const noexcept { return _isInitialized; }
    bool IsDisposed() const noexcept { return _isDisposed; }
    // Raised with the full name when initialisation completes.
    Platform::Event<const std::string&> ManagerInitialised;

    // The manager's base error code from ManagerErrorCodes.
    virtual int ErrorCode() const = 0;
    // Per-frame work; the engine calls it whether the manager is live or not.
    virtual void DoUpdate() {}
    // Ends the manager. True when its start-up had begun.
    virtual bool Dispose();

    // "VIDazedize.Managers.DeviceRangeManager" and "DeviceRangeManager".
    const std::string& FullName() const;
    const std::string& ShortName() const;
    float InitTimeElapsed() const noexcept { return _initTimeElapsed; }
    const std::vector<std::shared_ptr<BaseManager>>& Dependencies() const noexcept { return _dependencies; }

protected:
    // The manager's own start-up: must end in OnInitializeComplete or OnInitializeError.
    virtual void Initialize() = 0;
    // Marks the manager live. May be called from any thread: it continues on the main thread.
    virtual void OnInitializeComplete();
    // Reports a failure with the composed code. May be called from any thread.
    virtual void OnInitializeError(int errorCode, ManagerErrorTypes errorCodeType);
    // The end of a start-up that threw: the error line "<name> Initialize exception: <error>" under the
    // manager's own class name, then error 0 of the default kind.
    void OnInitializeException(std::string_view name, const std::exception_ptr& error);

    // For the manager's own asynchronous work; cancelled by Dispose.
    Platform::CancellationToken ManagerCancellationToken() const;

    bool _isInitializing = false;
    float _timeStarted = 0;
    float _initTimeElapsed = -1;
    int _startFrame = 0;

private:
    static Platform::Task<> StartInitializingAsync(std::weak_ptr<BaseManager> weakSelf);
    void CompleteOnMainThread();
    void ReportErrorOnMainThread(int errorCode, ManagerErrorTypes errorCodeType);
    void RecordLoadTime(const std::string& name);

    bool _isInitialized = false;
    bool _isDisposed = false;
    Platform::TaskCompletionSource<bool> _managerInitialisationTask;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource{std::in_place};
    std::vector<std::shared_ptr<BaseManager>> _dependencies;
    // Worked out once, after construction, when first asked (logs, analytics and progress ask often).
    mutable std::string _fullName;
    mutable std::string _shortName;
};

} // namespace VIDazedize::Managers
