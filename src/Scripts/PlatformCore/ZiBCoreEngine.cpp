#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include "Core/Managers/Auth/AuthenticationManager.h"
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Managers/Deeplink/ZibDeepLinkManager.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/GameStreakChest/LevelRewardManager.h"
#include "Scripts/PlatformCore/Managers/Journeys/JourneyManager.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelManager.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PachinkoManager.h"
#include "Scripts/PlatformCore/Managers/Particles/FlyUpParticleManager.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupManager.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupOffersManager.h"
#include "Scripts/PlatformCore/Managers/Rewards/BonusWheelManager.h"
#include "Scripts/PlatformCore/Managers/ThemeManager/ThemeManager.h"
#include "Scripts/PlatformCore/Managers/TopBar/TopBarManager.h"
#include "Scripts/PlatformCore/Mediators/IAPMediator.h"
#include "Scripts/PlatformCore/Mediators/ZiBPersistentDataMediator.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"

namespace ZiBPlatform {

// The game's 16 managers come first in the engine's list, in this order; an entry whose manager is not
// appended keeps its place as a comment, with the managers it will wait for, saying "built; not appended"
// and why, or "not built yet" (as in the framework's list, which a test reads against what is appended).
void ZiBCoreEngine::RegisterManagers() {
    // Temporaries that a kill left mid-write (beside saves and cache files) are removed by nothing else.
    Platform::Files::RemoveLeftoverTemporaryFiles(Platform::Files::persistentDataPath());
    // Before any manager, so the record's fields answer as soon as the record exists.
    RegisterMediator(std::make_shared<Mediators::ZiBPersistentDataMediator>());
    // Also before any manager: a purchase delivered while the managers start unlocks its feature.
    RegisterMediator(std::make_shared<ZiB::Mediators::IAPMediator>());
    // Their keys answer from construction on. LevelDataManagerLocal and LeaguesManager are made next to them
    // once built.
    auto gameManager = std::make_shared<Managers::GameManager>();
    auto themeManager = std::make_shared<Managers::ThemeManager>();
    _appSettingsBase = std::make_shared<Core::Settings::ZiBAppSettingsManager>();
    _persistentUserDataManager =
        std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataManager<
            PersistentData::ZiBPersistentUserDataDTO>>();
    _deepLinkManager = std::make_shared<Managers::ZibDeepLinkManager>();
    _inAppPurchaseManager = MakeInAppPurchaseManager();

    auto& managers = *_managers;
    //  1 ZibDeepLinkManager [saved user data, app settings]
    managers.push_back(_deepLinkManager->DependsOn({_persistentUserDataManager, _appSettingsBase}));
    //  2 GameManager [saved user data, app settings]
    managers.push_back(gameManager->DependsOn({_persistentUserDataManager, _appSettingsBase}));
    //  3 ThemeManager [saved user data, assets, authentication, analytics, game]
    managers.push_back(themeManager->DependsOn({_persistentUserDataManager, _assetsManager,
                                                _authenticationManager, _analyticsManager, gameManager}));
    //  4 LevelDataManagerLocal [saved user data]
    auto levelDataManagerLocal = std::make_shared<Managers::LevelDataManagerLocal>();
    managers.push_back(levelDataManagerLocal->DependsOn({_persistentUserDataManager}));
    //  5 LevelDataManager [saved user data, authentication, deep link, theme, game, local level data]
    managers.push_back(std::make_shared<Managers::LevelDataManager>()->DependsOn(
        {_persistentUserDataManager, _authenticationManager, _deepLinkManager, themeManager, gameManager,
         levelDataManagerLocal}));
    //  6 BonusWheelManager [rewards, saved user data, ad]
    managers.push_back(std::make_shared<Managers::BonusWheelManager>()->DependsOn(
        {_rewardsManager, _persistentUserDataManager, _adManager}));
    //  7 LevelRewardManager [game, rewards, saved user data]
    managers.push_back(std::make_shared<VIDazedize::Managers::LevelRewardManager>()->DependsOn(
        {gameManager, _rewardsManager, _persistentUserDataManager}));
    //  8 FlyUpParticleManager [assets]
    managers.push_back(
        std::make_shared<VIDazedize::Managers::FlyUpParticleManager>()->DependsOn({_assetsManager}));
    //  9 PowerupManager [app settings, authentication]
    managers.push_back(
        std::make_shared<Managers::PowerupManager>()->DependsOn({_appSettingsBase, _authenticationManager}));
    // 10 PowerupOffersManager [app settings, in-app purchase]
    managers.push_back(std::make_shared<Managers::PowerupOffersManager>()->DependsOn(
        {_appSettingsBase, _inAppPurchaseManager}));
    // 11 TopBarManager [app settings, assets]
    managers.push_back(
        std::make_shared<Managers::TopBarManager>()->DependsOn({_appSettingsBase, _assetsManager}));
    // 12 ZibPersistentDataManager [app settings]
    auto persistentDataManager = std::make_shared<PersistentData::ZibPersistentDataManager>();
    managers.push_back(persistentDataManager->DependsOn({_appSettingsBase}));
    // 13 PachinkoManager [app settings, authentication]
    auto pachinkoManager = std::make_shared<Managers::PachinkoManager>();
    managers.push_back(pachinkoManager->DependsOn({_appSettingsBase, _authenticationManager}));
    // 14 JourneyManager [app settings, authentication, pachinko]
    auto journeyManager = std::make_shared<JourneyManager>();
    managers.push_back(
        journeyManager->DependsOn({_appSettingsBase, _authenticationManager, pachinkoManager}));
    // 15 LeaguesManager [app settings, authentication, saved user data, game data, CRM, ad] (its services
    //    read the game's save groups)
    std::weak_ptr<VIDazedize::Managers::LocalSession::DurableRecordSave> saver =
        std::dynamic_pointer_cast<VIDazedize::Managers::LocalSession::DurableRecordSave>(
            _persistentUserDataManager);
    auto leaguesManager = std::make_shared<Managers::LeaguesManager>([saver] {
        const auto owner = saver.lock();
        return owner && owner->SaveNow();
    });
    managers.push_back(
        leaguesManager->DependsOn({_appSettingsBase, _authenticationManager, _persistentUserDataManager,
                                   persistentDataManager, _crmManager, _adManager}));
    // 16 LiveOpLevelManager [leagues, journey]
    managers.push_back(
        std::make_shared<Managers::LiveOpLevelManager>()->DependsOn({leaguesManager, journeyManager}));

    REDeduvaduVidaVovore::RegisterManagers();
}

void ZiBCoreEngine::ManagersFinishedInitialising() {
    // The in-app purchase mediator is registered with the persistent-data one, before the managers.
    REDeduvaduVidaVovore::ManagersFinishedInitialising();
}

} // namespace ZiBPlatform
