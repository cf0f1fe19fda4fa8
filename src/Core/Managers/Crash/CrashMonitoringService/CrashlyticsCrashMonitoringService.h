#pragma once

#include "Core/Managers/Crash/CrashMonitoringService/ICrashMonitoringService.h"
#include "Core/Managers/Firebase/CrashlyticsSceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Managers::Crash {

// The outside crash-reporting SDK, reached through the CrashlyticsSceneObject asked for when it is made.
// Calls made before the SDK is ready wait on the scene object and are repeated, in order, once it is; a
// queued call keeps this service alive until then. Without a scene object every call only logs.
class CrashlyticsCrashMonitoringService
    : public ICrashMonitoringService,
      public std::enable_shared_from_this<CrashlyticsCrashMonitoringService> {
public:
    CrashlyticsCrashMonitoringService();

    void ReportErrorMessage(const std::string& error, const std::string& stackTrace) override;
    void SetUserID(const std::string& userID) override;
    void LogUserJourneyEvent(const std::string& userJourney) override;
    void LogMessage(const std::string& logMessage) override;

private:
    // Runs `toSdk` when the SDK is ready, else queues `repeat` on the scene object.
    void Forward(const std::function<void()>& toSdk, std::function<void()> repeat);
    std::shared_ptr<Firebase::CrashlyticsSceneObject> SceneObject() const;

    std::weak_ptr<Firebase::CrashlyticsSceneObject> _crashlyticsSceneObject;
    std::string _userID;
};

} // namespace VIDazedize::Managers::Crash
