/*
 * Fills the version check settings from their server category; when CheckNullDictionary answers
 * true, the header's defaults stay.
 */
#include "Core/Settings/VersionControlSettingsBase.h"

namespace VIDazedize::Settings {

VersionControlSettingsBase::VersionControlSettingsBase(const ServerAppSettings& serverAppSettings) {
    // Inside a constructor the virtual call resolves to this class's own _categoryName(), even
    // when a further derived object is being built.
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadParse(settings, "IsMustUpdateEnabled", IsMustUpdateEnabled);
    ReadParse(settings, "IsCouldUpdateEnabled", IsCouldUpdateEnabled);
    ReadText(settings, "VersionEndpoint", VersionEndpoint);
}

} // namespace VIDazedize::Settings
