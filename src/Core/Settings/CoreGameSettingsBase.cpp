/*
 * Reads the game room endpoints and the offline switch over the defaults that the member
 * initializers have already built.
 */
#include "Core/Settings/CoreGameSettingsBase.h"

namespace VIDazedize::Settings {

CoreGameSettingsBase::CoreGameSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "POSTGameRoomInitEndpoint", POSTGameRoomInitEndpoint);
    // The triple o is part of the key looked up, so respelling it here would change which entry is
    // read.
    ReadText(settings, "GETGameRooomEndpoint", GETGameRooomEndpoint);
    ReadText(settings, "GETGameSettingsEndpoint", GETGameSettingsEndpoint);
    ReadParse(settings, "OfflineGameplay", OfflineGameplay);
}

} // namespace VIDazedize::Settings
