/*
 * Builds the game's two settings categories after the framework's own, either from the server's
 * settings or by default construction; each initializer replaces both pointers, so a holder of an
 * earlier object keeps that object's values.
 */
#include "Scripts/PlatformCore/Settings/ZiBAppSettings.h"

namespace ZiBPlatform::Core::Settings {

void ZiBAppSettings::InitializeCustomSettingsObjects() {
    VIDazedizeAppSettings::InitializeCustomSettingsObjects();
    GameplaySettings = std::make_shared<GameplaySettingsBase>(_serverAppSettings);
    PowerupSettings = std::make_shared<PowerupSettingsBase>(_serverAppSettings);
}

void ZiBAppSettings::InitializeDefaultSettingsObjects() {
    VIDazedizeAppSettings::InitializeDefaultSettingsObjects();
    GameplaySettings = std::make_shared<GameplaySettingsBase>();
    PowerupSettings = std::make_shared<PowerupSettingsBase>();
}

} // namespace ZiBPlatform::Core::Settings
