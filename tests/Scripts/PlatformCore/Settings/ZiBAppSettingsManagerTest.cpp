/*
 * Runs ZiBAppSettingsManager against a local backend server and a temporary data folder, covering
 * the download, the merge into the stored copy and the fallbacks. StartManager plays one start of
 * the game and waits for either outcome, and LevelData asks for the resulting settings over the
 * bus. Server and folder outlive a single manager, so a second StartManager in a test begins from
 * the file that the first one stored. Tests dispose a manager before they start the next.
 */
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Support/TempDataFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Settings;
using ZiBPlatform::Core::Settings::ZiBAppSettingsManager;
using Routes = Platform::Backend::BackendRoutes;

namespace {

// The adjacent literals join into one JSON array of two categories. The client has no class for
// the second, which shows what becomes of data it cannot read.
constexpr const char* kAnswer =
    R"([{"CategoryName":"LevelDataSettings","AppSettings":[{"Key":"LevelDataCount","Value":"120","LastUpdated":"t1"},)"
    R"({"Key":"ReplayModeStartLevel","Value":"15","LastUpdated":"t1"}]},)"
    R"({"CategoryName":"UnknownToTheClient","AppSettings":[{"Key":"X","Value":"1","LastUpdated":"t1"}]}])";

class ZiBAppSettingsManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        CoreSettings::ResetForTests();
        ZiBPlatform::GameGlobals::Register();
        // The test's own thread drives the frames through Pump, so it is the one registered as the
        // engine thread.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        server.SetAppSettingsResponse(kAnswer);
    }

    // The manager is released first, while the server it calls and the folder it writes to still
    // exist.
    void TearDown() override {
        manager.reset();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Starts a new manager (a new start of the game) and waits until it is live or has failed.
    void StartManager(int timeoutSeconds = 15) {
        manager = std::make_shared<ZiBAppSettingsManager>();
        manager->SetRequestTimeoutSeconds(timeoutSeconds);
        failed = 0;
        // The listener is added before StartInitializing so that a failure during the first steps
        // is counted as well.
        Bus().AddEventListener("CoreEngine.Trigger_ManagerFailed",
                               VIDazedize::Managers::EventListener([this](const ArgsPtr&) { ++failed; }));
        manager->StartInitializing();
        // The wait ends on success or on failure, so passing here does not mean the manager is
        // live; tests assert IsInitialized themselves.
        ASSERT_TRUE(Pump([&] { return manager->IsInitialized() || failed > 0; }));
    }

    std::shared_ptr<LevelDataSettingsBase> LevelData() {
        return Bus().Request<std::shared_ptr<LevelDataSettingsBase>>(
            VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    }

    std::string StoredPath() const { return folder->File("VIDazedizeSettings.json"); }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<ZiBAppSettingsManager> manager;
    int failed = 0;
};

} // namespace

TEST_F(ZiBAppSettingsManagerTest, AFirstStartDownloadsStoresAndAnswersEveryCategory) {
    StartManager();
    ASSERT_TRUE(manager->IsInitialized());
    // With nothing stored yet, the request carries the earliest date there is. The colons of its
    // time appear as %3A because the text is URL-encoded.
    EXPECT_NE(std::string::npos,
              server.LastQueryString(Routes::AppSettings).find("lastchecked=0001-01-01T00%3A00%3A00"));
    EXPECT_NE(std::string::npos, server.LastQueryString(Routes::AppSettings).find("userVersion=1.0.0"));

    auto levels = LevelData();
    ASSERT_TRUE(levels);
    EXPECT_EQ(120, levels->LevelDataCount);
    EXPECT_EQ(15, levels->ReplayModeStartLevel);
    // This compares pointers, so an equal but newly built object would fail.
    EXPECT_EQ(levels, LevelData()) << "the same object every time";
    EXPECT_TRUE(Bus().Request<std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase>>(
        ZiBPlatform::Events::ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings));
    auto all = Bus().Request<std::vector<AppSettingsObject>>(
        VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetAllSettings);
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("UnknownToTheClient", all[1].CategoryName) << "categories no class reads are kept";

    const auto stored = JsonSerializer::Deserialize<StoredSettings>(Files::ReadAllText(StoredPath()));
    ASSERT_EQ(2u, stored.settingsList.size());
    EXPECT_EQ("LevelDataSettings", stored.settingsList[0].CategoryName);
}

TEST_F(ZiBAppSettingsManagerTest, ALaterStartMergesKeyByKeyAndWritesTheFileOnce) {
    StartManager();
    manager->Dispose();
    // Disposal has to take the handlers off the bus; a leftover one could answer with the first
    // start's settings.
    EXPECT_EQ(0u, Bus().HandlerCount(
                      VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings));

    int writes = 0;
    // A stored file reaches its place by a rename, so counting the renames onto the settings path
    // counts its writes and leaves other files out.
    Files::SetRenameHookForTests([&](const std::string&, const std::string& to) {
        writes += to == StoredPath() ? 1 : 0;
        return 0;
    });
    // The answer repeats just one of the two stored keys. After the merge LevelDataCount is still
    // 120, while ReplayModeStartLevel goes from 15 to 20.
    server.SetAppSettingsResponse(
        R"([{"CategoryName":"LevelDataSettings","AppSettings":[{"Key":"ReplayModeStartLevel","Value":"20"}]}])");
    StartManager();
    // The hook refers to the local counter, so it is removed before the first ASSERT, which would
    // otherwise leave the test with the hook still set.
    Files::SetRenameHookForTests(nullptr);
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(1, writes);
    EXPECT_EQ(std::string::npos, server.LastQueryString(Routes::AppSettings).find("lastchecked=0001"))
        << "the stored merge time goes along";
    EXPECT_EQ(120, LevelData()->LevelDataCount) << "a key the answer did not repeat keeps its stored value";
    EXPECT_EQ(20, LevelData()->ReplayModeStartLevel);
}

TEST_F(ZiBAppSettingsManagerTest, WhenTheServerFailsTheGameStartsFromTheStoredCopyWithTheFileUnchanged) {
    StartManager();
    manager->Dispose();
    // Taken after Dispose, so it is the final text of the first start and can be compared byte for
    // byte after each failure.
    const std::string before = Files::ReadAllText(StoredPath());

    struct Case {
        const char* name;
        // The trailing underscore is needed because break is a keyword.
        std::function<void(Platform::Backend::BackendServer&)> break_;
    };
    const std::vector<Case> cases = {
        {"500", [](auto& s) { s.ForceStatus(Routes::AppSettings, 500); }},
        {"garbage", [](auto& s) { s.ForceGarbage(Routes::AppSettings, true); }},
        {"never answers", [](auto& s) { s.ForceNeverAnswer(Routes::AppSettings, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hooks are reset and the good answer is set again, so that a row is tested with its
        // own fault and not with the previous one too.
        server.ResetHooks();
        server.SetAppSettingsResponse(kAnswer);
        c.break_(server);
        // One second instead of the default 15 keeps the row in which the server never answers
        // short.
        StartManager(1);
        ASSERT_TRUE(manager->IsInitialized());
        EXPECT_EQ(120, LevelData()->LevelDataCount);
        EXPECT_EQ(before, Files::ReadAllText(StoredPath()));
        manager->Dispose();
        // A request held back by the last row is let go once its manager is gone, so that it does
        // not linger into the next round.
        server.ReleaseHeldRequests();
    }

    // This failure differs from the rows above: there is no server left to connect to at all.
    server.Stop();
    StartManager();
    ASSERT_TRUE(manager->IsInitialized()) << "the server down";
    EXPECT_EQ(120, LevelData()->LevelDataCount);
    EXPECT_EQ(before, Files::ReadAllText(StoredPath()));
}

TEST_F(ZiBAppSettingsManagerTest, WithoutAStoredCopyAFailedDownloadGivesTheBuiltInDefaults) {
    server.ForceStatus(Routes::AppSettings, 500);
    StartManager();
    ASSERT_TRUE(manager->IsInitialized());
    // Compared with a default-constructed object and not with a literal, so the test still holds
    // when the built-in value changes.
    EXPECT_EQ(LevelDataSettingsBase().LevelDataCount, LevelData()->LevelDataCount);
    EXPECT_FALSE(Files::Exists(StoredPath()));
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "AppSettings could not be downloaded! Please restart the game!"));
}

TEST_F(ZiBAppSettingsManagerTest, QuittingWhileTheStoredCopyIsReadFailsNothing) {
    StartManager();
    manager->Dispose();
    Log().Clear();
    // Set up by hand, because StartManager would wait until the stored copy had been read, and the
    // test needs to quit before that. The failure count is still 0 from the first start.
    manager = std::make_shared<ZiBAppSettingsManager>();
    Bus().AddEventListener("CoreEngine.Trigger_ManagerFailed",
                           VIDazedize::Managers::EventListener([this](const ArgsPtr&) { ++failed; }));
    manager->StartInitializing();
    ASSERT_FALSE(manager->IsInitialized()) << "the stored copy is being read";
    App().Shutdown();
    EXPECT_EQ(0, failed) << "a shutdown is no failure of the settings";
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}
