/*
 * Starts the device's location service and turns the way that start ends into at most one success
 * or failure call. RequestLocationPermissions stores the callbacks and launches LocationRoutine as
 * a coroutine nobody awaits; the routine polls the service's status, first by frames and then by
 * seconds. It holds the component weakly and checks it again through StillRunning after each wait,
 * so a destroyed component is neither kept alive nor used. The token source in _routine is the
 * handle on a running routine: a new request, OnDestroy and the destructor all cancel it through
 * StopRoutine.
 */
#include "Core/TalvirUtils/Permissions/LocationChecker.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Sdk/DevicePermissions.h"
#include "Platform/Tasks/Awaitables.h"

#include <utility>

namespace PermissionHelper {

namespace {

// The location permission type's number, as the native plug-in writes it.
constexpr const char* LocationPermissionText = "2";

const char* StatusName(Platform::LocationServiceStatus status) {
    switch (status) {
    case Platform::LocationServiceStatus::Stopped:
        return "Stopped";
    case Platform::LocationServiceStatus::Initializing:
        return "Initializing";
    case Platform::LocationServiceStatus::Running:
        return "Running";
    case Platform::LocationServiceStatus::Failed:
        return "Failed";
    }
    return "Unknown";
}

// As the engine's routines: one ends with its component or once the component's object is inactive.
std::shared_ptr<LocationChecker> StillRunning(const std::weak_ptr<LocationChecker>& weakSelf,
                                              const Platform::CancellationToken& token) {
    // The pointer handed back keeps the component alive for as long as the caller holds it; null
    // means the routine must end without calling back.
    auto self = weakSelf.lock();
    if (!self || self->IsDestroyed() || token.IsCancellationRequested()) {
        return nullptr;
    }
    auto object = self->gameObjectPtr();
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) {
        return nullptr;
    }
    return self;
}

} // namespace

LocationChecker::~LocationChecker() {
    StopRoutine();
}

void LocationChecker::RequestLocationPermissions(Callback success, Callback failure) {
    _successCallback = std::move(success);
    _failureCallback = std::move(failure);
    StopRoutine();
    _routine.emplace();
    // SharedFromThis needs a component already owned by a shared_ptr. The routine takes it as a
    // weak pointer, so waiting does not prolong the component's life.
    auto self = std::static_pointer_cast<LocationChecker>(SharedFromThis());
    LocationRoutine(self, _routine->Token()).Forget();
}

void LocationChecker::OnDestroy() {
    StopRoutine();
}

void LocationChecker::StopRoutine() {
    // The routine holds its own token, so Cancel comes before the reset: it is what tells the
    // routine to end. With _routine empty, a repeated call does nothing, as when the destructor
    // follows OnDestroy.
    if (_routine) {
        _routine->Cancel();
        _routine.reset();
    }
}

Platform::Task<> LocationChecker::LocationRoutine(std::weak_ptr<LocationChecker> weakSelf,
                                                  Platform::CancellationToken token) {
    auto service = Platform::LocationService::Current();
    {
        // This strong reference ends with the block, before the first wait, so the suspended
        // routine does not own the component.
        auto self = StillRunning(weakSelf, token);
        if (!self || !service) {
            co_return;
        }
        Platform::Console::Log("in start location services..", self.get());
        service->Start();
        Platform::Console::Log("Started services - will check for 20 seconds and see if they init",
                               self.get());
    }
    int maxWait = MaxWaitSeconds;
    int framesToWait = FramesToWait;
    auto initialising = [&service] {
        return service->Status() == Platform::LocationServiceStatus::Initializing;
    };
    try {
        // A service that leaves Initializing after 10 frames ends this loop with framesToWait at
        // 50, skips the one-second loop and goes on with maxWait still 20.
        while (initialising() && framesToWait > 0) {
            auto frame = Platform::NextFrame(token);
            co_await frame;
            if (!StillRunning(weakSelf, token)) {
                co_return;
            }
            --framesToWait;
        }
        while (initialising() && maxWait > 0) {
            auto second = Platform::Delay(1.0, Platform::TimeBase::Game, token);
            co_await second;
            if (!StillRunning(weakSelf, token)) {
                co_return;
            }
            --maxWait;
        }
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }

    auto self = StillRunning(weakSelf, token);
    if (!self) {
        co_return;
    }
    // Copies: a callback may ask again, which replaces the stored ones while this one runs.
    if (maxWait <= 0) {
        Platform::Console::Log("Took more than 20 seconds - assume failure...", self.get());
        auto failure = self->_failureCallback;
        if (failure) {
            failure(LocationPermissionText);
        }
        co_return;
    }
    // The status is read before Stop, so the choice below rests on how the start ended and not on
    // the effect of stopping.
    auto status = service->Status();
    service->Stop();
    if (status == Platform::LocationServiceStatus::Running) {
        auto reading = service->LastReading();
        Platform::Console::Log(std::string("We have access to services. Hurray! ") + StatusName(status) +
                                   " -> " + Platform::NumberFormat::Format(reading.Latitude) + " " +
                                   Platform::NumberFormat::Format(reading.Longitude),
                               self.get());
        auto success = self->_successCallback;
        if (success) {
            success(LocationPermissionText);
        }
    } else {
        Platform::Console::Log("Location services could not be started, assuming failure.", self.get());
        auto failure = self->_failureCallback;
        if (failure) {
            failure(LocationPermissionText);
        }
    }
}

} // namespace PermissionHelper
