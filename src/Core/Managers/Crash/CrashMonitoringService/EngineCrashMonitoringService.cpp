/*
 * Passes the capture switch and the user id to the current CrashReporter and keeps nothing itself;
 * destroying the service does not switch capture off again.
 */
#include "Core/Managers/Crash/CrashMonitoringService/EngineCrashMonitoringService.h"

#include "Platform/Sdk/CrashReporter.h"

namespace VIDazedize::Managers::Crash {

EngineCrashMonitoringService::EngineCrashMonitoringService() {
    Platform::CrashReporter::Current()->SetEngineExceptionCapture(true);
}

void EngineCrashMonitoringService::SetUserID(const std::string& userID) {
    Platform::CrashReporter::Current()->SetEngineUserMetadata("UserId", userID);
}

} // namespace VIDazedize::Managers::Crash
