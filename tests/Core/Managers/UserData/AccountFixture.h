/*
 * Sets up one signed-in player for the account tests: a running local server, a token from it, and
 * the settings, profile and user that bus requests are answered with. The answers read the
 * fixture's members when asked, so a test can change those objects after SetUp. Derived fixtures
 * run this SetUp before adding listeners of their own, and dispose of their manager before this
 * TearDown stops the app and the server.
 */
#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/Settings/VersionControlSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Support/TempDataFolder.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace CoreTests {

// The account managers over the backend stand-in: a logged user ("player-1", its token in the HTTP
// layer), the user-data and version settings answered over the bus, a fresh data folder.
class AccountFixture : public CoreTestFixture {
protected:
    class Globals : public VIDazedize::Core::GameGlobalsBase {};

    // Goes into both the token and the User, so the server and the device mean the same player.
    static constexpr const char* kUserId = "player-1";

    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        StartLocalBackend(server);
        // The packaged asset names the game's globals class; here that name makes the framework's own.
        VIDazedize::Settings::CoreSettings::ResetForTests();
        // Registration needs the two names from the settings and is skipped when there are none.
        if (const auto names = VIDazedize::Settings::CoreSettings::GameSettings()) {
            VIDazedize::Settings::CoreSettings::RegisterGameGlobalsClass(
                names->GameAssemblyName, names->GameSettingsClassName,
                [] { return std::make_unique<Globals>(); });
        }
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        // Follows the reset, which could otherwise drop the token, and StartLocalBackend, since
        // the server issues it.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken(kUserId));
        userSettings = std::make_shared<VIDazedize::Settings::UserDataSettingsBase>();
        versionSettings = std::make_shared<VIDazedize::Settings::VersionControlSettingsBase>();
        profile = std::make_shared<VIDazedize::Managers::Authentication::UserInfoDTO>();
        // The undo tests compare with these two values.
        profile->UserName = "Ann";
        profile->Avatar = 2;
        user = std::make_shared<VIDazedize::Managers::Authentication::User>("ticket-1", "entity", "service",
                                                                            kUserId, profile);
        using Events = VIDazedize::Events::CoreEvents;
        // Captures the fixture, not the pointer, so a settings object assigned later is the one
        // handed out.
        Answer(Events::VIDazedizeAppSettings::Request_GetUserDataSettings,
               [this] { return Platform::Value(userSettings); });
        Answer(Events::VIDazedizeAppSettings::Request_GetVersionControlSettings,
               [this] { return Platform::Value(versionSettings); });
        Answer(Events::Authentication::Request_LoggedUser, [this] { return Platform::Value(user); });
    }

    void TearDown() override {
        // The app stops before the server it talks to, and the data folder goes after both.
        App().Shutdown();
        StopLocalBackend(server);
        Platform::AttributionSdk::ResetForTests();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    template <class F>
    void Answer(VIDazedize::Managers::EventKey key, F answer) {
        // The callable is copied into the handler and gets none of the request's arguments.
        Bus().SetRequestListener(
            key, VIDazedize::Managers::RequestHandler(
                     this, std::string(key.Text()), [answer](const Platform::ArgsPtr&) { return answer(); }));
    }

    // Counts the trigger's firings.
    void Count(VIDazedize::Managers::EventKey key, int& counter) {
        // The counter is held by reference and has to outlive the listener, as a fixture's member
        // does.
        Bus().AddEventListener(
            key, VIDazedize::Managers::EventListener(this, std::string(key.Text()),
                                                     [&counter](const Platform::ArgsPtr&) { counter += 1; }));
    }

    // Records the codes of managers that fail.
    void RecordFailures() {
        Bus().AddEventListener(
            VIDazedize::Events::CoreEvents::CoreEngine::Trigger_ManagerFailed,
            VIDazedize::Managers::EventListener(this, "failures", [this](const Platform::ArgsPtr& args) {
                int code = 0;
                // The order matters: front() is reached only with at least one item. A first item
                // that is not an int adds nothing.
                if (args && args->Length() > 0 && args->Items().front().TryGet(code)) {
                    failedCodes.push_back(code);
                }
            }));
    }

    Platform::Backend::AccountRoutes& Accounts() { return server.Accounts(); }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase> userSettings;
    std::shared_ptr<VIDazedize::Settings::VersionControlSettingsBase> versionSettings;
    std::shared_ptr<VIDazedize::Managers::Authentication::UserInfoDTO> profile;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> user;
    std::vector<int> failedCodes;
};

} // namespace CoreTests
