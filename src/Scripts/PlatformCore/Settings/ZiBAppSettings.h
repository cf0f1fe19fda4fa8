/*
 * Adds two game categories to the framework's settings object; both pointers are null until one of
 * the two initializers has run, and a later run puts new objects in their place.
 */
#pragma once

#include "Core/Settings/VIDazedizeAppSettings.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/PlatformCore/Settings/PowerupSettingsBase.h"

#include <memory>

namespace ZiBPlatform::Core::Settings {

// The game's settings: the framework's categories and the game's two.
class ZiBAppSettings : public VIDazedize::Settings::VIDazedizeAppSettings {
public:
    std::shared_ptr<GameplaySettingsBase> GameplaySettings;
    std::shared_ptr<PowerupSettingsBase> PowerupSettings;

protected:
    void InitializeCustomSettingsObjects() override;
    void InitializeDefaultSettingsObjects() override;
};

} // namespace ZiBPlatform::Core::Settings
