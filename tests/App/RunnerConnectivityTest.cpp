#include "App/RunnerBackend.h"
#include "App/RunnerGame.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/InternetConnectionManager.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Core/Managers/Network/SwitchableServer.h"
#include "Core/Managers/NetworkTime/NetworkTimeManager.h"
#include "Core/Managers/Session/SessionManager.h"
#include "Core/Managers/UI/PopupTestFamily.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Net/SilentListener.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Scripts/UIScripts/Popups/ApiErrorWithLoaderPopup.h"
#include "Scripts/UIScripts/Popups/CommonPopupTemplates.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::BaseManager;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;
using ZiBRunner::RunnerGame;
using Routes = Platform::Backend::BackendRoutes;

namespace {

// The runner's game over its backend stand-in and a clean data folder, on the manual clock, with the names
// of the analytics events it sends written down (the bus is emptied at each restart: each start listens
// again).
class RunnerConnectivityTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        // Cleared before the base set-up, so the game is built without a session left by an
        // earlier test. TearDown clears it again once the base has finished with the game.
        VIDazedize::Managers::Session::SessionManager::ResetForTests();
        RunnerGameFixture::SetUp();
    }
    void TearDown() override {
        RunnerGameFixture::TearDown();
        // Drops the reachability source that the offline test installs; otherwise later tests
        // would start without a network too.
        Platform::Network::Reset();
        VIDazedize::Managers::Session::SessionManager::ResetForTests();
    }

    // Once: a restart empties the bus's lists, so a later call listens again.
    void ListenToAnalytics() {
        // The removal passes an empty callback, so the listener is matched by its owner and name,
        // not by its body. Removing first leaves a single listener when no restart has emptied the
        // bus; with two, every event would be written down twice.
        Bus().RemoveEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                  EventListener(this, "analytics", [](const Platform::ArgsPtr&) {}));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                                   analytics.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
    }
    bool Sent(std::string_view name) const {
        return std::find(analytics.begin(), analytics.end(), name) != analytics.end();
    }

    // Searches the current engine's managers and returns the first of this type or of one derived
    // from it, or null if there is none. A pointer kept from before a restart may belong to the
    // earlier engine, so ask again after one.
    template <class T>
    std::shared_ptr<T> Registered() const {
        for (const auto& manager : game->Engine()->Managers()) {
            if (auto typed = std::dynamic_pointer_cast<T>(manager)) {
                return typed;
            }
        }
        return nullptr;
    }

    // A start that fails: the failure panel shows that code once the splash is over.
    void ExpectStartFailsWith(int code) {
        // Compares the whole list, so a second failure code fails the check as well as a wrong
        // one.
        ASSERT_EQ((std::vector<int>{code}), game->Report().failedCodes) << Log().Dump();
        EXPECT_FALSE(game->Report().loadingCompleted);
        App().AdvanceSeconds(4);
        auto screen = game->LoadingScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->NoInternetParent()->activeInHierarchy());
        EXPECT_EQ(std::to_string(code), screen->ErrorText()->text());
    }

    // Boots into the first level (a fresh folder) and waits for its board, for the delayed content and for
    // every level page asked for, so nothing of the start is still under way (a late answer would send its
    // own event into a return); then puts dates on a clock that moves only when told.
    void BootOnAFixedClock() {
        // Must come before the scene loads, or early completion events would be missed and the
        // counts compared below would never match.
        ListenToAnalytics();
        game->LoadMainScene(App());
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        // True when as many page answers were announced as page requests reached the server, so it
        // is false while one is under way. Zero equals zero as well, which is why the wait also
        // asks for a gameplay screen and the downloaded assets.
        const auto pagesAnswered = [this] {
            return std::count(analytics.begin(), analytics.end(),
                              CoreAnalyticEvents::LevelData::GetLevelSettingsRequestComplete) ==
                   server.RequestCount(Routes::LevelSettings);
        };
        ASSERT_TRUE(Pump([&] {
            return game->Report().gameplayScreensShown > 0 &&
                   Sent(CoreAnalyticEvents::InitialAppLoad::AssetsDownloaded) && pagesAnswered();
        })) << Log().Dump();
        RunFrames(10);
        // Installed last, so the boot runs on the clock source set before. From here on dates move
        // only through Away.
        Platform::ClockSource::SetCurrent(clock);
    }

    // Away from the game for that long: what the return sent.
    std::vector<std::string> Away(Platform::TimeSpan away) {
        // The frame after the focus is lost lets the game note its leaving time before the clock
        // jumps. Advancing first would make the time away look like zero.
        App().SetFocus(false);
        RunFrames(1);
        clock->Advance(away);
        // Emptied just before the return, so events sent while leaving do not count as part of it.
        // Listening is renewed because a restart since the last call would have dropped the
        // listener.
        analytics.clear();
        ListenToAnalytics();
        App().SetFocus(true);
        RunFrames(1);
        return analytics;
    }

    std::vector<std::string> analytics;
    std::shared_ptr<Platform::FixedClockSource> clock =
        std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 12, 0, 0));
};

// The full list expected of a plain return: this one event and no other, as the tests compare
// whole vectors.
const std::vector<std::string> Foregrounded{std::string(CoreAnalyticEvents::General::AppForegrounded)};

} // namespace

// The first call (the settings; login waits for the deep-link manager, which waits for them) answers late (a
// held answer would be let go as an error): until it arrives no server time is known and the loading waits.
TEST_F(RunnerConnectivityTest, TheLoadingCompletesOnlyAfterTheFirstServerAnswer) {
    // The delay has to outlast the thirty frames run below, or the checks for a missing server
    // time would come after the answer.
    server.ForceDelay(Routes::AppSettings, std::chrono::seconds(3));
    game->LoadMainScene(App());
    // Waits until the request has reached the server, so the frames that follow run with its
    // answer outstanding and not before it was asked for.
    ASSERT_TRUE(Pump([&] { return server.RequestCount(Routes::AppSettings) > 0; })) << Log().Dump();
    RunFrames(30);
    ASSERT_TRUE(Registered<VIDazedize::Managers::InternetConnection::NetworkManager>());
    ASSERT_TRUE(Registered<VIDazedize::Managers::InternetConnectionManager>());
    ASSERT_TRUE(Registered<VIDazedize::Managers::Session::SessionManager>());
    const auto networkTime = Registered<VIDazedize::Managers::NetworkTime::NetworkTimeManager>();
    ASSERT_TRUE(networkTime);
    // The echo ping is separate from the delayed settings call, so this manager is ready while the
    // time manager still waits.
    EXPECT_TRUE(Registered<VIDazedize::Managers::InternetConnectionManager>()->IsInitialized())
        << "the stand-in answered the echo ping";
    EXPECT_FALSE(networkTime->IsInitialized()) << "no server answer yet";
    EXPECT_FALSE(game->Report().loadingCompleted);

    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds))
        << ::testing::PrintToString(game->Report().failedCodes) << Log().Dump();
    EXPECT_TRUE(networkTime->IsInitialized());
    EXPECT_TRUE(game->Report().failedCodes.empty());
}

TEST_F(RunnerConnectivityTest, AnOfflineDeviceStopsTheStartWith561010) {
    // Set before the scene loads, because the start itself is what must find the device offline.
    Platform::Network::SetReachabilitySource([] { return Platform::NetworkReachability::NotReachable; });
    game->LoadMainScene(App());
    EXPECT_FALSE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds));
    ExpectStartFailsWith(561010);
    EXPECT_EQ(0, server.RequestCount(Routes::AppSettings)) << "nothing that needs the network started";
}

// The ping's 15000 ms run on the loop's clock, which the test advances: no real 15 s pass.
TEST_F(RunnerConnectivityTest, ASilentEchoServerStopsTheStartWith561020) {
    // Stays open to the end of the test: with its port closed, the ping could be refused at once
    // instead of going unanswered.
    NetTests::SilentListener silent;
    // A changed copy is put in force before the load, so the first ping of the start already goes
    // to the silent port.
    auto configuration = VIDazedize::Settings::BuildConfiguration::Current();
    configuration.EchoServer = "127.0.0.1:" + std::to_string(silent.Port());
    VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
    game->LoadMainScene(App());
    RunFrames(5);
    EXPECT_TRUE(game->Report().failedCodes.empty()) << "the ping is still out";
    // Just past the 15 seconds the ping may take. The empty code list above shows that the failure
    // comes from this step.
    App().AdvanceSeconds(15.1);
    ExpectStartFailsWith(561020);
}

TEST_F(RunnerConnectivityTest, FifteenMinutesAwayIsAReturnAndASecondMoreANewSessionThatRestartsTheGame) {
    BootOnAFixedClock();
    // Pins the limit: exactly 15 minutes away is still the same session, and 15 minutes and 1
    // second is a new one. The second absence is measured from its own loss of focus, so the two
    // do not add up.
    EXPECT_EQ(Foregrounded, Away(Platform::TimeSpan::FromMinutes(15)));
    RunFrames(10);
    EXPECT_EQ(1, game->Report().starts);

    const auto fired = Away(Platform::TimeSpan::FromMinutes(15) + Platform::TimeSpan::FromSeconds(1));
    // Compares the first event alone, as more may follow from the restart. With an empty list the
    // minimum is 0, which gives an empty vector and a failed comparison instead of a read past the
    // end.
    EXPECT_EQ((std::vector<std::string>{std::string(CoreAnalyticEvents::InitialAppLoad::NewSessionStarted)}),
              std::vector<std::string>(fired.begin(), fired.begin() + std::min<size_t>(1, fired.size())));
    // Clears the finished boot from the report, so the wait below is for the new one. The count of
    // starts is kept through the reset, hence 2 and not 1.
    game->ResetReport();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_EQ(2, game->Report().starts) << "the new session restarted the game";
}

TEST_F(RunnerConnectivityTest, WithTheSessionTimerOffNoTimeAwayStartsANewSession) {
    // This reply replaces the whole settings answer, so it carries the asset bundle address beside
    // the switched-off timer: the boot below waits for the downloaded assets.
    server.SetAppSettingsResponse(
        R"([{"CategoryName":"AnalyticsSettings","AppSettings":[)"
        R"({"Key":"EnableSessionTimer","Value":"false","LastUpdated":"2024-05-02T09:30:00Z"}]},)"
        R"({"CategoryName":"AssetsManagerSettings","AppSettings":[)"
        R"({"Key":"GetAssetBundlesURL","Value":"/be/assetbundles","LastUpdated":"2024-06-01T00:00:00Z"}]}])");
    BootOnAFixedClock();
    // Two days are 2880 minutes, 192 times the limit, and still bring just the plain return event.
    EXPECT_EQ(Foregrounded, Away(Platform::TimeSpan::FromDays(2)));
    RunFrames(10);
    EXPECT_EQ(1, game->Report().starts);
}

// ---- the retry popup, shown by a real popups manager (not registered in the runner yet: it waits for the
// assets manager)

namespace {

class RetryPopupTest : public PopupTests::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // No engine runs in this fixture, so the test's own thread is declared to be the engine
        // thread.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
        VIDazedize::Network::Networking::Instance().ResetForTests();
        ZiBPlatform::UI::Popups::CommonPopupTemplates::RegisterAll();
        MakeManager();
        network = std::make_shared<VIDazedize::Managers::InternetConnection::NetworkManager>();
        network->StartInitializing();
        RunFrames(1);
    }
    void TearDown() override {
        // Disposed before the networking singleton is reset and while the base fixture still
        // stands, in the reverse of the set-up order.
        network->Dispose();
        VIDazedize::Network::Networking::Instance().ResetForTests();
        Platform::HttpClient::ResetForTests();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        PopupFixture::TearDown();
    }

    // Sends a call that asks for the retry popup on every failure: the flag turns it on and the
    // predicate agrees to each one. The callbacks write into the fixture, so a test can tell an
    // answer from an error that reached the caller.
    void Send() {
        auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
        dto->Url = backend.Url();
        dto->ShowRetryPopupOnFailure = true;
        dto->CheckShowRetryPopupOnFailure = [](const VIDazedize::Network::APICall&) { return true; };
        dto->OnSuccess = [this](const VIDazedize::Network::ApiSuccessResult& r) {
            answers.push_back(r.Message);
        };
        dto->OnError = [this](const VIDazedize::Network::APIErrorResult&) { ++errors; };
        VIDazedize::Network::Networking::Instance().GetWithURLAsync(dto);
    }
    // Elements stay in the manager's list while switched off, so the type alone is not enough; a
    // closed popup gives null here.
    std::shared_ptr<VIDazedize::UI::Managers::Popups::ApiErrorWithLoaderPopup> Popup() const {
        for (const auto& element : manager->InstantiatedElements()) {
            if (element->Type == "ApiErrorWithLoaderPopup" && element->IsOn()) {
                return std::dynamic_pointer_cast<VIDazedize::UI::Managers::Popups::ApiErrorWithLoaderPopup>(
                    element);
            }
        }
        return nullptr;
    }
    // Counts popups of every type, so a second one over the retry popup is noticed whatever it is.
    int PopupsOn() const {
        return static_cast<int>(std::count_if(manager->InstantiatedElements().begin(),
                                              manager->InstantiatedElements().end(),
                                              [](const auto& e) { return e->IsOn(); }));
    }
    // Pumps with the network manager updated each frame, as the engine updates it.
    bool PumpUpdating(const std::function<bool()>& done) {
        // The update sits inside the condition, so it runs before each check of done and the check
        // sees its effect at once.
        return Pump([&] {
            network->DoUpdate();
            return done();
        });
    }

    // Starts out down, so the first call fails with no further set-up; Up() makes it answer.
    CoreTests::SwitchableServer backend;
    std::shared_ptr<VIDazedize::Managers::InternetConnection::NetworkManager> network;
    std::vector<std::string> answers;
    int errors = 0;
};

} // namespace

TEST_F(RetryPopupTest, TryAgainOnceTheBackendIsBackDeliversTheAnswerOnceAndClosesThePopup) {
    Send();
    ASSERT_TRUE(PumpUpdating([&] { return Popup() != nullptr; })) << Log().Dump();
    // A few more frames give a duplicate popup the chance to appear before the count.
    RunFrames(3);
    EXPECT_EQ(1, PopupsOn()) << "one popup";
    auto popup = Popup();
    EXPECT_EQ("Internet not available", popup->TitleText()->text());
    EXPECT_EQ("Check your internet connectivity and try again.", popup->MessageText()->text());
    EXPECT_EQ("Try again", popup->CtaButtonText()->text());
    ASSERT_TRUE(popup->CloseBtn());
    EXPECT_FALSE(popup->CloseBtn()->gameObject().activeSelf()) << "no way out but the retry";
    EXPECT_TRUE(answers.empty());

    // Still down: the re-sent call fails again and the button comes back after a second.
    popup->CtaButton()->Press();
    // The press swaps the error part for the loader; the error part coming back is the sign that
    // the retry has failed.
    EXPECT_TRUE(popup->LoadingGO()->activeSelf());
    // Unscaled time, so a changed time scale cannot stretch or shorten the measured second.
    const double tapped = Platform::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(PumpUpdating([&] { return popup->ErrorPopup()->activeSelf(); }));
    EXPECT_GE(Platform::Time::unscaledTimeAsDouble() - tapped, 1.0);
    EXPECT_TRUE(popup->IsOn());

    // Brought up before the second press, so that this retry is the one that succeeds.
    backend.Up();
    popup->CtaButton()->Press();
    ASSERT_TRUE(PumpUpdating([&] { return !popup->IsOn(); })) << Log().Dump();
    // Leaves room for a second delivery, which would add another entry to answers.
    RunFrames(10);
    EXPECT_EQ((std::vector<std::string>{"answer"}), answers) << "delivered to its caller once";
    // One request served in all: the two failed attempts were not queued and sent again after the
    // server came back.
    EXPECT_EQ(1, backend.Answered());
    // Two attempts failed, the first call and the first retry, yet the caller heard of neither,
    // because the popup stands in for its error callback while it is shown.
    EXPECT_EQ(0, errors);
    EXPECT_EQ(0, PopupsOn());
    EXPECT_FALSE(network->IsRetryPopupShown());
}

// ---- the runner's connectivity defaults

TEST(RunnerStandInConnectivityTest, TheStandInIsTheEchoServerAndItsLoopbackIsANetworkOnlyWhenItRuns) {
    TestSupport::TempDataFolder folder;
    // Read before anything is overridden, so the first block can show that a configured backend
    // leaves the device's own reachability in force.
    const auto device = Platform::Network::deviceReachability();
    {
        auto configured = ZiBRunner::StartRunnerBackend("https://backend.example", {});
        ZiBRunner::UseStandInForConnectivity(configured);
        EXPECT_EQ("8.8.8.8", VIDazedize::Settings::BuildConfiguration::Current().EchoServer);
        EXPECT_EQ(device, Platform::Network::internetReachability());
    }
    auto backend = ZiBRunner::StartRunnerBackend(nullptr, {.certificateFolder = folder.Path()});
    ASSERT_TRUE(backend.standIn);
    ZiBRunner::UseStandInForConnectivity(backend);
    EXPECT_EQ("127.0.0.1:" + std::to_string(backend.standIn->Port()),
              VIDazedize::Settings::BuildConfiguration::Current().EchoServer);
    EXPECT_NE(Platform::NetworkReachability::NotReachable, Platform::Network::internetReachability());
    // This test has no fixture, so it stops the server and resets reachability, HTTP settings and
    // configuration itself; left in place, they would point later tests at a stopped server.
    backend.standIn->Stop();
    Platform::Network::Reset();
    Platform::HttpClient::ResetForTests();
    VIDazedize::Settings::BuildConfiguration::Reset();
}
