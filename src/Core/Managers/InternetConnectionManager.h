#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace VIDazedize::Managers {

// Gates start-up on connectivity: a frame after it starts it fails with error 1 (561010) when the device
// reports no network, else it asks the network manager to ping the echo server and completes when that
// answers, or fails with error 2 (561020) when it does not. Every manager that needs the network depends on
// it, so an offline start stops with its code on the loading screen. Depends on the network manager. Main
// thread only.
class InternetConnectionManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::InternetConnectionManager; }

protected:
    void Initialize() override;

private:
    static Platform::Task<> InitializeAsync(std::weak_ptr<InternetConnectionManager> weakSelf,
                                            Platform::CancellationToken token);
    void OnPingResult(bool reachable);
};

} // namespace VIDazedize::Managers
