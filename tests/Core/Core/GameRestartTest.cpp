/*
 * Takes the root engine through whole restarts on a test scene and checks what ends with the old
 * start and what the new one brings. A scene builder makes a new engine at each load; a trigger on
 * the bus disposes the live one, empties the bus, resets the HTTP layer and loads the scene again
 * after two pauses. An ad on screen holds the restart back, and once it ends, calls in flight hold
 * it back until they finish or a time limit passes. Each start writes to records that outlive its
 * engine, so the tests can still read what reached an owner that is gone.
 */
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Core/REDeduvaduVidaVovore.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ABTestManager/ABTestManager.h"
#include "Core/Managers/AdCooldownManager/AdCooldownManager.h"
#include "Core/Managers/AgreementsManager/AgreementsManager.h"
#include "Core/Managers/AppTrackingTransparency/AppTrackingTransparencyManager.h"
#include "Core/Managers/Audio/AudioManager.h"
#include "Core/Managers/Crash/CrashMonitoringManager.h"
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/Managers/CustomerSupport/CustomerSupportManager.h"
#include "Core/Managers/DailyMission/DailyMissionManager.h"
#include "Core/Managers/Haptics/HapticsManager.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Core/Managers/NetworkTime/NetworkTimeManager.h"
#include "Core/Managers/Notification/NotificationManager.h"
#include "Core/Managers/Payments/InAppPurchaseManager.h"
#include "Core/Managers/Payments/StoreExchangeManager.h"
#include "Core/Managers/RateUs/RateUsManager.h"
#include "Core/Managers/Rewards/DailyLoginManager.h"
#include "Core/Managers/Session/SessionManager.h"
#include "Core/Managers/TestManagers.h"
#include "Core/Managers/Tracking/ShortTermMetricManager.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupsManager.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/Managers/UI/ToastsManager.h"
#include "Core/Managers/UserData/UserDataManager.h"
#include "Core/Managers/VersionControl/VersionControlManager.h"
#include "Core/Managers/WebSocket/WebSocketManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/DeviceRangeSettingsBase.h"
#include "Core/Support/HeldHttpServer.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/PopupBlocker/PopupsBlockerManager.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Network::APICallDto;
using VIDazedize::Network::APIErrorResult;
using VIDazedize::Network::ApiSuccessResult;
using VIDazedize::Network::Networking;
using VIDazedize::UI::Managers::Popups::LoadingPopupDTO;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::Utils::Extensions;

namespace {

// The builder is registered under this name, and the restart loads the same scene again, so the
// builder runs once per start.
constexpr const char* kScene = "RestartTest";
constexpr const char* kRestart = "REDeduvaduVidaVovore.Trigger_RestartGame";
// The end of an ad is pushed through this key, while the one below is asked for the present state.
// The tests change the adVisible field and trigger this key separately, and have to keep the two
// in step.
constexpr const char* kAdChanged = "Advertisements.Trigger_AdCurrentlyVisibleOrToBeShownChanged";
constexpr const char* kAdVisible = "Advertisements.Request_IsAdCurrentlyVisibleOrToBeShown";
constexpr const char* kPing = "Test.Trigger_Ping";
constexpr const char* kGeneration = "Test.Request_Generation";
constexpr const char* kMediatorPing = "Test.Trigger_MediatorPing";

// What reached one manager or mediator, kept apart from it so that it can be read after the owner is gone.
struct Record {
    // 1 for the first start, 2 for the next; the scene's builder sets it. The manager answers
    // requests with it, which shows whose handler replied.
    int generation = 0;
    int pings = 0;
    int answers = 0;
    // Each time the owner's call reported, with the owner's state then: "success live", "aborted gone"
    // (disposed or freed)...
    std::vector<std::string> reports;
    // Outcomes the owner itself acted on (only while live, as the system's managers do).
    int outcomesHandled = 0;
};

// A manager that answers with its start's generation and counts what reaches it. With a URL it starts a
// call that stays in flight; the call's callbacks hold it weakly and act only while it is not disposed, as
// the system's managers do.
class GenerationManager : public BaseManager {
public:
    GenerationManager(std::shared_ptr<Record> record, std::string url)
        : record(std::move(record)), url(std::move(url)) {}

    int ErrorCode() const override { return 548000; }

    std::shared_ptr<Record> record;
    std::string url;

protected:
    void RegisterEvents() override {
        // Listeners go in the first list and request handlers in the second; the mediator below
        // answers no request and passes the second one empty.
        RegisterEventDTOs(
            {ListenerEventDTO(kPing, EventListener::Bind(this, &GenerationManager::OnPing))},
            {EventDTO(kGeneration, RequestHandler::Bind(this, &GenerationManager::Generation))});
    }

    // Completes without waiting for the call it sent, so the engine counts as fully started while
    // the call is still held by the server. The tests need that state to restart in the middle of
    // a call.
    void Initialize() override {
        if (!url.empty()) {
            SendCall();
        }
        OnInitializeComplete();
    }

private:
    void OnPing(const ArgsPtr&) { ++record->pings; }
    Value Generation(const ArgsPtr&) {
        ++record->answers;
        return record->generation;
    }

    void SendCall() {
        auto dto = std::make_shared<APICallDto>();
        dto->Url = url;
        // Held weakly so that a call in flight cannot keep a disposed manager alive; the tests
        // check that old managers are freed, and a strong pointer here could hold them past the
        // restart.
        std::weak_ptr<BaseManager> weak = shared_from_this();
        // The record is captured as its own shared pointer, not through the manager, so a report
        // that comes after the manager is freed still has somewhere to go. A call aborted after
        // its owner's dispose adds "aborted gone" and leaves outcomesHandled at 0; one answered in
        // time adds "success live" and raises it to 1.
        auto report = [weak, record = record](const std::string& what) {
            auto owner = weak.lock();
            const char* state = owner && !owner->IsDisposed() ? " live" : " gone";
            record->reports.push_back(what + state);
            if (owner && !owner->IsDisposed()) {
                ++record->outcomesHandled;
            }
        };
        dto->OnSuccess = [report](const ApiSuccessResult&) { report("success"); };
        // An abort by the networking layer is told apart from other failures, so a broken
        // connection cannot pass for the restart's abort.
        dto->OnError = [report](const APIErrorResult& error) {
            report(error.Status == APIErrorResult::RequestStatus::Aborted ? "aborted" : "error");
        };
        Networking::Instance().GetWithURLAsync(std::move(dto));
    }
};

// Listens to a key of its own, apart from the manager's, so that a ping shows whether mediators as
// well as managers were removed and registered again.
class CountingMediator : public EventObject {
public:
    explicit CountingMediator(std::shared_ptr<Record> record) : record(std::move(record)) {}
    void RegisterEvents() override {
        RegisterEventDTOs(
            {ListenerEventDTO(kMediatorPing, EventListener::Bind(this, &CountingMediator::OnPing))}, {});
    }
    std::shared_ptr<Record> record;

private:
    void OnPing(const ArgsPtr&) { ++record->pings; }
};

// The root engine of the test scene: a mediator and a manager per start, and one more manager in the app
// settings field, which the framework's list registers.
class RestartingEngine : public VIDazedize::Core::REDeduvaduVidaVovore {
public:
    // Read when the managers are registered, so the builder has to set it before the engine's
    // first frame. Empty means that no call is sent.
    std::string callUrl;
    // Makes the restart's dispose throw; a dispose for app closing never does, so a test that sets
    // it can still be torn down.
    bool failRestartDispose = false;
    std::shared_ptr<Record> managerRecord = std::make_shared<Record>();
    std::shared_ptr<Record> mediatorRecord = std::make_shared<Record>();
    // Weak, like the one below, so that a test can see the managers being freed without holding
    // them itself.
    std::weak_ptr<BaseManager> manager;
    std::weak_ptr<BaseManager> appSettings;

protected:
    // The order matters here. The fields are set or emptied before the framework's registration,
    // which takes managers from them, and managers it adds beyond those are removed from the list
    // after it. The test's own manager goes in first, ahead of the framework's.
    void RegisterManagers() override {
        RegisterMediator(std::make_shared<CountingMediator>(mediatorRecord));
        _appSettingsBase = CoreTests::MakeManager("AppSettings", CoreTests::ScriptedManager::Start::Complete);
        appSettings = _appSettingsBase;
        auto own = std::make_shared<GenerationManager>(managerRecord, callUrl);
        manager = own;
        _managers->push_back(own);
        // These starts have no login service or backend to sign in to, no network to check, no server
        // time to wait for and none of the SDK managers that wait on the login.
        _authenticationManager.reset();
        _internetConnectionManager.reset();
        // Disposed and not just let go, because the tests compare the bus's exact listener count,
        // and a listener left over from here would change it.
        _analyticsManager->Dispose(); // it listens from construction
        _analyticsManager.reset();
        _gdprManager.reset();
        _firebaseManager.reset();
        // No content either, nor the managers that load theirs.
        _assetsManager->Dispose(); // its status answers from construction
        _assetsManager.reset();
        // Nor the rewards that the logged user's configuration feeds, nor the user's CRM content.
        _rewardsManager.reset();
        _crmManager.reset();
        // Nor ads (its two block keys listen from construction, until it goes).
        _adManager.reset();
        REDeduvaduVidaVovore::RegisterManagers();
        // Each cast gives null for another type, so what is listed here goes and the rest stays:
        // the test's own manager, the device tier, the app settings and the life-cycle events.
        // Four managers make the loading bar move in quarters. A manager newly added to the
        // framework's registration has to be listed here too, or the expected progress, and
        // perhaps the listener count, no longer holds.
        std::erase_if(*_managers, [](const std::shared_ptr<BaseManager>& registered) {
            namespace M = VIDazedize::Managers;
            return std::dynamic_pointer_cast<M::InternetConnection::NetworkManager>(registered) ||
                   std::dynamic_pointer_cast<M::NetworkTime::NetworkTimeManager>(registered) ||
                   std::dynamic_pointer_cast<M::Session::SessionManager>(registered) ||
                   std::dynamic_pointer_cast<M::AppTrackingTransparency::AppTrackingTransparencyManager>(
                       registered) ||
                   std::dynamic_pointer_cast<M::Haptics::HapticsManager>(registered) ||
                   std::dynamic_pointer_cast<M::Crash::CrashMonitoringManager>(registered) ||
                   std::dynamic_pointer_cast<M::Rewards::DailyLoginManager>(registered) ||
                   std::dynamic_pointer_cast<M::AdCooldown::AdCooldownManager>(registered) ||
                   std::dynamic_pointer_cast<M::Currencies::CurrenciesManager>(registered) ||
                   std::dynamic_pointer_cast<M::UserData::UserDataManager>(registered) ||
                   std::dynamic_pointer_cast<M::VersionControl::VersionControlManager>(registered) ||
                   std::dynamic_pointer_cast<M::AgreementsManager::AgreementsManager>(registered) ||
                   std::dynamic_pointer_cast<M::Payments::StoreExchangeManager>(registered) ||
                   std::dynamic_pointer_cast<M::Payments::InAppPurchaseManager>(registered) ||
                   std::dynamic_pointer_cast<M::WebSocket::WebSocketManager>(registered) ||
                   std::dynamic_pointer_cast<M::DailyMission::DailyMissionManager>(registered) ||
                   std::dynamic_pointer_cast<M::ABTestManager>(registered) ||
                   std::dynamic_pointer_cast<M::Audio::AudioManager>(registered) ||
                   std::dynamic_pointer_cast<M::Tracking::ShortTermMetricManager>(registered) ||
                   std::dynamic_pointer_cast<VIDazedize::UI::Managers::Popups::PopupsManager>(registered) ||
                   std::dynamic_pointer_cast<VIDazedize::UI::Managers::Popups::PopupsBlockerManager>(
                       registered) ||
                   std::dynamic_pointer_cast<VIDazedize::UI::Managers::Screens::ScreensManager>(registered) ||
                   std::dynamic_pointer_cast<VIDazedize::UI::Managers::Toasts::ToastsManager>(registered) ||
                   std::dynamic_pointer_cast<M::Notification::NotificationManager>(registered) ||
                   std::dynamic_pointer_cast<M::RateUs::RateUsManager>(registered) ||
                   std::dynamic_pointer_cast<M::CustomerSupport::CustomerSupportManager>(registered);
        });
    }
    void Dispose(bool isAppClosing) override {
        // The base dispose runs to its end before the throw, so a failed restart leaves an engine
        // that is disposed but whose scene is not loaded again.
        REDeduvaduVidaVovore::Dispose(isAppClosing);
        if (failRestartDispose && !isAppClosing) {
            throw std::runtime_error("the dispose broke");
        }
    }
};

// Sets up a server that holds its calls until released and a scene builder that numbers each
// start. A test picks callPath before StartGame, since the builder turns it into the engine's URL.
class GameRestartTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        Networking::Instance().ResetForTests();
        // Answers from the field at the moment of the request, so a test only flips adVisible and
        // registers nothing again.
        Bus().SetRequestListener(kAdVisible,
                                 RequestHandler([this](const ArgsPtr&) { return Value(adVisible); }));
        // The scripted app settings answer no category; the device tier reads its own.
        Bus().SetRequestListener(
            VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetDeviceRangeSettingsBase,
            RequestHandler([this](const ArgsPtr&) { return Value(deviceRangeSettings); }));
        Scene::RegisterBuilder(kScene, [this](Scene&) {
            auto engine = SceneObject::Create("CoreEngine")->AddComponent<RestartingEngine>();
            engine->callUrl = callPath.empty() ? std::string() : server->Url(callPath);
            // Counted before this engine is added: with none in the list the first start gets 0 +
            // 1 = 1, and the reload gets 2. Both records are numbered before the engine's first
            // frame registers their owners.
            engine->managerRecord->generation = static_cast<int>(engines.size()) + 1;
            engine->mediatorRecord->generation = engine->managerRecord->generation;
            engines.push_back(engine);
        });
    }

    void TearDown() override {
        // The builder captures this fixture, so it has to go before the fixture does. The
        // application is shut down while networking still stands, the networking layers are reset
        // next, and the server that may still hold their calls goes after them.
        Scene::ClearBuilders();
        engines.clear();
        App().Shutdown();
        Networking::Instance().ResetForTests();
        HttpClient::ResetForTests();
        server.reset();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        CoreTestFixture::TearDown();
    }

    // Loads the test scene and runs until its engine has every manager live.
    void StartGame() {
        App().ActiveScene().LoadSceneImmediate(kScene);
        // A failed assertion in a helper like this leaves only the helper, not the test that
        // called it.
        ASSERT_TRUE(RunUntil([this] { return Current().AreAllManagersInitialized(); }));
    }

    // Needs StartGame to have run and the newest engine to be still alive. The reference does not
    // keep the engine, so a test that reads it after its destruction locks its own shared pointer
    // first.
    RestartingEngine& Current() { return *engines.back().lock(); }
    // Counts scene loads, not living engines: entries of destroyed engines stay in the list until
    // TearDown.
    int Generations() const { return static_cast<int>(engines.size()); }

    // Runs until the scene has been loaded again and its new engine is live.
    void RunUntilRestarted(int generation) {
        // Two waits, because the builder adds the engine as soon as the scene loads, while its
        // managers are registered and go live only from its first frame.
        ASSERT_TRUE(RunUntil([&] { return Generations() == generation; }))
            << "the scene was not loaded again";
        ASSERT_TRUE(RunUntil([this] { return Current().AreAllManagersInitialized(); }));
    }

    // Listens to the engine's breadcrumbs and popup pushes; the restart empties the bus, so each start
    // listens again.
    void Listen() {
        Bus().AddEventListener("User.Trigger_SendLogMessage", EventListener([this](const ArgsPtr& args) {
                                   breadcrumbs.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        Bus().AddEventListener(
            "UI.PopupsManager.Trigger_PushPopup", EventListener([this](const ArgsPtr& args) {
                // The plain getter leaves the arguments open for the second read; the disposing
                // one is kept for the last.
                auto name = Extensions::GetNextArg<std::string>(args);
                pushes.emplace_back(name,
                                    Extensions::GetNextArgAndDispose<std::shared_ptr<PopupBaseDTO>>(args));
            }));
    }

    bool adVisible = false;
    std::shared_ptr<VIDazedize::Settings::DeviceRangeSettingsBase> deviceRangeSettings =
        std::make_shared<VIDazedize::Settings::DeviceRangeSettingsBase>();
    std::string callPath;
    std::unique_ptr<CoreTests::HeldHttpServer> server = std::make_unique<CoreTests::HeldHttpServer>();
    // Weak, so that the list does not keep an old engine alive; the index is the start's number
    // less one.
    std::vector<std::weak_ptr<RestartingEngine>> engines;
    std::vector<std::string> breadcrumbs;
    std::vector<std::pair<std::string, std::shared_ptr<PopupBaseDTO>>> pushes;
};

} // namespace

// Runs two restarts, not one, so that anything a cycle leaves behind would show up as a listener
// count or an answer that grows. The first start sets the count that both later starts have to
// match.
TEST_F(GameRestartTest, TwoFullCyclesLeaveTheBusAsAtStartAndNoOldOwnerAnswers) {
    callPath = "/held"; // every start leaves a call in flight
    StartGame();
    ASSERT_TRUE(server->WaitForHeld(1));
    const size_t startingListeners = Bus().TotalListenerCount();
    ASSERT_EQ(5u, startingListeners) << "the engine's two, the manager's, the mediator's and the UI status "
                                        "service's (it outlives restarts)";
    std::vector<std::shared_ptr<Record>> managers{Current().managerRecord};
    std::vector<std::shared_ptr<Record>> mediators{Current().mediatorRecord};
    std::vector<std::weak_ptr<BaseManager>> oldManagers;

    for (int generation = 2; generation <= 3; ++generation) {
        // The test holds the old engine across the reload. Its managers have to expire all the
        // same, which shows that the engine itself let go of them and that they were not merely
        // freed along with it.
        auto old = engines.back().lock();
        oldManagers.push_back(old->manager);
        oldManagers.push_back(old->appSettings);
        // Listeners and queued requests of owners that never remove theirs go too.
        Bus().AddEventListener("Test.Trigger_Outsider", EventListener([](const ArgsPtr&) {}));
        Bus().CallbackRequest("Test.Request_Queued", MakeArgs());
        // No frame runs between this trigger and the checks below, so the dispose, the emptied bus
        // and the aborted call all have to happen inside the trigger itself.
        Bus().Trigger(kRestart);
        EXPECT_TRUE(old->IsDisposed());
        EXPECT_EQ(0u, Bus().TotalListenerCount()) << "the bus is emptied at once";
        EXPECT_FALSE(Bus().HasQueue("Test.Request_Queued"));
        EXPECT_FALSE(Networking::Instance().HasRequestsInProgress()) << "and the HTTP layer reset";
        EXPECT_EQ((std::vector<std::string>{"aborted gone"}), managers.back()->reports)
            << "the call in flight is aborted after its owner was disposed";

        RunUntilRestarted(generation);
        // The server's count takes in the aborted calls of earlier starts: one call per start, so
        // start 2 waits for 2 and start 3 for 3.
        ASSERT_TRUE(server->WaitForHeld(generation));
        managers.push_back(Current().managerRecord);
        mediators.push_back(Current().mediatorRecord);
        EXPECT_EQ(startingListeners, Bus().TotalListenerCount());
        for (const auto& gone : oldManagers) {
            EXPECT_TRUE(gone.expired()) << "a disposed manager is freed by the restart";
        }

        EXPECT_EQ(generation, Bus().Request<int>(kGeneration));
        EXPECT_EQ(1u, Bus().HandlerCount(kGeneration)) << "the old manager's handler went with it";
        Bus().Trigger(kPing);
        Bus().Trigger(kMediatorPing);
        // Start g is at index g - 1. In the last round, with generation 3, starts 1 and 2 have to
        // show 0 and start 3 exactly 1, since one request and one ping of each kind were sent.
        for (int g = 1; g <= generation; ++g) {
            const int expected = g == generation ? 1 : 0;
            EXPECT_EQ(expected, managers[g - 1]->pings) << "manager of start " << g;
            EXPECT_EQ(expected, managers[g - 1]->answers) << "manager of start " << g;
            EXPECT_EQ(expected, mediators[g - 1]->pings) << "mediator of start " << g;
            // Set back to zero so that the next round counts only its own request and pings.
            managers[g - 1]->pings = 0;
            managers[g - 1]->answers = 0;
            mediators[g - 1]->pings = 0;
        }
    }

    // Every held call is answered now; only the live start's own call may report.
    server->Release();
    // Index 2 is the third start, the only one whose call is still awaited by a live manager.
    ASSERT_TRUE(Pump([&] { return !managers[2]->reports.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"success live"}), managers[2]->reports);
    // The answers released to the first two starts add nothing: each keeps its single abort
    // report, and since its owner was already disposed by then, it acted on no outcome.
    for (int g = 1; g <= 2; ++g) {
        EXPECT_EQ((std::vector<std::string>{"aborted gone"}), managers[g - 1]->reports) << "start " << g;
        EXPECT_EQ(0, managers[g - 1]->outcomesHandled) << "start " << g;
    }
}

TEST_F(GameRestartTest, WithNoAdItDisposesAtOnceAndLoadsTheSceneAfterTwoPauses) {
    callPath = "/held";
    StartGame();
    ASSERT_TRUE(server->WaitForHeld(1));
    ASSERT_TRUE(Networking::Instance().HasRequestsInProgress());
    Listen();
    std::vector<std::string> progress;
    // Only defined here and called after the reload, because the restart empties the bus and would
    // remove listeners added before it.
    auto listenToLoading = [&] {
        Bus().AddEventListener("Loading.LoadingManager.Trigger_LoadingPercentageChanged",
                               EventListener([&](const ArgsPtr& args) {
                                   progress.push_back(
                                       std::to_string(Extensions::GetNextArgAndDispose<float>(args)));
                               }));
        Bus().AddEventListener("Loading.Analytics.Trigger_AnalyticEvent",
                               EventListener([&](const ArgsPtr& args) {
                                   auto name = Extensions::GetNextArgAndDispose<std::string>(args);
                                   // Takes the start of the managers as well as the load events,
                                   // so the trace shows that start-up begins anew and does not
                                   // merely finish again.
                                   if (name.find("InitialAppLoad") != std::string::npos ||
                                       name.find("InitializeManagers") != std::string::npos) {
                                       progress.push_back(name.substr(name.rfind('.') + 1));
                                   }
                               }));
        Bus().AddEventListener("Loading.LoadingManager.Trigger_LoadingBarCompleted",
                               EventListener([&](const ArgsPtr&) { progress.push_back("bar completed"); }));
    };
    auto old = engines.back().lock();
    // Only this weak pointer watches the app settings, while the strong one to the engine stays;
    // expiry therefore means that the engine released its managers.
    std::weak_ptr<BaseManager> oldAppSettings = old->appSettings;
    const double asked = Time::unscaledTimeAsDouble();

    Bus().Trigger(kRestart);
    EXPECT_TRUE(old->IsDisposed()) << "no wait for the call in flight";
    EXPECT_TRUE(pushes.empty()) << "and no loader popup";
    EXPECT_EQ((std::vector<std::string>{"RestartGame", "Core Engine Base Dispose"}), breadcrumbs);

    // Splits the restart in two: the managers expire while the scene count is still 1, and only a
    // later wait brings it to 2.
    ASSERT_TRUE(RunUntil([&] { return oldAppSettings.expired(); }));
    EXPECT_EQ(1, Generations()) << "the disposed managers are let go between the two pauses";
    ASSERT_TRUE(RunUntil([&] { return Generations() == 2; }));
    const double reloaded = Time::unscaledTimeAsDouble() - asked;
    // The reload cannot come before both pauses have passed. It may come a little later, as a
    // pause ends on a frame and not between two; the upper bound allows three frames for that.
    EXPECT_GE(reloaded, 2 * VIDazedize::Core::REDeduvaduVidaVovore::RestartPauseSeconds);
    EXPECT_LT(reloaded,
              2 * VIDazedize::Core::REDeduvaduVidaVovore::RestartPauseSeconds + 3 * App().FrameSeconds());

    // The scene has been built but its engine has not had its first frame yet, so listening from
    // here still catches the first event.
    listenToLoading();
    RunUntilRestarted(2);
    // Four managers: the test's own, the device tier, the app settings and the life-cycle events.
    EXPECT_EQ((std::vector<std::string>{"InitializeManagers", std::to_string(1.f / 4),
                                        std::to_string(2.f / 4), std::to_string(3.f / 4), std::to_string(1.f),
                                        "GameFinishedLoading", "bar completed", "App_load"}),
              progress)
        << "the start-up runs again from the first manager";
}

TEST_F(GameRestartTest, WhileAnAdShowsTheRestartWaitsForItToEnd) {
    StartGame();
    Listen();
    auto engine = engines.back().lock(); // kept: it is read after it is destroyed
    adVisible = true;
    Bus().Trigger(kRestart);
    Bus().Trigger(kRestart); // ignored: one is pending
    // A change that reports an ad as visible is not the end the restart waits for, so the engine
    // stays live through the frames that follow.
    Bus().Trigger(kAdChanged, true);
    RunFrames(30);
    EXPECT_FALSE(engine->IsDisposed());
    EXPECT_TRUE(breadcrumbs.empty());

    adVisible = false;
    Bus().Trigger(kAdChanged, false);
    // callPath was left empty, so no call is in flight and the end of the ad leads straight to the
    // dispose, inside the trigger.
    EXPECT_TRUE(engine->IsDisposed()) << "no call in flight: at once";
    EXPECT_TRUE(pushes.empty()) << "and without the loader popup";
    EXPECT_EQ((std::vector<std::string>{"RestartGame", "Core Engine Base Dispose"}), breadcrumbs)
        << "one restart for the two requests";
    RunUntilRestarted(2);
    // More frames after the restart give the second, ignored request a chance to show itself as a
    // third start.
    RunFrames(30);
    EXPECT_EQ(2, Generations());
}

// After the ad, with a call in flight: the loader popup, then the restart when the call ends or after 5000
// ms, whichever comes first, and only once.
class GameRestartAfterAdTest : public GameRestartTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each way out of the wait. Both share the same beginning, an ad that ends while one
// call is held, and both have to finish with exactly two starts.
TEST_P(GameRestartAfterAdTest, WaitsForTheCallsInFlightOrFiveSecondsOnce) {
    const bool callsEnd = GetParam();
    callPath = "/held";
    StartGame();
    ASSERT_TRUE(server->WaitForHeld(1));
    Listen();
    auto engine = engines.back().lock(); // kept: it is read after it is destroyed
    auto firstStart = engine->managerRecord;
    adVisible = true;
    Bus().Trigger(kRestart);
    adVisible = false;
    Bus().Trigger(kAdChanged, false);
    // Taken right after the trigger, since the time limit counts from the end of the ad and not
    // from the request to restart.
    const double adEnded = Time::unscaledTimeAsDouble();
    EXPECT_FALSE(engine->IsDisposed());
    ASSERT_EQ(1u, pushes.size());
    EXPECT_EQ("LoaderPopup", pushes[0].first);
    auto loader = std::dynamic_pointer_cast<LoadingPopupDTO>(pushes[0].second);
    ASSERT_TRUE(loader);
    EXPECT_EQ("LoadingPopup", loader->ContextId);
    EXPECT_EQ(99, loader->Priority);
    EXPECT_TRUE(loader->PushThisOverCurrentElement);
    EXPECT_FALSE(loader->HasCloseButton);
    EXPECT_EQ("", loader->Message);
    EXPECT_TRUE(loader->CanBePushedOverElementsOfTheSameType);

    Bus().Trigger(kRestart); // ignored while the calls are waited for
    // A repeated end of the ad must not begin a second wait, which would show as a second loader
    // popup.
    Bus().Trigger(kAdChanged, false);
    EXPECT_EQ(1u, pushes.size());
    if (callsEnd) {
        // Releasing the call ends it while its owner is still live, so it reports success before
        // the dispose that follows it.
        server->Release();
        ASSERT_TRUE(Pump([&] { return engine->IsDisposed(); }));
        EXPECT_EQ((std::vector<std::string>{"success live"}), firstStart->reports)
            << "the call reported to its live owner first";
        EXPECT_LT(Time::unscaledTimeAsDouble() - adEnded,
                  VIDazedize::Core::REDeduvaduVidaVovore::NetworkCallsWaitSeconds);
    } else {
        // With a limit of 5 seconds this stops at 4.9, where the engine must still be live; the
        // next 0.2 takes it to 5.1, past the limit, and the dispose then aborts the held call.
        AdvanceSeconds(VIDazedize::Core::REDeduvaduVidaVovore::NetworkCallsWaitSeconds - 0.1);
        EXPECT_FALSE(engine->IsDisposed());
        AdvanceSeconds(0.2);
        EXPECT_TRUE(engine->IsDisposed());
        EXPECT_EQ((std::vector<std::string>{"aborted gone"}), firstStart->reports);
    }
    RunUntilRestarted(2);
    // Goes past the whole limit once more: when the call ended first, the time limit would only
    // run out during this stretch, and it must not restart the new engine.
    AdvanceSeconds(VIDazedize::Core::REDeduvaduVidaVovore::NetworkCallsWaitSeconds + 1);
    EXPECT_EQ(2, Generations()) << "the other way out finds the restart done";
    EXPECT_FALSE(Current().IsDisposed());
}

// Bool gives false and true, and the name function turns them into test names that can be read and
// filtered by.
INSTANTIATE_TEST_SUITE_P(CallsEndOrTimeOut, GameRestartAfterAdTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CallsEnd" : "FiveSecondsPass";
                         });

TEST_F(GameRestartTest, ErrorsAreLoggedAndKeepWhatTheStateHeld) {
    StartGame();
    auto engine = engines.back().lock(); // kept: it is read after it is destroyed
    adVisible = true;
    Bus().Trigger(kRestart);
    // Reading the missing argument throws inside the listener. The error is logged and the wait
    // goes on as before, so a later proper change can still end it.
    Bus().Trigger(kAdChanged); // no argument
    EXPECT_TRUE(Log().Contains(LogType::Error, "OnAdCurrentlyVisibleOrToBeShownChanged exception: "));
    EXPECT_FALSE(engine->IsDisposed()) << "still waiting for the ad";

    // Set only now, after the broken event, so that the second error comes from the restart's own
    // dispose.
    engine->failRestartDispose = true;
    adVisible = false;
    Bus().Trigger(kAdChanged, false);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to restart game. Exception: "));
    EXPECT_TRUE(Log().Contains(LogType::Error, "the dispose broke"));
    EXPECT_TRUE(engine->IsDisposed());
    RunFrames(30);
    // The throw ends the restart between the dispose and the load: the old engine is gone and no
    // new one follows.
    EXPECT_EQ(1, Generations()) << "the scene is not loaded again";
}

// The ad has ended and the held call keeps the restart waiting when the engine is destroyed. Going
// a second past the time limit shows that the pending wait neither loads the scene nor logs an
// error.
TEST_F(GameRestartTest, DestroyingTheEngineWhileTheRestartWaitsEndsItQuietly) {
    callPath = "/held";
    StartGame();
    ASSERT_TRUE(server->WaitForHeld(1));
    adVisible = true;
    Bus().Trigger(kRestart);
    adVisible = false;
    Bus().Trigger(kAdChanged, false);
    Destroy(Current().gameObjectPtr());
    // Cleared after the destruction is asked for, so the counts below cover only what happens
    // while the time limit runs out.
    Log().Clear();
    AdvanceSeconds(VIDazedize::Core::REDeduvaduVidaVovore::NetworkCallsWaitSeconds + 1);
    EXPECT_EQ(1, Generations());
    EXPECT_EQ(0u, Log().Count(LogType::Error));
    EXPECT_EQ(0u, Log().Count(LogType::Exception));
}
