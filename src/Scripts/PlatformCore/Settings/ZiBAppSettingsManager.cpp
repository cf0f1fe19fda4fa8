/*
 * Adds two handlers to the framework's list of request handlers, so that other code can ask for
 * the game's settings by event.
 */
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"

#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

namespace ZiBPlatform::Core::Settings {

using ZiBPlatform::Events::ZiBPlatformEvents;

void ZiBAppSettingsManager::RegisterEvents() {
    VIDazedizeAppSettingsManager::RegisterEvents();
    auto* self = this;
    // The lambda reads _appSettings when the request comes, not at registration. It holds a bare
    // pointer to this manager, which must outlive the handler.
    _requestHandlers.push_back(Handler(ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
                                       "GameplaySettings",
                                       [self] { return self->_appSettings->GameplaySettings; }));
    _requestHandlers.push_back(Handler(ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetPowerupSettings,
                                       "PowerupSettings",
                                       [self] { return self->_appSettings->PowerupSettings; }));
}

} // namespace ZiBPlatform::Core::Settings
