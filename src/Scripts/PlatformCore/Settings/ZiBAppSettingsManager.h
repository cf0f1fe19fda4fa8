#pragma once

#include "Core/Settings/VIDazedizeAppSettingsManager.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettings.h"

namespace ZiBPlatform::Core::Settings {

// The game's settings manager: the framework's requests and the game's two categories, answered under
// ZiBPlatformEvents::ZiBPlatformAppSettings.
class ZiBAppSettingsManager : public VIDazedize::Settings::VIDazedizeAppSettingsManager<ZiBAppSettings> {
protected:
    void RegisterEvents() override;
};

} // namespace ZiBPlatform::Core::Settings
