#include "Scripts/LevelEditor/ZibLevelEditorCoreEngine.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Managers/Assets/AssetsManager.h"
#include "Core/Managers/Audio/AudioManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Core/Managers/UI/PopupsManager.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/UI/PopupBlocker/PopupsBlockerManager.h"
#include "Platform/Loop/Application.h"
#include "Scripts/LevelEditor/ZibLevelEditorGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Mediators/IAPMediator.h"
#include "Scripts/PlatformCore/Mediators/ZiBPersistentDataMediator.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"

namespace ZiBPlatform::LevelEditor {

void ZibLevelEditorCoreEngine::Start() {
    CoreEngineBase::Start();
    VIDazedize::Core::GameGlobalsBase::SetEngineThread(_mainThreadId);
    auto& app = Platform::Application::Current();
    app.SetRunInBackground(true);
    app.SetSleepTimeout(Platform::Application::NeverSleep);
    app.SetTargetFrameRate(TargetFrameRate);
    Initialize();
}

// The editor's ten managers in their order; an entry whose manager is not built yet (or not registered
// yet, as in the game's own engine) keeps its place as a comment, with the managers it will wait for.
void ZibLevelEditorCoreEngine::RegisterManagers() {
    auto& managers = *_managers;
    //  1 NetworkManager []
    managers.push_back(
        std::make_shared<VIDazedize::Managers::InternetConnection::NetworkManager>()->DependsOn({}));
    //  2 ZiBAppSettingsManager []
    auto appSettings = std::make_shared<Core::Settings::ZiBAppSettingsManager>();
    managers.push_back(appSettings->DependsOn({}));
    //  3 PersistentUserDataManager of ZiBPersistentUserDataDTO []
    auto persistentUserData = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataManager<
        PersistentData::ZiBPersistentUserDataDTO>>();
    managers.push_back(persistentUserData->DependsOn({}));
    //  4 LifecycleEventsManager, given the main thread []
    managers.push_back(
        std::make_shared<VIDazedize::Managers::LifecycleEvents::LifecycleEventsManager>(_mainThreadId)
            ->DependsOn({}));
    //  5 AssetsManager [app settings]
    auto assets = std::make_shared<VIDazedize::Managers::Assets::AssetsManager>();
    managers.push_back(assets->DependsOn({appSettings}));
    //  6 PopupsManager [assets, app settings]
    managers.push_back(std::make_shared<VIDazedize::UI::Managers::Popups::PopupsManager>()->DependsOn(
        {assets, appSettings}));
    //  7 AudioManager [app settings, assets, saved user data]
    managers.push_back(std::make_shared<VIDazedize::Managers::Audio::AudioManager>()->DependsOn(
        {appSettings, assets, persistentUserData}));
    //  8 ScreensManager [assets, app settings]
    auto screens = std::make_shared<VIDazedize::UI::Managers::Screens::ScreensManager>();
    managers.push_back(screens->DependsOn({assets, appSettings}));
    //  9 PopupsBlockerManager [assets, app settings]
    managers.push_back(std::make_shared<VIDazedize::UI::Managers::Popups::PopupsBlockerManager>()->DependsOn(
        {assets, appSettings}));
    // 10 ZibLevelEditorGameplayManager [screens, app settings]
    managers.push_back(std::make_shared<ZibLevelEditorGameplayManager>()->DependsOn({screens, appSettings}));
}

void ZibLevelEditorCoreEngine::ManagersFinishedInitialising() {
    RegisterMediator(std::make_shared<Mediators::ZiBPersistentDataMediator>());
    RegisterMediator(std::make_shared<ZiB::Mediators::IAPMediator>());
    CoreEngineBase::ManagersFinishedInitialising();
    VIDazedize::Managers::EventManager::Instance().Trigger(Events::ZibGameplayEvents::Trigger_Initialize);
}

} // namespace ZiBPlatform::LevelEditor
