/*
 * Drives a live network manager with real HTTP calls to local servers that can be switched on, and
 * checks what callers, the retry popup and the analytics get to see. A failed call that allows it
 * is held by the manager instead of being reported; the popup's button then sends the held calls
 * again until they are answered, and disposing the manager reports those left as aborted. The
 * fixture listens on the bus and records the events, so it must be listening before the manager
 * starts. The last tests replace the manager with one that uses a chosen echo server and check its
 * ping.
 */
#include "Core/Managers/Network/NetworkManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Network/SwitchableServer.h"
#include "Core/Managers/UI/PopupDTOs/ApiErrorWithLoaderPopupDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Net/SilentListener.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::InternetConnection::InternetConnectionType;
using VIDazedize::Managers::InternetConnection::NetworkManager;
using VIDazedize::Network::APICall;
using VIDazedize::Network::APICallDto;
using VIDazedize::Network::APIErrorResult;
using VIDazedize::Network::ApiSuccessResult;
using VIDazedize::Network::Networking;
using VIDazedize::UI::Managers::Popups::ApiErrorWithLoaderPopupDTO;
using VIDazedize::Utils::Extensions;

namespace {

// A live network manager over the real HTTP layer, with the popup pushes, closes, retry-button triggers and
// analytics it fires written down. Servers start down.
class NetworkManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // This thread plays the engine's part for the test. The setting is global and is undone in
        // TearDown, like the other global settings changed here.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
        Networking::Instance().ResetForTests();
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_PushPopup,
            EventListener(this, "push", [this](const Platform::ArgsPtr& args) {
                // Arguments are read in the order they were sent, so the name has to be taken
                // before the popup data, and the last read also disposes of the list.
                const auto name = Extensions::GetNextArg<std::string>(args);
                pushes.push_back(
                    Extensions::GetNextArgAndDispose<std::shared_ptr<ApiErrorWithLoaderPopupDTO>>(args));
                EXPECT_EQ("ApiErrorWithLoaderPopup", name);
            }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_ClosePopup,
                               EventListener(this, "close", [this](const Platform::ArgsPtr& args) {
                                   closes.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Networking::Trigger_ShowApiErrorPopupRetryButton,
                               EventListener(this, "button", [this](const Platform::ArgsPtr&) {
                                   buttonTimes.push_back(Platform::Time::unscaledTimeAsDouble());
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                                   const auto name = Extensions::GetNextArg<std::string>(args);
                                   // Other analytics events pass through the same trigger and are
                                   // left out, so the counts in the tests are about network errors
                                   // alone.
                                   if (name == CoreAnalyticEvents::General::NetworkErrorRaised) {
                                       networkErrors.push_back(
                                           Extensions::GetNextArgAndDispose<PropertyLogList>(args));
                                   }
                               }));
        // Created after the listeners, so an event fired while it starts would be recorded as
        // well.
        manager = std::make_shared<NetworkManager>();
        manager->StartInitializing();
        RunFrames(1);
        ASSERT_TRUE(manager->IsInitialized());
    }
    void TearDown() override {
        if (manager) {
            // Must come before the resets below: the held calls are reported to their callers
            // here, while the networking layer is still as the test left it.
            manager->Dispose();
        }
        manager.reset();
        Networking::Instance().ResetForTests();
        Platform::HttpClient::ResetForTests();
        Platform::Network::Reset();
        VIDazedize::Settings::BuildConfiguration::Reset();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        CoreTestFixture::TearDown();
    }

    // What one caller heard.
    struct Caller {
        std::vector<std::string> successes;
        std::vector<APIErrorResult> errors;
    };

    // A GET to the server that may be held for the retry popup; without `check` it never is.
    std::shared_ptr<APICallDto> Call(const CoreTests::SwitchableServer& server, Caller& caller,
                                     bool check = true) {
        auto dto = std::make_shared<APICallDto>();
        dto->Url = server.Url();
        dto->ShowRetryPopupOnFailure = true;
        if (check) {
            // Agreeing to the popup is what makes a call eligible for holding;
            // ShowRetryPopupOnFailure is set in either case and is not enough alone.
            dto->CheckShowRetryPopupOnFailure = [](const APICall&) { return true; };
        }
        dto->OnSuccess = [&caller](const ApiSuccessResult& result) {
            // The caller is captured by reference, so it has to outlive the call and its retries;
            // the tests pass the fixture's own members.
            caller.successes.push_back(result.Message);
        };
        dto->OnError = [&caller](const APIErrorResult& error) { caller.errors.push_back(error); };
        Networking::Instance().GetWithURLAsync(dto);
        return dto;
    }

    // Pumps until the calls of every held count are held (their attempts all failed).
    void PumpUntilHeld(size_t count) {
        // Waits for the exact number: a test with two calls that continued after the first failure
        // would tap before the second was held. Failing here leaves only this helper.
        ASSERT_TRUE(Pump([&] { return manager->HeldFailures() == count; })) << Log().Dump();
    }

    // Pumps with the manager updated each frame, as the engine updates it.
    bool PumpUpdating(const std::function<bool()>& done) {
        return Pump([&] {
            manager->DoUpdate();
            return done();
        });
    }

    void TapTryAgain() {
        // Read before the trigger, so the measured time covers the whole retry and cannot come out
        // shorter than the manager's own.
        retryAsked = Platform::Time::unscaledTimeAsDouble();
        Bus().Trigger(CoreEvents::Networking::Trigger_ApiRetry);
    }

    std::shared_ptr<NetworkManager> manager;
    std::vector<std::shared_ptr<ApiErrorWithLoaderPopupDTO>> pushes;
    std::vector<int> closes;
    std::vector<double> buttonTimes;
    std::vector<PropertyLogList> networkErrors;
    double retryAsked = 0;
    // The callers outlive the manager, which reports its held calls when it is disposed.
    Caller one;
    Caller two;
    CoreTests::SwitchableServer first;
    CoreTests::SwitchableServer second;
};

std::string Text(const PropertyLogList& properties, const std::string& name) {
    for (const auto& property : properties) {
        if (property.PropertyName == name) {
            std::string value;
            property.PropertyValue.TryGet(value);
            return value;
        }
    }
    // A text no property is expected to have, so a missing property shows up as itself in the
    // failure message.
    return "(absent)";
}

} // namespace

// The analytics carry the body's start: a cut at the limit that would split a character falls back to the
// character's start, so the analytics stack stays well-formed.
TEST_F(NetworkManagerTest, TheResponseMessageIsCutOnACharacterBoundary) {
    auto dto = std::make_shared<APICallDto>();
    dto->Url = first.Url();
    // The call is only constructed and never sent; the failure is handed to OnApiFailed directly,
    // which gives the test full control over the body.
    auto call = std::make_shared<VIDazedize::Network::APICall>(dto, "Bearer ");
    APIErrorResult error;
    error.Status = APIErrorResult::RequestStatus::Completed;
    error.RequestResult = Platform::WebRequestResult::ProtocolError;
    error.StatusCode = static_cast<VIDazedize::Network::HttpStatusCode>(400);
    error.Dto = dto;
    // The cases show a limit of 512 bytes. After 511 letters a two-byte character would end at
    // 513, so it is dropped and 511 bytes remain. After 510 it ends exactly at 512 and is kept.
    // After 509 a four-byte character would end at 513, and the cut goes back to 509.
    for (const auto& [body, expected] : std::vector<std::pair<std::string, std::string>>{
             {std::string(511, 'a') + "\xC3\xA9" + std::string(100, 'b'), std::string(511, 'a')},
             {std::string(510, 'a') + "\xC3\xA9" + "bbb", std::string(510, 'a') + "\xC3\xA9"},
             {std::string(509, 'a') + "\xF0\x9F\x94\xA9", std::string(509, 'a')}}) {
        // Emptied in each round, so the count of one and the index 0 below refer to the body just
        // sent.
        networkErrors.clear();
        error.Message = body;
        manager->OnApiFailed(call, error);
        ASSERT_EQ(1u, networkErrors.size());
        EXPECT_EQ(expected, Text(networkErrors[0], "ResponseMessage"));
    }
    call->DisposeAPICall();
}

TEST_F(NetworkManagerTest, AFailureWithoutARetryCheckGoesStraightToItsCallerAndIsCounted) {
    Call(first, one, false);
    ASSERT_TRUE(Pump([&] { return !one.errors.empty(); }));
    // Extra frames give a second report or a late popup the chance to appear before the counts are
    // checked.
    RunFrames(3);
    ASSERT_EQ(1u, one.errors.size());
    // Completed means that the request ran to its end, even though it failed; what went wrong is
    // in RequestResult. Calls given up by the manager are Aborted instead.
    EXPECT_EQ(APIErrorResult::RequestStatus::Completed, one.errors[0].Status);
    EXPECT_EQ(Platform::WebRequestResult::ConnectionError, one.errors[0].RequestResult);
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(0u, manager->HeldFailures());
    ASSERT_EQ(1u, networkErrors.size());
    EXPECT_EQ("ConnectionError", Text(networkErrors[0], "RequestResult"));
    EXPECT_EQ(first.Url(), Text(networkErrors[0], "URL"));
}

TEST_F(NetworkManagerTest, AnIgnoredUrlSendsNoAnalyticsButFailsAsUsual) {
    Bus().Trigger(CoreEvents::Networking::Trigger_IgnoreUrlWhenSendingFailedAnalytics, first.Url());
    Call(first, one, false);
    Call(second, two, false);
    ASSERT_TRUE(Pump([&] { return !one.errors.empty() && !two.errors.empty(); }));
    // The second server is the control: its event proves that analytics were still being sent, so
    // the absence of the first is due to the ignored address.
    ASSERT_EQ(1u, networkErrors.size());
    EXPECT_EQ(second.Url(), Text(networkErrors[0], "URL"));
}

// Both servers down: two held failures, one popup. The first comes back: "Try again" delivers its answer
// once, the second fails again and the popup offers its button once the re-sent calls are over and a
// second has passed. The second comes back: the next tap settles it and the popup closes.
TEST_F(NetworkManagerTest, HeldFailuresShareOnePopupAndEachTapResendsThemUntilAllAreAnswered) {
    Call(first, one);
    Call(second, two);
    PumpUntilHeld(2);
    // Both failures are held already; these frames would bring up a second popup if each failure
    // had its own.
    RunFrames(3);
    ASSERT_EQ(1u, pushes.size()) << "one popup for both";
    const auto& popup = *pushes[0];
    EXPECT_EQ("Internet not available", popup.Title);
    EXPECT_EQ("Check your internet connectivity and try again.", popup.Message);
    EXPECT_EQ("Try again", popup.ButtonText);
    EXPECT_FALSE(popup.HasCloseButton);
    EXPECT_TRUE(popup.PushThisOverCurrentElement);
    EXPECT_EQ(100, popup.Priority);
    // This is the event that TapTryAgain() triggers, so the tests take the same route as a tap on
    // the real button.
    EXPECT_EQ("Networking.Trigger_ApiRetry", popup.ButtonEventName);
    EXPECT_EQ(popup.UniqueID(), manager->RetryPopupId());
    EXPECT_TRUE(one.successes.empty() && one.errors.empty() && two.errors.empty())
        << "callers hear nothing yet";

    first.Up();
    TapTryAgain();
    // The button's return depends on the manager's update as well as on the calls, hence the pump
    // that runs DoUpdate() in each frame.
    ASSERT_TRUE(PumpUpdating([&] { return !buttonTimes.empty(); })) << Log().Dump();
    EXPECT_EQ((std::vector<std::string>{"answer"}), one.successes);
    EXPECT_TRUE(one.errors.empty());
    EXPECT_TRUE(two.errors.empty()) << "held again, not reported";
    // A refused local connection fails almost at once, so without the minimum time the button
    // would come back sooner than this.
    EXPECT_GE(buttonTimes[0] - retryAsked, NetworkManager::MinimumRetrySeconds);
    EXPECT_EQ(1u, manager->HeldFailures());
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(1u, pushes.size()) << "the open popup is reused";

    second.Up();
    TapTryAgain();
    ASSERT_TRUE(PumpUpdating([&] { return !closes.empty(); }));
    EXPECT_EQ((std::vector<int>{popup.UniqueID()}), closes);
    EXPECT_EQ((std::vector<std::string>{"answer"}), two.successes);
    EXPECT_EQ((std::vector<std::string>{"answer"}), one.successes) << "delivered once";
    // Still the one from the first tap: when nothing is held any more the popup is closed, and its
    // button is not offered again.
    EXPECT_EQ(1u, buttonTimes.size());
    EXPECT_FALSE(manager->IsRetryPopupShown());
    EXPECT_EQ(-1, manager->RetryPopupId());
}

TEST_F(NetworkManagerTest, ForbiddenMessagesHoldFailuresWithoutAPopupUntilAllowedAgain) {
    Bus().Trigger(CoreEvents::Networking::Trigger_SetIfNetworkMessagesAreAllowed, false);
    Call(first, one);
    PumpUntilHeld(1);
    EXPECT_TRUE(pushes.empty());
    Bus().Trigger(CoreEvents::Networking::Trigger_SetIfNetworkMessagesAreAllowed, true);
    // No frame is run in between, so allowing messages has to push the popup within the trigger
    // itself for the failure held earlier.
    EXPECT_EQ(1u, pushes.size());
    Bus().Trigger(CoreEvents::Networking::Trigger_SetIfNetworkMessagesAreAllowed, true);
    EXPECT_EQ(1u, pushes.size()) << "shown already";
}

TEST_F(NetworkManagerTest, NoPopupDuringALevel) {
    // Stands in for the gameplay side and answers that a level is running, which the manager asks
    // about before it shows the popup.
    Bus().SetRequestListener(
        CoreEvents::Gameplay::Request_IsGameInProgress,
        RequestHandler(this, "inGame", [](const Platform::ArgsPtr&) { return Platform::Value(true); }));
    Call(first, one);
    PumpUntilHeld(1);
    // The failure is held all the same, as the wait above shows; only the popup is withheld.
    EXPECT_TRUE(pushes.empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Attempted to show networkRetryPanel in game"));
}

TEST_F(NetworkManagerTest, ADisposedManagerReportsItsHeldCallsAbortedAndPassesLaterFailuresOn) {
    Call(first, one);
    PumpUntilHeld(1);
    manager->Dispose();
    // Checked without running a frame, so the report has to be made inside Dispose().
    ASSERT_EQ(1u, one.errors.size()) << "no caller waits for a retry that will not come";
    EXPECT_EQ(APIErrorResult::RequestStatus::Aborted, one.errors[0].Status);

    // This call allows holding too, but a disposed manager could never send it again, so its
    // failure must reach the caller directly and as Completed. TearDown disposes the same manager
    // once more, so a repeated Dispose() has to be harmless.
    Call(second, two);
    ASSERT_TRUE(Pump([&] { return !two.errors.empty(); }));
    EXPECT_EQ(APIErrorResult::RequestStatus::Completed, two.errors[0].Status);
}

TEST_F(NetworkManagerTest, TheConnectionTypeFollowsTheReachability) {
    using Platform::NetworkReachability;
    for (auto [reachability, type] :
         {std::pair{NetworkReachability::NotReachable, InternetConnectionType::None},
          std::pair{NetworkReachability::ReachableViaCarrierDataNetwork, InternetConnectionType::Cellular},
          std::pair{NetworkReachability::ReachableViaLocalAreaNetwork, InternetConnectionType::Wifi}}) {
        // The value is copied into the function, because the source stays installed after this
        // round's loop variables are gone.
        Platform::Network::SetReachabilitySource([answer = reachability] { return answer; });
        EXPECT_EQ(type, Bus().Request<InternetConnectionType>(
                            CoreEvents::Networking::Request_GetInternetConnectionType));
    }
    // Relies on the last case of the loop, whose source is still in place and reports a local
    // network.
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Networking::Request_GetInternetConnectivityStatus));
}

TEST_F(NetworkManagerTest, TheServerTimeIsRelayedOntoTheBus) {
    // Empty until the listener runs, so an event that never arrives is told apart from one with a
    // wrong time.
    std::optional<Platform::DateTime> relayed;
    Bus().AddEventListener(CoreEvents::Time::Trigger_TimeRecievedFromServer,
                           EventListener(this, "time", [&](const Platform::ArgsPtr& args) {
                               relayed = Extensions::GetNextArgAndDispose<Platform::DateTime>(args);
                           }));
    const Platform::DateTime time(2025, 6, 3, 10, 15, 0, Platform::DateTimeKind::Utc);
    manager->NetworkTimeReceived(time);
    EXPECT_EQ(std::optional<Platform::DateTime>(time), relayed);
}

// ---- the echo-server ping

class EchoPingTest : public NetworkManagerTest {
protected:
    // A new manager pinging that echo server.
    void UseEchoServer(const std::string& echoServer) {
        // The old manager goes first, so that two of them never answer the same events on the bus.
        manager->Dispose();
        auto configuration = VIDazedize::Settings::BuildConfiguration::Current();
        configuration.EchoServer = echoServer;
        // Set before the new manager starts, and the assertion below confirms that it has taken
        // the address over. Only the echo server differs from the current configuration, which is
        // copied and changed.
        VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
        manager = std::make_shared<NetworkManager>();
        manager->StartInitializing();
        ASSERT_EQ(echoServer, manager->InternetConnectionSettings().EchoServer);
    }
    void Ping() {
        // Given its exact type by name, since passing the lambda directly would send the lambda's
        // own type as the event argument.
        NetworkManager::PingCallback callback = [this](bool reachable) { results.push_back(reachable); };
        Bus().Trigger(CoreEvents::Networking::Trigger_PingInternetConnectivityEndpoint, std::move(callback));
    }
    // One entry for each time the callback runs, so comparing with a list of one value also shows
    // that it ran only once.
    std::vector<bool> results;
};

TEST_F(EchoPingTest, AnAnsweringEchoServerIsReachable) {
    first.Up();
    UseEchoServer("127.0.0.1:" + std::to_string(first.Port()));
    Ping();
    ASSERT_TRUE(Pump([&] { return !results.empty(); }));
    EXPECT_EQ(std::vector<bool>{true}, results);
}

// Measured on the loop's clock, which this test advances: no real 15 s pass.
TEST_F(EchoPingTest, ASilentEchoServerIsUnreachableOnceFifteenSecondsHavePassed) {
    NetTests::SilentListener silent;
    UseEchoServer("127.0.0.1:" + std::to_string(silent.Port()));
    Ping();
    // 14.9 seconds is just short of the limit, and the 0.2 added below makes 15.1, so the timeout
    // is pinned down from both sides.
    AdvanceSeconds(14.9);
    EXPECT_TRUE(results.empty()) << "still waiting";
    AdvanceSeconds(0.2);
    EXPECT_EQ(std::vector<bool>{false}, results);
}

TEST_F(EchoPingTest, APingEndedByTheDisposeCallsNothing) {
    NetTests::SilentListener silent;
    UseEchoServer("127.0.0.1:" + std::to_string(silent.Port()));
    Ping();
    // Lets the ping get under way, so the dispose interrupts a running request and not one that
    // has yet to begin.
    RunFrames(2);
    manager->Dispose();
    // A callback that was only postponed by the dispose would arrive in these frames.
    RunFrames(2);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "[Error] Await return after manager disposed"));
}
