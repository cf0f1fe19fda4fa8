/*
 * Reads the input switches and the event system timeout over their defaults.
 */
#include "Core/Settings/EventSystemInputSettingsBase.h"

namespace VIDazedize::Settings {

EventSystemInputSettingsBase::EventSystemInputSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadParse(settings, "MultiTouchEnabled", MultiTouchEnabled);
    // The key shares the member's spelling, "Renable"; changing it here alone would look up a
    // different entry.
    ReadParse(settings, "RenableEventSystemTimeout", RenableEventSystemTimeout);
    ReadParse(settings, "AllowDisablingOfEventSystem", AllowDisablingOfEventSystem);
}

} // namespace VIDazedize::Settings
