#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"

namespace ZiBPlatform::Core::Settings {

void ZiBAppSettingsManager::RegisterEvents() {
    VIDazedizeAppSettingsManager::RegisterEvents();
    auto* self = this;
    _requestHandlers.push_back(Handler(Request_GetGameplaySettings, "GameplaySettings",
                                       [self] { return self->_appSettings->GameplaySettings; }));
    _requestHandlers.push_back(Handler(Request_GetPowerupSettings, "PowerupSettings",
                                       [self] { return self->_appSettings->PowerupSettings; }));
}

} // namespace ZiBPlatform::Core::Settings
