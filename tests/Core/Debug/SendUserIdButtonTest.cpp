/*
 * Drives the support-id button with a real button component, the networking singleton, an HTTP
 * server of the test's own, and debug settings answered over the bus. PressAt plays a timetable of
 * presses against the manual clock and reports which press started a request; the tests then read
 * what the server recorded. The networking state, trusted hosts, build configuration and engine
 * thread are shared by the whole process, so SetUp fills them and TearDown clears them again.
 */
#include "Core/Debug/SendUserIdButton.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Support/HeldHttpServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Platform;
using Platform::UI::Button;
using VIDazedize::Debug::SendUserIdButton;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Network::Networking;
using VIDazedize::Settings::DebugSettingsBase;

namespace {

class SendUserIdButtonTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        Networking::Instance().ResetForTests();
        Networking::Instance().SetJWTAuthorization("player-token");
        VIDazedize::Settings::BuildConfiguration configuration;
        configuration.BackendBaseAddress = server->Url("");
        VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
        // The handler reads the member at each request and hands out the shared pointer, so a test
        // can change a field after SetUp and the sender sees it.
        Bus().SetRequestListener(
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetDebugSettings",
            RequestHandler([this](const ArgsPtr&) { return Value(settings); }));
        object = SceneObject::Create("SupportId");
        button = object->AddComponent<Button>();
        sender = object->AddComponent<SendUserIdButton>();
    }
    void TearDown() override {
        VIDazedize::Settings::BuildConfiguration::Reset();
        Networking::Instance().ResetForTests();
        HttpClient::ResetForTests();
        // The networking and HTTP layers are reset first, while the server they talk to still
        // exists.
        server.reset();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        CoreTestFixture::TearDown();
    }

    // Presses at the given real times (seconds from now); the number of the press that handed the id to the
    // HTTP layer, or 0.
    int PressAt(const std::vector<double>& times) {
        // Times are absolute but the clock takes steps, so 0.0, 0.4, 1.0 advances by 0, 0.4 and
        // 0.6. They must ascend, and each call counts from its own start.
        double now = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            App().AdvanceRealtime(times[i] - now);
            now = times[i];
            button->Press();
            // A request still in flight from earlier would be credited to the first press, so
            // callers must finish or reset it before calling.
            if (Networking::Instance().HasRequestsInProgress()) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    std::unique_ptr<CoreTests::HeldHttpServer> server = std::make_unique<CoreTests::HeldHttpServer>();
    std::shared_ptr<DebugSettingsBase> settings = std::make_shared<DebugSettingsBase>();
    std::shared_ptr<SceneObject> object;
    std::shared_ptr<Button> button;
    std::shared_ptr<SendUserIdButton> sender;
};

} // namespace

TEST_F(SendUserIdButtonTest, FivePressesEachWithinHalfASecondSendTheIdOnce) {
    struct Case {
        const char* name;
        std::vector<double> times;
        int sentAt;
    };
    // In the second case the gap from 0.4 to 1.0 is 0.6, over the limit, so the press at 1.0 is
    // number 1 again and the fifth is at 2.6, the seventh overall.
    const Case cases[] = {
        {"steady", {0.0, 0.4, 0.8, 1.2, 1.6}, 5},
        {"a slow third press counts from 1 again", {0.0, 0.4, 1.0, 1.4, 1.8, 2.2, 2.6}, 7},
        {"four are not enough", {0.0, 0.1, 0.2, 0.3}, 0},
    };
    for (const auto& c : cases) {
        // Drops the request the previous case left in progress. The switch off and on permits a
        // new send, and the 10 seconds put the earlier presses outside the half second.
        Networking::Instance().ResetForTests();
        sender->SetEnabled(false);
        sender->SetEnabled(true);
        App().AdvanceRealtime(10);
        EXPECT_EQ(c.sentAt, PressAt(c.times)) << c.name;
    }
}

TEST_F(SendUserIdButtonTest, TheIdGoesToTheBackendAsAnAuthorizedPostOncePerEnabling) {
    ASSERT_EQ(5, PressAt({0.0, 0.1, 0.2, 0.3, 0.4}));
    ASSERT_TRUE(Pump([&] { return !Networking::Instance().HasRequestsInProgress(); }));
    ASSERT_EQ(1u, server->Requests().size());
    EXPECT_EQ("POST", server->Requests()[0].method);
    EXPECT_EQ("/be/user/slack/senduserid", server->Requests()[0].path) << "the default path, on the backend";
    EXPECT_EQ("Bearer player-token", server->Requests()[0].authorization);

    EXPECT_EQ(0, PressAt({1.0, 1.1, 1.2, 1.3, 1.4, 1.5})) << "sent already";
    sender->SetEnabled(false);
    EXPECT_EQ(0u, button->onClick().GetRuntimeListenerCount()) << "disabling takes every click listener off";
    sender->SetEnabled(true);
    // Changed after the enabling, so the sender has to read the address later than that.
    settings->PostUserIDViaSlackURL = server->Url("/answer");
    EXPECT_EQ(5, PressAt({2.0, 2.1, 2.2, 2.3, 2.4})) << "a new enabling may send again";
    ASSERT_TRUE(Pump([&] { return !Networking::Instance().HasRequestsInProgress(); }));
    ASSERT_EQ(2u, server->Requests().size());
    EXPECT_EQ("/answer", server->Requests()[1].path) << "a whole address is used as it is";
}

TEST_F(SendUserIdButtonTest, WithSendingSwitchedOffNothingGoesButTheIdCountsAsSent) {
    settings->EnableSendingIdViaSlack = false;
    EXPECT_EQ(0, PressAt({0.0, 0.1, 0.2, 0.3, 0.4}));
    settings->EnableSendingIdViaSlack = true;
    EXPECT_EQ(0, PressAt({1.0, 1.1, 1.2, 1.3, 1.4})) << "until the next enabling";

    // The new enabling rules out "sent already" as the reason for the 0 below.
    Bus().ResetForTests(); // no debug settings at all
    sender->SetEnabled(false);
    sender->SetEnabled(true);
    EXPECT_EQ(0, PressAt({2.0, 2.1, 2.2, 2.3, 2.4}));
}
