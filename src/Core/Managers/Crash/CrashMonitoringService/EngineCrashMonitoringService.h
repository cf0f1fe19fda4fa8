#pragma once

#include "Core/Managers/Crash/CrashMonitoringService/ICrashMonitoringService.h"

namespace VIDazedize::Managers::Crash {

// The engine's own crash reporting: making one switches its exception capture on; it takes only the user
// id, as the engine reports uncaught exceptions itself.
class EngineCrashMonitoringService : public ICrashMonitoringService {
public:
    EngineCrashMonitoringService();

    void ReportErrorMessage(const std::string& /*error*/, const std::string& /*stackTrace*/) override {}
    // The crash report's user metadata "UserId".
    void SetUserID(const std::string& userID) override;
    void LogUserJourneyEvent(const std::string& /*userJourney*/) override {}
    void LogMessage(const std::string& /*logMessage*/) override {}
};

} // namespace VIDazedize::Managers::Crash
