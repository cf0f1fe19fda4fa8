/*
 * Carries the crash reporting switches, which all start on. Reporting is therefore enabled in a
 * default-constructed object, and turning a switch off takes a server value or an assignment in
 * code.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

namespace VIDazedize::Settings {

// Crash monitoring ("CrashMonitoringSettings").
class CrashMonitoringSettingsBase : public ManagerSettingsBase {
public:
    bool IsEngineCrashReportingEnabled = true;
    bool IsCrashlyticsCrashReportingEnabled = true;
    bool ReportEngineErrorMessagesWithCrashReporting = true;

    CrashMonitoringSettingsBase() = default;
    explicit CrashMonitoringSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "CrashMonitoringSettings"; }
};

} // namespace VIDazedize::Settings
