#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Scripts/PlatformCore/Mediators/ZiBPersistentDataMediator.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"

namespace ZiBPlatform {

void ZiBCoreEngine::RegisterManagers() {
    // Before any manager, so the record's fields answer as soon as the record exists.
    RegisterMediator(std::make_shared<Mediators::ZiBPersistentDataMediator>());
    _appSettingsBase = std::make_shared<Core::Settings::ZiBAppSettingsManager>();
    _persistentUserDataManager =
        std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataManager<
            PersistentData::ZiBPersistentUserDataDTO>>();
    _managers->push_back(
        std::make_shared<PersistentData::ZibPersistentDataManager>()->DependsOn({_appSettingsBase}));
    REDeduvaduVidaVovore::RegisterManagers();
}

} // namespace ZiBPlatform
