/*
 * Starts the settings manager against a local backend and feeds it JSON nested far beyond the
 * parser's limit of 512 levels, once from the stored file and once from the server. SetUp brings
 * up the data folder, the backend and globals that carry the backend's address; StartGame then
 * makes a new manager, and LevelDataCount asks the event bus what the game would see. The stored
 * file outlives a manager, so each start finds what the one before it left. The expected order of
 * sources is the server's answer, then the stored copy, then the built-in defaults.
 */
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/VIDazedizeAppSettingsManager.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Settings;
using Routes = Platform::Backend::BackendRoutes;

namespace {

using Manager = VIDazedizeAppSettingsManager<VIDazedizeAppSettings>;

// Depths a corrupted file or a hostile answer may have: 100,000 levels (about 200 KB), and ten times that,
// beyond what any thread's stack takes by recursion.
constexpr size_t kDepths[] = {100000, 1000000};

// The good answer. Its 120 differs from the built-in level count, so the number read back tells
// which source was used.
constexpr const char* kAnswer =
    R"([{"CategoryName":"LevelDataSettings","AppSettings":[{"Key":"LevelDataCount","Value":"120"}]}])";

// Arrays nested `levels` deep.
std::string Brackets(size_t levels) {
    // Built by count, not by recursion, so the test itself needs no deep stack: 3 levels give
    // "[[[]]]".
    return std::string(levels, '[') + std::string(levels, ']');
}

// The globals as the game's own would give them, with the settings address on the local backend.
class LocalBackendGlobals : public VIDazedize::Core::GameGlobalsBase {
public:
    explicit LocalBackendGlobals(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}
    std::string AppSettingsURL() const override { return _baseUrl + "/be/appsetting/Android?grouped=true"; }

private:
    std::string _baseUrl;
};

class DeepJsonTest : public CoreTests::CoreTestFixture {
protected:
    // The order matters: the backend has to be running before its address is taken, and the
    // asset's names have to be read before a class can be registered under them.
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        CoreSettings::ResetForTests();
        // The packaged asset names the game's globals class; here that name makes the local ones.
        const auto names = CoreSettings::GameSettings();
        ASSERT_TRUE(names);
        CoreSettings::RegisterGameGlobalsClass(
            names->GameAssemblyName, names->GameSettingsClassName,
            [url = server.BaseUrl()] { return std::make_unique<LocalBackendGlobals>(url); });
        // The test's own thread stands in for the engine thread.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        server.SetAppSettingsResponse(kAnswer);
    }

    void TearDown() override {
        // The manager goes first, while the backend and the folder it works with still exist.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // A new start of the game: true once the settings manager is live.
    bool StartGame() {
        // The earlier manager is disposed before the next is made, so two never serve the settings
        // at once.
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<Manager>();
        manager->SetRequestTimeoutSeconds(2);
        manager->StartInitializing();
        return Pump([&] { return manager->IsInitialized(); });
    }

    int LevelDataCount() {
        // Goes through the bus instead of the manager, as other code would. With no reply the
        // result is -1, a count that no case expects.
        auto levels = Bus().Request<std::shared_ptr<LevelDataSettingsBase>>(
            VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
        return levels ? levels->LevelDataCount : -1;
    }

    std::string StoredPath() const { return folder->File(Manager::AppSettingsFileName); }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<Manager> manager;
};

} // namespace

TEST_F(DeepJsonTest, AStoredCopyNestedAHundredThousandDeepGivesWayToTheServerOrTheBuiltInDefaults) {
    struct Case {
        const char* name;
        bool serverAnswers;
        int levelDataCount;
    };
    const std::vector<Case> cases = {
        {"the server answers", true, 120},
        {"the server fails", false, LevelDataSettingsBase().LevelDataCount},
    };
    for (size_t levels : kDepths) {
        // The nesting stands where the list of settings belongs, inside an otherwise well-formed
        // stored file.
        const std::string deep = R"({"settingsList":[{"CategoryName":"LevelDataSettings","AppSettings":)" +
                                 Brackets(levels) + "}]}";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(levels) + " levels");
            // Written again for each case, because a start with a working server replaces the
            // file.
            Files::WriteAllText(StoredPath(), deep);
            // Clears the forced status 500 left by the failing case of the previous depth; without
            // this the next case would fail too.
            server.ResetHooks();
            server.SetAppSettingsResponse(kAnswer);
            if (!c.serverAnswers) {
                server.ForceStatus(Routes::AppSettings, 500);
            }
            // Cleared so that the log checks below speak for this start alone.
            Log().Clear();
            // A failure prints at most 2000 characters of the log.
            ASSERT_TRUE(StartGame()) << Log().Dump().substr(0, 2000);
            EXPECT_EQ(c.levelDataCount, LevelDataCount());
            if (c.serverAnswers) {
                const auto stored =
                    JsonSerializer::Deserialize<StoredSettings>(Files::ReadAllText(StoredPath()));
                ASSERT_EQ(1u, stored.settingsList.size()) << "the server's copy replaced the unreadable one";
                EXPECT_EQ("LevelDataSettings", stored.settingsList[0].CategoryName);
            } else {
                // With no answer to store, the unreadable file has to stay as it was, byte for
                // byte.
                EXPECT_EQ(deep, Files::ReadAllText(StoredPath())) << "nothing better to write";
            }
            EXPECT_TRUE(Log().Contains(LogType::Error, "deeper than the limit of 512 levels"));
            EXPECT_EQ(std::string::npos, Log().Dump().find("[[[[")) << "the file's text is never logged";
        }
    }
}

TEST_F(DeepJsonTest, AServerAnswerNestedAHundredThousandDeepStartsFromTheStoredCopy) {
    // A first start with the good answer writes the stored copy that the later starts fall back
    // on.
    ASSERT_TRUE(StartGame());
    const std::string before = Files::ReadAllText(StoredPath());
    for (size_t levels : kDepths) {
        SCOPED_TRACE(std::to_string(levels) + " levels");
        // One setting's value opens the nesting.
        server.SetAppSettingsResponse(R"([{"CategoryName":"LevelDataSettings","AppSettings":[{"Key":"Limit",)"
                                      R"("Value":)" +
                                      Brackets(levels) + "}]}]");
        Log().Clear();
        ASSERT_TRUE(StartGame()) << Log().Dump().substr(0, 2000);
        // The stored copy still gives 120; the built-in default here would mean that the bad
        // answer had also cost the player the copy.
        EXPECT_EQ(120, LevelDataCount()) << "the stored value";
        // An answer that can't be read must not overwrite the copy, or the next depth would have
        // nothing to fall back on.
        EXPECT_EQ(before, Files::ReadAllText(StoredPath()));
        EXPECT_TRUE(Log().Contains(LogType::Error, "ServerAppSettings could not be deserialized correctly!"));
        EXPECT_TRUE(Log().Contains(LogType::Error, "deeper than the limit of 512 levels"));
        EXPECT_EQ(std::string::npos, Log().Dump().find("[[[[")) << "the answer is never logged";
    }
}
