/*
 * Reads the connection messages and the address to ping over the built-in texts and the build's
 * address.
 */
#include "Core/Settings/InternetConnectionSettingsBase.h"

namespace VIDazedize::Settings {

InternetConnectionSettingsBase::InternetConnectionSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "InternetConnectionLostTitle", InternetConnectionLostTitle);
    ReadText(settings, "InternetConnectionLostMessage", InternetConnectionLostMessage);
    ReadText(settings, "InternetConnectionGainedTitle", InternetConnectionGainedTitle);
    ReadText(settings, "InternetConnectionGainedMessage", InternetConnectionGainedMessage);
    // The member already holds BuildConfiguration's address here, so a server value takes
    // precedence over the one the build supplied.
    ReadText(settings, "EchoServer", EchoServer);
}

} // namespace VIDazedize::Settings
