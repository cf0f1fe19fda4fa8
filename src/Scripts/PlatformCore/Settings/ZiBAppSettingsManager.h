#pragma once

#include "Core/Settings/VIDazedizeAppSettingsManager.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettings.h"

namespace ZiBPlatform::Core::Settings {

// The game's settings manager: the framework's requests and the game's two categories.
class ZiBAppSettingsManager : public VIDazedize::Settings::VIDazedizeAppSettingsManager<ZiBAppSettings> {
public:
    static constexpr VIDazedize::Managers::EventKey Request_GetGameplaySettings =
        "ZiBPlatformAppSettings.ZiBAppSettingsManager.Request_GetGameplaySettings";
    static constexpr VIDazedize::Managers::EventKey Request_GetPowerupSettings =
        "ZiBPlatformAppSettings.ZiBAppSettingsManager.Request_GetPowerupSettings";

protected:
    void RegisterEvents() override;
};

} // namespace ZiBPlatform::Core::Settings
