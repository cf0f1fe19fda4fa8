#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

namespace VIDazedize::Managers::NetworkTime {

// Answers "Time.Request_NetworkTime" with the device's current UTC time from its start on, and completes its
// initialisation on the first "Time.Trigger_TimeRecievedFromServer": the loading, which waits for every
// manager, ends only once the backend has answered. Depends on the internet connection manager. Main
// thread only.
class NetworkTimeManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::NetworkTimeManager; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void OnTimeReceivedFromServer(const Platform::ArgsPtr& args);
    Platform::Value GetNetworkTime(const Platform::ArgsPtr& args);
};

} // namespace VIDazedize::Managers::NetworkTime
