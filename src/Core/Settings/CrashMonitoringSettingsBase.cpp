/*
 * Reads three crash reporting switches from the server category, leaving the defaults in place
 * when there is none.
 */
#include "Core/Settings/CrashMonitoringSettingsBase.h"

namespace VIDazedize::Settings {

CrashMonitoringSettingsBase::CrashMonitoringSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadParse(settings, "IsEngineCrashReportingEnabled", IsEngineCrashReportingEnabled);
    ReadParse(settings, "IsCrashlyticsCrashReportingEnabled", IsCrashlyticsCrashReportingEnabled);
    // The key has no "Engine" in it, unlike the member, so the two cannot be matched by name.
    ReadParse(settings, "ReportErrorMessagesWithCrashReporting", ReportEngineErrorMessagesWithCrashReporting);
}

} // namespace VIDazedize::Settings
