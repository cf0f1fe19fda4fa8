#pragma once

#include "Core/Managers/Analytics/AnalyticsDTO.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Value.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Analytics {

// Marker of the log entries services keep.
class IAnalyticsCustomLog {
public:
    virtual ~IAnalyticsCustomLog() = default;
};

// Receives a serialised stack (JSON text, URL) for posting.
using LogStackSendCallback = std::function<void(std::string json, std::string url)>;

// A service that hands its stacks to the manager for posting.
class IRegisterStackSend {
public:
    virtual ~IRegisterStackSend() = default;
    virtual void RegisterStackSend(LogStackSendCallback callback) = 0;
};

// A service told once whether tracking is authorised.
class IAnalyticsServiceWithATTrackingStatus {
public:
    virtual ~IAnalyticsServiceWithATTrackingStatus() = default;
    virtual void RequestAuthorizationTrackingComplete(bool /*isDataTrackingAuthorized*/) {}
};

// Base of every analytics service. The manager owns the services and calls them on the main thread only,
// one event at a time; `args` are the event's arguments after its name, valid for the call only.
template <class T>
class AnalyticsService : public Platform::Object {
public:
    using Arguments = std::span<const Platform::Value>;

    ~AnalyticsService() override = default;

    virtual void RequestSendLogStack() {}
    virtual void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) = 0;
    virtual void SetABTestData() {}
    virtual void Dispose() {}
    // The manager never calls it.
    virtual void OnLoadingTaskCompleted(const std::string& /*currentTaskName*/,
                                        const std::string& /*previousTaskName*/, Arguments /*args*/) {}

protected:
    virtual void AddLog(std::shared_ptr<T> /*log*/) {}
    virtual void SendLogStack() {}

    LogStackSendCallback _onLogStackSend;
    std::vector<std::shared_ptr<T>> _logs;
    int _sendStackAtSize = 1;
};

using AnalyticsServiceBase = AnalyticsService<IAnalyticsCustomLog>;

} // namespace VIDazedize::Managers::Analytics
