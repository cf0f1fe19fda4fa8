#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace PermissionHelper {

// Obtains the location permission by starting the engine's location service and waiting for it to run:
// up to 60 frames, then up to 20 one-second waits; a service still starting after those counts as refused.
// Either callback gets the location permission type's number, "2". The service is stopped once it has
// answered in time.
//
// Owned by its scene object (a child of the permission plug-in's); main thread only. Its routine ends,
// without calling back, when the component is destroyed or its object is found inactive at a step.
class LocationChecker : public Platform::Component {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr int MaxWaitSeconds = 20;
    static constexpr int FramesToWait = 60;

    ~LocationChecker() override;

    // Replaces the callbacks and starts the routine over (a running one is stopped first).
    void RequestLocationPermissions(Callback success, Callback failure);

protected:
    void OnDestroy() override;

private:
    static Platform::Task<> LocationRoutine(std::weak_ptr<LocationChecker> weakSelf,
                                            Platform::CancellationToken token);
    void StopRoutine();

    Callback _successCallback;
    Callback _failureCallback;
    std::optional<Platform::CancellationTokenSource> _routine;
};

} // namespace PermissionHelper
