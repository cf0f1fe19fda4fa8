#pragma once

#include <string>

namespace VIDazedize::Managers::Crash {

// One crash reporter as crash monitoring feeds it. Main thread only.
class ICrashMonitoringService {
public:
    virtual ~ICrashMonitoringService() = default;

    // A non-fatal report.
    virtual void ReportErrorMessage(const std::string& error, const std::string& stackTrace) = 0;
    virtual void SetUserID(const std::string& userID) = 0;
    virtual void LogUserJourneyEvent(const std::string& userJourney) = 0;
    // A breadcrumb line.
    virtual void LogMessage(const std::string& logMessage) = 0;
};

} // namespace VIDazedize::Managers::Crash
