#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/AuthenticationManager.h"
#include "Core/Managers/DeviceRange/DeviceRangeManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::BaseManager;
using VIDazedize::Managers::Authentication::AuthenticationManager;
using VIDazedize::Managers::DeviceRange::DeviceRangeManager;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventsManager;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::LocalSession::PersistentUserDataManager;
using VIDazedize::Settings::BuildConfiguration;
using VIDazedize::Settings::CoreSettings;
using ZiBPlatform::ZiBCoreEngine;

namespace {

constexpr const char* kMainScene = "Main";

// The game's root engine on its main scene, over the backend stand-in and a fresh data folder.
class ZiBCoreEngineTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        CoreSettings::ResetForTests();
        ZiBPlatform::GameGlobals::Register();
        VIDazedize::Network::Networking::Instance().ResetForTests();
        Scene::RegisterBuilder(kMainScene, [this](Scene&) {
            engines.push_back(SceneObject::Create("CoreEngine")->AddComponent<ZiBCoreEngine>());
        });
    }

    void TearDown() override {
        Scene::ClearBuilders();
        App().Shutdown();
        engines.clear();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    ZiBCoreEngine& Current() { return *engines.back().lock(); }

    // Runs until the engine of the given start has every manager live.
    void RunUntilLoaded(size_t start) {
        ASSERT_TRUE(Pump([&] { return engines.size() == start && Current().AreAllManagersInitialized(); }))
            << Log().Dump();
    }

    std::shared_ptr<PersistentUserDataDTO> Record() {
        return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Backend::BackendServer server;
    std::vector<std::weak_ptr<ZiBCoreEngine>> engines;
};

} // namespace

TEST_F(ZiBCoreEngineTest, TheGamesManagersComeFirstThenTheFrameworksThatAreBuilt) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    const auto& managers = Current().Managers();
    // The game's own first, then the framework's that are built, in the framework list's order.
    ASSERT_EQ(8u, managers.size());
    EXPECT_TRUE(std::dynamic_pointer_cast<ZiBPlatform::Managers::GameManager>(managers[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZiBPlatform::Managers::LevelDataManagerLocal>(managers[1]));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ZiBPlatform::PersistentData::ZibPersistentDataManager>(managers[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<DeviceRangeManager>(managers[3]));
    EXPECT_TRUE(std::dynamic_pointer_cast<AuthenticationManager>(managers[4]));
    const auto& appSettings = managers[5];
    const auto& savedRecord = managers[6];
    EXPECT_TRUE(std::dynamic_pointer_cast<ZiBPlatform::Core::Settings::ZiBAppSettingsManager>(appSettings));
    EXPECT_TRUE(
        (std::dynamic_pointer_cast<
            PersistentUserDataManager<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>>(savedRecord)));
    EXPECT_TRUE(std::dynamic_pointer_cast<LifecycleEventsManager>(managers[7]));
    EXPECT_EQ((std::vector<std::shared_ptr<BaseManager>>{savedRecord, appSettings}),
              managers[0]->Dependencies())
        << "the game manager reads the saved levels and the level data settings";
    EXPECT_EQ((std::vector<std::shared_ptr<BaseManager>>{savedRecord}), managers[1]->Dependencies())
        << "the built-in levels wait for the saved record";
    EXPECT_EQ((std::vector<std::shared_ptr<BaseManager>>{appSettings}), managers[2]->Dependencies())
        << "the game's data manager waits for the app settings";
    EXPECT_EQ((std::vector<std::shared_ptr<BaseManager>>{appSettings}), managers[3]->Dependencies())
        << "the device tier reads its thresholds from the app settings";
    for (size_t i = 4; i < managers.size(); ++i) {
        EXPECT_TRUE(managers[i]->Dependencies().empty()) << i;
    }
}

TEST_F(ZiBCoreEngineTest, AFreshDataFolderIsTheFirstSessionAndARestartIsNot) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession));
    auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Auth::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    ASSERT_TRUE(user);
    ASSERT_TRUE(user->UserId);
    const std::string userId = *user->UserId;
    EXPECT_EQ(1, server.RequestCount(Backend::BackendRoutes::Authentication));

    Bus().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
    RunUntilLoaded(2);
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession));
    user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Auth::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    ASSERT_TRUE(user);
    EXPECT_EQ(std::optional<std::string>(userId), user->UserId) << "the same account logs in again";
    EXPECT_EQ(2, server.RequestCount(Backend::BackendRoutes::Authentication));
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}

TEST_F(ZiBCoreEngineTest, EachRestartStartsTheGameAgainWithNothingLeftOfTheOldStart) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    const size_t startingListeners = Bus().TotalListenerCount();
    auto record = Record();
    ASSERT_TRUE(record);
    // A save asked for just before the restart is written by the dispose and read by the next start.
    record->RMTC = 7;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);

    for (size_t start = 2; start <= 3; ++start) {
        std::vector<std::weak_ptr<BaseManager>> old(Current().Managers().begin(), Current().Managers().end());
        std::weak_ptr<PersistentUserDataDTO> oldRecord = Record();
        record.reset();
        Bus().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
        RunUntilLoaded(start);

        EXPECT_EQ(startingListeners, Bus().TotalListenerCount()) << "start " << start;
        for (const auto& manager : old) {
            EXPECT_TRUE(manager.expired()) << "start " << start;
        }
        EXPECT_TRUE(oldRecord.expired()) << "the old start's record went with its manager";
        EXPECT_EQ(1u, Bus().HandlerCount(CoreEvents::PersistentUserData::Request_GetPUDObject));
        EXPECT_EQ(1u, Bus().HandlerCount(CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings));
        EXPECT_TRUE(Bus().Request<std::shared_ptr<VIDazedize::Settings::DebugSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings));
        ASSERT_TRUE(Record());
        EXPECT_EQ(7, Record()->RMTC) << "start " << start;
    }
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    EXPECT_EQ(0u, Log().Count(LogType::Exception)) << Log().Dump();
}

TEST_F(ZiBCoreEngineTest, TemporariesThatAKillLeftMidWriteAreGoneAfterAStart) {
    // The form a whole-file write gives its temporary, from a process that is gone.
    const auto leftover = [this](const std::string& folderName, const std::string& target) {
        return Files::Combine(Files::Combine(folder->Path(), folderName),
                              fmt::format(".{0}.{1:x}-0-00000000.tmp", target, ::getpid() + 1));
    };
    const std::vector<std::string> paths = {
        leftover("", "Settings.json"),
        leftover("LevelDataCache/Theme-x", "Level3.json"),
        leftover("LiveopLevelDataCache", "Levela.b.json"),
    };
    for (const auto& path : paths) {
        Files::CreateDirectory(std::filesystem::path(path).parent_path().string());
        Files::WriteAllText(path, "half a file");
    }
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    for (const auto& path : paths) {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}
