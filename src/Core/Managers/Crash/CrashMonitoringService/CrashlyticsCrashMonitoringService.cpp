/*
 * Turns each report, journey event and log line into two closures for Forward: one that calls the
 * SDK now and one that repeats the service call later. Forward chooses by the state of the scene
 * object, which is looked up afresh on each call. The user id takes a shorter path, straight to
 * the scene object and without the queue.
 */
#include "Core/Managers/Crash/CrashMonitoringService/CrashlyticsCrashMonitoringService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Sdk/CrashReporter.h"

#include <utility>

namespace VIDazedize::Managers::Crash {

using Events::CoreEvents;
using Utils::CustomLogger;

// Held weakly, so queued closures that own this service do not form an ownership cycle with the
// scene object.
CrashlyticsCrashMonitoringService::CrashlyticsCrashMonitoringService()
    : _crashlyticsSceneObject(
          EventManager::Instance().Request<std::shared_ptr<Firebase::CrashlyticsSceneObject>>(
              CoreEvents::Firebase::Request_CrashlyticsSceneObject)) {}

std::shared_ptr<Firebase::CrashlyticsSceneObject> CrashlyticsCrashMonitoringService::SceneObject() const {
    auto sceneObject = _crashlyticsSceneObject.lock();
    // The object may be marked destroyed while another owner still holds it, so a successful lock
    // is not enough.
    return sceneObject && !sceneObject->IsDestroyed() ? sceneObject : nullptr;
}

void CrashlyticsCrashMonitoringService::SetUserID(const std::string& userID) {
    CustomLogger::Log(this, "[Firebase(Crashlytics)] Setting User ID " + userID);
    _userID = userID;
    if (auto sceneObject = SceneObject()) {
        sceneObject->SetUserID(userID);
    }
}

void CrashlyticsCrashMonitoringService::ReportErrorMessage(const std::string& error,
                                                           const std::string& stackTrace) {
    // The first closure may capture by reference because it runs before Forward returns; the
    // second outlives the arguments and copies them. shared_from_this needs the service to be
    // owned by a shared_ptr.
    Forward([&] { Platform::CrashReporter::Current()->LogException(error + "\n" + stackTrace); },
            [self = shared_from_this(), error, stackTrace] { self->ReportErrorMessage(error, stackTrace); });
}

void CrashlyticsCrashMonitoringService::LogUserJourneyEvent(const std::string& userJourney) {
    Forward([&] { Platform::CrashReporter::Current()->Log(userJourney); },
            [self = shared_from_this(), userJourney] { self->LogUserJourneyEvent(userJourney); });
}

void CrashlyticsCrashMonitoringService::LogMessage(const std::string& logMessage) {
    Forward([&] { Platform::CrashReporter::Current()->Log(logMessage); },
            [self = shared_from_this(), logMessage] { self->LogMessage(logMessage); });
}

void CrashlyticsCrashMonitoringService::Forward(const std::function<void()>& toSdk,
                                                std::function<void()> repeat) {
    auto sceneObject = SceneObject();
    if (!sceneObject) {
        CustomLogger::Log(this, "[Firebase(Crashlytics)] SceneObject not created");
        return;
    }
    if (sceneObject->IsCrashlyticsInitialized) {
        toSdk();
        return;
    }
    CustomLogger::Log(this, "[Firebase(Crashlytics)] Queuing error, firebase hasn't initialised yet");
    // The repeated call passes through Forward again, so the scene object and its readiness are
    // checked anew.
    sceneObject->QueueUntilInitialised(std::move(repeat));
}

} // namespace VIDazedize::Managers::Crash
