#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"

namespace ZiBPlatform {

void ZiBCoreEngine::RegisterManagers() {
    _appSettingsBase = std::make_shared<Core::Settings::ZiBAppSettingsManager>();
    REDeduvaduVidaVovore::RegisterManagers();
}

} // namespace ZiBPlatform
